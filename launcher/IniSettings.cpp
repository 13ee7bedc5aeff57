/*
 * Reads string values of the "Setting" section from one profile file.
 */
#include "IniSettings.h"

#include <windows.h>

IniSettings::IniSettings(const wchar_t* path) : section(L"Setting"), path(path ? path : L"") {}

std::wstring IniSettings::Read(const wchar_t* key) const
{
    // Without a path the profile functions would fall back to win.ini.
    if (path.empty() || !key)
        return std::wstring();
    wchar_t value[1024] = {};
    const DWORD length = GetPrivateProfileStringW(section.c_str(), key, L"", value,
                                                  static_cast<DWORD>(std::size(value)), path.c_str());
    // GetPrivateProfileStringW counts without the terminator and returns size - 1 when the value
    // is cut. The clamp keeps the length inside value.
    return std::wstring(value, length < std::size(value) ? length : std::size(value) - 1);
}
