/*
 * Reads, writes and deletes registry strings through the shell's helpers; an empty value name
 * selects the key's default value.
 */
#include "RegistryStrings.h"

#include <shlwapi.h>

namespace {

constexpr DWORD kReadBytes = 8192;

const wchar_t* ValueNameOrDefault(const std::wstring& name)
{
    return name.empty() ? nullptr : name.c_str();
}

} // namespace

std::wstring ReadRegString(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                           const std::wstring& defaultText)
{
    // One unit more than the shell may fill, so a value without terminator still ends.
    wchar_t buffer[kReadBytes / sizeof(wchar_t) + 1] = {};
    DWORD type = REG_NONE;
    DWORD size = kReadBytes;
    const LSTATUS status =
        SHGetValueW(root, subKey.c_str(), ValueNameOrDefault(valueName), &type, buffer, &size);
    // A failed read or any type other than REG_SZ, such as REG_EXPAND_SZ, yields defaultText.
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return defaultText;
    return buffer;
}

LSTATUS WriteRegString(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                       const std::wstring& text)
{
    // The size counts the terminator: "abc" is written as 8 bytes.
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return static_cast<LSTATUS>(
        SHSetValueW(root, subKey.c_str(), ValueNameOrDefault(valueName), REG_SZ, text.c_str(), bytes));
}

LSTATUS DeleteRegKey(HKEY root, const std::wstring& subKey)
{
    return static_cast<LSTATUS>(SHDeleteKeyW(root, subKey.c_str()));
}
