// QueryRegistryText, ReadRegistryText: a registry value read as text, for every
// program's settings and lookups.
#pragma once
#include <windows.h>

#include "HandleTraits.h"

#include <cwchar>
#include <string>
#include <vector>

// StringOnly: REG_SZ values, an odd last byte read as the low half of a last unit, as
// the shell's readers have it. Strings: the same, and REG_EXPAND_SZ values with their
// environment variables expanded, as the shell's readers give them. Any: data of any
// type taken as UTF-16 units, an odd last byte dropped.
enum class RegistryTextTypes { StringOnly, Strings, Any };

// Value `name` (null or "" for the default value) of the open `key` as UTF-16 text up
// to its first NUL; the data need not end in one. False, leaving `text` alone, for a
// missing value, data longer than `maxBytes`, or a type `types` does not take.
inline bool QueryRegistryText(HKEY key, const wchar_t* name, std::wstring& text, DWORD maxBytes,
                              RegistryTextTypes types)
{
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    auto accepted = [&] {
        return types == RegistryTextTypes::Any || type == REG_SZ ||
               (types == RegistryTextTypes::Strings && type == REG_EXPAND_SZ);
    };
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
    const size_t units =
        types == RegistryTextTypes::Any ? got / sizeof(wchar_t) : (got + 1) / sizeof(wchar_t);
    std::wstring read(buffer.data(), wcsnlen(buffer.data(), units));
    if (type == REG_EXPAND_SZ && types == RegistryTextTypes::Strings) {
        // The expanded text must fit the same bytes as the stored one.
        const DWORD needed = ExpandEnvironmentStringsW(read.c_str(), nullptr, 0);
        if (needed == 0 || needed > maxBytes / sizeof(wchar_t))
            return false;
        std::vector<wchar_t> expanded(needed, L'\0');
        if (ExpandEnvironmentStringsW(read.c_str(), expanded.data(), needed) != needed)
            return false;
        read.assign(expanded.data(), wcsnlen(expanded.data(), needed));
    }
    text = std::move(read);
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
