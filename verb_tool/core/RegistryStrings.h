// ReadRegString, WriteRegString, DeleteRegKey: registry strings of Verbsmith's keys;
// writing and deleting go through the shell's helpers, which create missing keys.
#pragma once
#include <windows.h>

#include <string>

// The REG_SZ value's text (an empty name is the key's default value); a copy of
// `defaultText` when it is missing, of another type, too long or not readable.
std::wstring ReadRegString(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                           const std::wstring& defaultText);

// Stores `text` as REG_SZ with its terminating NUL, creating missing keys; the Win32 status.
LSTATUS WriteRegString(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                       const std::wstring& text);

// Removes the key with everything below it; the Win32 status.
LSTATUS DeleteRegKey(HKEY root, const std::wstring& subKey);
