// Registry reading of the viewer lookups: values of any type as text, cut to what a
// MAX_PATH buffer holds.
#pragma once
#include <windows.h>

#include <string>

// Reads value `name` ("" or null for the default value) of an open key as UTF-16 text up
// to its first NUL, whatever its registry type, keeping at most 259 characters. A value
// that does not fit 520 bytes, or cannot be read at all, gives false.
bool QueryLookupText(HKEY key, const wchar_t* name, std::wstring& text);

// Opens `subKey` of `root`, reads its value `name` and closes the key again.
bool ReadLookupText(HKEY root, const std::wstring& subKey, const wchar_t* name, std::wstring& text);
