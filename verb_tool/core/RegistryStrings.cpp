/*
 * Thin wrappers over ReadRegistryText, SHSetValueW and SHDeleteKeyW. They convert std::wstring
 * arguments and map an empty value name to the key's default value.
 */
#include "RegistryStrings.h"

#include "RegistryValueText.h"

#include <shlwapi.h>

namespace {

// The read limit handed to ReadRegistryText; a longer value yields the caller's default text.
constexpr DWORD kReadBytes = 8192;

const wchar_t* ValueNameOrDefault(const std::wstring& name)
{
    // An empty name becomes nullptr, which selects the key's default value.
    return name.empty() ? nullptr : name.c_str();
}

}  // namespace

std::wstring ReadRegString(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                           const std::wstring& defaultText)
{
    std::wstring text;
    if (!ReadRegistryText(root, subKey.c_str(), ValueNameOrDefault(valueName), text, kReadBytes,
                          RegistryTextTypes::Strings))
        return defaultText;
    return text;
}

LSTATUS WriteRegString(HKEY root, const std::wstring& subKey, const std::wstring& valueName,
                       const std::wstring& text)
{
    // The byte count includes the NUL: "abc" gives (3 + 1) * 2 = 8.
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return static_cast<LSTATUS>(
        SHSetValueW(root, subKey.c_str(), ValueNameOrDefault(valueName), REG_SZ, text.c_str(), bytes));
}

LSTATUS DeleteRegKey(HKEY root, const std::wstring& subKey)
{
    return static_cast<LSTATUS>(SHDeleteKeyW(root, subKey.c_str()));
}
