#include "RegistryText.h"

#include "HandleTraits.h"
#include "RegistryValueText.h"

namespace {
constexpr DWORD kLookupBytes = 520;
}  // namespace

bool QueryLookupText(HKEY key, const wchar_t* name, std::wstring& text)
{
    std::wstring read;
    if (!QueryRegistryText(key, name, read, kLookupBytes, RegistryTextTypes::Any))
        return false;
    // A value that fills the buffer without a NUL keeps its first 259 characters, as
    // the lookups' callers hold paths in MAX_PATH buffers.
    constexpr size_t kMaxCharacters = kLookupBytes / sizeof(wchar_t) - 1;
    if (read.size() > kMaxCharacters)
        read.resize(kMaxCharacters);
    text = std::move(read);
    return true;
}

bool ReadLookupText(HKEY root, const std::wstring& subKey, const wchar_t* name, std::wstring& text)
{
    UniqueRegKey key;
    return RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS &&
           QueryLookupText(key.get(), name, text);
}
