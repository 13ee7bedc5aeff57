// The direct-translation verb of the test extensions, written and read straight in the
// registry, past the program under test.
#pragma once
#include "RegistrySandbox.h"

#include <string>

namespace verbui {

// "qxtest1" gets the class "qxtest1file" with the verb below it.
inline bool PutVerb(const std::wstring& extension)
{
    const std::wstring verb = extension + L"file\\shell\\DreskelTran";
    return regtest::SetText(HKEY_CLASSES_ROOT, L"." + extension, L"", extension + L"file") &&
           regtest::SetText(HKEY_CLASSES_ROOT, verb, L"", L"ダイレクト翻訳(&Z)") &&
           regtest::SetText(HKEY_CLASSES_ROOT, verb + L"\\command", L"", L"C:\\KD\\Dreskel.exe /d \"%1\"");
}

// The command of the verb, "<missing>" when there is none.
inline std::wstring VerbCommand(const std::wstring& extension)
{
    return regtest::GetText(HKEY_CLASSES_ROOT, extension + L"file\\shell\\DreskelTran\\command");
}

inline bool HasVerb(const std::wstring& extension)
{
    return VerbCommand(extension) != L"<missing>";
}

}  // namespace verbui
