// IniSettings: reads the keys of section "Setting" of the launcher's settings file.
#pragma once
#include <string>

class IniSettings {
public:
    // `path` may be NULL: every key then reads as "".
    explicit IniSettings(const wchar_t* path);

    // The key's value, at most 1023 characters; "" when the file, the section or
    // the key is missing.
    std::wstring Read(const wchar_t* key) const;

    std::wstring section;
    std::wstring path;
};
