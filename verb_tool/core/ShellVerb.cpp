#include "ShellVerb.h"

#include "FileClassLookup.h"
#include "KeyPath.h"
#include "RegistryStrings.h"
#include "ShellPathCopies.h"

namespace {

// The program, quoted when it holds a blank, then the arguments. A program that cannot
// be quoted is refused rather than stored bare, where a blank would split it.
bool BuildCommand(const std::wstring& program, const std::wstring& arguments, std::wstring& command)
{
    command = PathQuoteSpacesCopy(program);
    if (command.empty())
        return false;
    if (!arguments.empty())
        command += L' ' + arguments;
    return true;
}

// A non-empty default value of the class's Open command, of either string type: the
// system's own classes keep theirs as REG_EXPAND_SZ.
bool HasOpenCommand(const std::wstring& className)
{
    const std::wstring key = JoinKeyPath(className, L"shell\\Open\\command");
    DWORD bytes = 0;
    const LSTATUS status =
        RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr,
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr, &bytes);
    return status == ERROR_SUCCESS && bytes > sizeof(wchar_t);
}

}  // namespace

HRESULT EnsureFileClass(const std::wstring& extension, const std::wstring& className,
                        const std::wstring& program, const std::wstring& arguments)
{
    if (extension.empty() || className.empty() || program.empty())
        return E_FAIL;
    if (HasFileClass(extension))
        return S_OK;
    std::wstring command;
    if (!BuildCommand(program, arguments, command))
        return E_FAIL;
    if (WriteRegString(HKEY_CLASSES_ROOT, extension, L"", className) != ERROR_SUCCESS)
        return E_FAIL;
    // A class of that name that some program already opens files with is linked, and
    // its command stays that program's.
    if (HasOpenCommand(className))
        return S_OK;
    if (WriteRegString(HKEY_CLASSES_ROOT, JoinKeyPath(className, L"shell\\Open\\command"), L"", command) !=
        ERROR_SUCCESS)
        return E_FAIL;
    return S_OK;
}

HRESULT WriteVerb(const std::wstring& extension, const std::wstring& verbKey, const std::wstring& menuText,
                  const std::wstring& program, const std::wstring& arguments)
{
    if (extension.empty() || verbKey.empty() || menuText.empty() || program.empty())
        return E_FAIL;
    HKEY root = nullptr;
    std::wstring shellKey;
    const HRESULT found = GetShellKey(extension, root, shellKey, true);
    if (FAILED(found))
        return found;
    std::wstring command;
    if (!BuildCommand(program, arguments, command))
        return E_FAIL;
    std::wstring verbPath = JoinKeyPath(shellKey, verbKey);
    if (WriteRegString(root, verbPath, L"", menuText) != ERROR_SUCCESS)
        return E_FAIL;
    verbPath += L"\\command";
    if (WriteRegString(root, verbPath, L"", command) != ERROR_SUCCESS)
        return E_FAIL;
    return S_OK;
}

HRESULT DeleteVerb(const std::wstring& extension, const std::wstring& verbKey)
{
    if (extension.empty() || verbKey.empty())
        return E_FAIL;
    if (!HasVerbCommand(extension, verbKey))
        return S_OK;
    HKEY root = nullptr;
    std::wstring shellKey;
    const HRESULT found = GetShellKey(extension, root, shellKey, true);
    if (FAILED(found))
        return found;
    if (DeleteRegKey(root, JoinKeyPath(shellKey, verbKey)) == ERROR_SUCCESS)
        return S_OK;
    // Another run may have removed it meanwhile: a verb without its command is gone.
    return HasVerbCommand(extension, verbKey) ? E_FAIL : S_OK;
}
