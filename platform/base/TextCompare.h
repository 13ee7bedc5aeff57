// EqualsIgnoringCase: names compared as Windows compares file names and tags, unit by
// unit with simple case folding, never by locale.
#pragma once
#include <windows.h>

#include <string_view>

inline bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}
