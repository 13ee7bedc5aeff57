// A fixture that starts every test on an empty program key and puts back afterwards
// whatever the pad's values and its Run entry held.
#pragma once
#include "RegistryGuard.h"
#include "SettingsStore.h"
#include "StartupRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline constexpr const wchar_t* kSettingNames[] = {
    L"SrcFontName",
    L"SrcFontSize",
    L"IsSrcFontBold",
    L"IsSrcFontItalic",
    L"SrcFontColor",
    L"DstFontName",
    L"DstFontSize",
    L"IsDstFontBold",
    L"IsDstFontItalic",
    L"DstFontColor",
    L"SelectedAreaTranslationShortcutKey",
    L"IsIgnoreQuotationText",
    L"IgnoreQuotationText",
    L"WindowPlacement",
    L"TranslateEngine",
};

class EmptySettings : public ::testing::Test {
protected:
    EmptySettings()
    {
        for (const wchar_t* name : kSettingNames) {
            m_saved.push_back(std::make_unique<SavedRegistryValue>(HKEY_CURRENT_USER, kProgramKey, name));
            DeleteRawValue(HKEY_CURRENT_USER, kProgramKey, name);
        }
        DeleteRawValue(HKEY_CURRENT_USER, kRunKey, kStartupValueName);
    }

    static void Store(const wchar_t* name, DWORD type, const void* data, DWORD bytes)
    {
        SetRawValue(HKEY_CURRENT_USER, kProgramKey, name, type, data, bytes);
    }
    static void StoreDword(const wchar_t* name, DWORD value)
    {
        Store(name, REG_DWORD, &value, sizeof(value));
    }
    static void StoreText(const wchar_t* name, const std::wstring& text)
    {
        Store(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

private:
    // Declared first, ended last: the key goes only after its values are put back.
    SavedKeyAbsence m_programKey{HKEY_CURRENT_USER, kProgramKey};
    SavedKeyAbsence m_runKey{HKEY_CURRENT_USER, kRunKey};
    SavedRegistryValue m_run{HKEY_CURRENT_USER, kRunKey, kStartupValueName};
    std::vector<std::unique_ptr<SavedRegistryValue>> m_saved;
};
