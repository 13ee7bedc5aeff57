// QueryRegistryText, ReadRegistryText: a registry value read as text, for every
// program's settings and lookups.
#pragma once
#include <windows.h>

#include "HandleTraits.h"

#include <cwchar>
#include <string>
#include <vector>

enum class RegistryTextTypes { StringOnly, Any };

// Value `name` (null or "" for the default value) of the open `key` as UTF-16 text up
// to its first NUL; the data need not end in one. False, leaving `text` alone, for a
// missing value, data longer than `maxBytes`, or, with StringOnly, a type other than
// REG_SZ.
inline bool QueryRegistryText(HKEY key, const wchar_t* name, std::wstring& text, DWORD maxBytes,
                              RegistryTextTypes types)
{
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    auto accepted = [&] { return types == RegistryTextTypes::Any || type == REG_SZ; };
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || bytes > maxBytes ||
        !accepted())
        return false;
    // One unit more than the data, so that text stored without its terminator still ends.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = bytes;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &got) !=
            ERROR_SUCCESS ||
        got > bytes || !accepted())
        return false;
    text.assign(buffer.data(), wcsnlen(buffer.data(), got / sizeof(wchar_t)));
    return true;
}

// Opens `subKey` of `root` for reading, reads as QueryRegistryText and closes the key.
inline bool ReadRegistryText(HKEY root, const wchar_t* subKey, const wchar_t* name, std::wstring& text,
                             DWORD maxBytes, RegistryTextTypes types)
{
    UniqueRegKey key;
    return RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE, key.put()) == ERROR_SUCCESS &&
           QueryRegistryText(key.get(), name, text, maxBytes, types);
}
