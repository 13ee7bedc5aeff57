/*
 * Finds an extension's ProgID in a fixed order: the per-user choice, the per-machine choice, then
 * the class named under HKEY_CLASSES_ROOT. GetShellKey turns that ProgID into the
 * HKEY_CLASSES_ROOT path where the verbs live, and the verb helpers build on it. An empty ProgID
 * means the extension has no class, and every caller treats that as failure.
 */
#include "FileClassLookup.h"

#include "KeyPath.h"
#include "RegistryStrings.h"

namespace {

// The same subpath is read below both HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
const std::wstring kFileExts = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";

std::wstring UserChoiceKey(const std::wstring& extension)
{
    // Example: ".txt" gives "...\FileExts\.txt\UserChoice".
    return JoinKeyPath(JoinKeyPath(kFileExts, extension), L"UserChoice");
}

}  // namespace

std::wstring GetProgIdFromUserChoiceCU(const std::wstring& extension)
{
    return ReadRegString(HKEY_CURRENT_USER, UserChoiceKey(extension), L"Progid", L"");
}

std::wstring GetProgIdFromUserChoiceLM(const std::wstring& extension)
{
    return ReadRegString(HKEY_LOCAL_MACHINE, UserChoiceKey(extension), L"Progid", L"");
}

std::wstring GetProgIdFromClassesRoot(const std::wstring& extension)
{
    // The default value of HKEY_CLASSES_ROOT\<extension>; empty means no class.
    const std::wstring named = ReadRegString(HKEY_CLASSES_ROOT, extension, L"", L"");
    if (named.empty())
        return L"";
    const std::wstring current = ReadRegString(HKEY_CLASSES_ROOT, JoinKeyPath(named, L"CurVer"), L"", L"");
    return current.empty() ? named : current;
}

std::wstring GetProgId(const std::wstring& extension)
{
    if (extension.empty())
        return L"";
    std::wstring progId = GetProgIdFromUserChoiceCU(extension);
    if (progId.empty())
        progId = GetProgIdFromUserChoiceLM(extension);
    if (progId.empty())
        progId = GetProgIdFromClassesRoot(extension);
    return progId;
}

HRESULT GetShellKey(const std::wstring& extension, HKEY& root, std::wstring& key, bool trailing)
{
    root = nullptr;
    key.clear();
    // Every failure leaves root null and key empty, as cleared above.
    const std::wstring progId = extension.empty() ? std::wstring() : GetProgId(extension);
    if (progId.empty())
        return E_FAIL;
    root = HKEY_CLASSES_ROOT;
    key = JoinKeyPath(progId, L"shell");
    // With the backslash, JoinKeyPath adds no second one: "cls\shell\" and "verb" give
    // "cls\shell\verb".
    if (trailing)
        key += L'\\';
    return S_OK;
}

bool HasFileClass(const std::wstring& extension)
{
    if (extension.empty())
        return false;
    HKEY root = nullptr;
    std::wstring key;
    // Only whether a class exists; the key found is discarded.
    return SUCCEEDED(GetShellKey(extension, root, key, true));
}

bool HasVerbCommand(const std::wstring& extension, const std::wstring& verbKey)
{
    if (extension.empty() || verbKey.empty())
        return false;
    HKEY root = nullptr;
    std::wstring key;
    if (FAILED(GetShellKey(extension, root, key, true)))
        return false;
    // Example: class "txtfile" and verb "Open" give "txtfile\shell\Open\command".
    const std::wstring commandKey = JoinKeyPath(JoinKeyPath(key, verbKey), L"command");
    return !ReadRegString(root, commandKey, L"", L"").empty();
}
