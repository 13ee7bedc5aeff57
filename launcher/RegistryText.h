// Read-only registry access of the viewer lookups: AutoRegKey, an owner of an open
// key, and the reading of a value as text.
#pragma once
#include <windows.h>

#include <string>

class AutoRegKey {
public:
    AutoRegKey() = default;
    AutoRegKey(const AutoRegKey&) = delete;
    AutoRegKey& operator=(const AutoRegKey&) = delete;
    virtual ~AutoRegKey();

    // Opens `subKey` of `root` for reading; false when it cannot be opened.
    bool Open(HKEY root, const std::wstring& subKey);
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Reads value `name` ("" for the default value) of an open key as UTF-16 text up to
// its first NUL, whatever its registry type. A value that does not fit 520 bytes, or
// cannot be read at all, gives false.
bool QueryValueText(HKEY key, const wchar_t* name, std::wstring& text);

// Opens `subKey` of `root`, reads its value `name` and closes the key again.
bool ReadRegistryText(HKEY root, const std::wstring& subKey, const wchar_t* name, std::wstring& text);
