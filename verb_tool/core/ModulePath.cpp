/*
 * Splits the path with _wsplitpath_s and rebuilds only the drive and directory with _wmakepath_s.
 * Example: "C:\Tools\Verbsmith.exe" gives "C:\Tools\". A null path or any failure gives "".
 */
#include "ModulePath.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

std::wstring GetDriveAndDirectory(const wchar_t* path)
{
    if (!path)
        return L"";
    // Buffers sized from the input, so no part can overflow whatever its length.
    const size_t length = wcslen(path);
    wchar_t drive[_MAX_DRIVE] = {};
    std::vector<wchar_t> directory(length + 1, L'\0');
    if (_wsplitpath_s(path, drive, _MAX_DRIVE, directory.data(), directory.size(), nullptr, 0, nullptr, 0) !=
        0)
        return L"";
    // Two extra units: one for the NUL and one for a backslash that _wmakepath_s may add after the
    // directory.
    std::vector<wchar_t> joined(wcslen(drive) + wcslen(directory.data()) + 2, L'\0');
    if (_wmakepath_s(joined.data(), joined.size(), drive, directory.data(), nullptr, nullptr) != 0)
        return L"";
    return joined.data();
}
