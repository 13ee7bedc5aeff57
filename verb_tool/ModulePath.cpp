#include "ModulePath.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

std::wstring GetInstanceFilePath(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A name that fills the buffer was cut: its folder would be somebody else's.
    if (length == 0 || length >= MAX_PATH)
        return L"";
    return std::wstring(path, length);
}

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
    std::vector<wchar_t> joined(wcslen(drive) + wcslen(directory.data()) + 2, L'\0');
    if (_wmakepath_s(joined.data(), joined.size(), drive, directory.data(), nullptr, nullptr) != 0)
        return L"";
    return joined.data();
}
