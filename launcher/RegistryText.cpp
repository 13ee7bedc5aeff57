#include "RegistryText.h"

AutoRegKey::~AutoRegKey()
{
    if (key_)
        RegCloseKey(key_);
}

bool AutoRegKey::Open(HKEY root, const std::wstring& subKey)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    if (key_)
        RegCloseKey(key_);
    key_ = opened;
    return true;
}

bool QueryValueText(HKEY key, const wchar_t* name, std::wstring& text)
{
    constexpr DWORD kBufferBytes = 520;
    wchar_t buffer[kBufferBytes / sizeof(wchar_t)] = {};
    DWORD bytes = kBufferBytes;
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &bytes) !=
        ERROR_SUCCESS)
        return false;
    // Data that fills the buffer without a NUL keeps its first 259 characters, so
    // the text never runs past the buffer.
    size_t units = (bytes < kBufferBytes ? bytes : kBufferBytes) / sizeof(wchar_t);
    if (units == std::size(buffer))
        units = std::size(buffer) - 1;
    size_t length = 0;
    while (length < units && buffer[length] != L'\0')
        ++length;
    text.assign(buffer, length);
    return true;
}

bool ReadRegistryText(HKEY root, const std::wstring& subKey, const wchar_t* name, std::wstring& text)
{
    AutoRegKey key;
    return key.Open(root, subKey) && QueryValueText(key.get(), name, text);
}
