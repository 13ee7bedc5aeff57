/*
 * Holds one extension without its dot, plus a verb key, and adds the dot before every registry
 * lookup. Query reads the verb through GetShellKey. Register splits the command line into a
 * program and its arguments, then calls EnsureFileClass and after it WriteVerb. Unregister hands
 * off to DeleteVerb.
 */
#include "ShellFileAction.h"

#include "FileClassLookup.h"
#include "KeyPath.h"
#include "RegistryStrings.h"
#include "ShellPathCopies.h"
#include "ShellVerb.h"

ShellFileAction::ShellFileAction(const std::wstring& extension, const std::wstring& verbKey)
    : m_extension(extension), m_verbKey(verbKey)
{
}

bool ShellFileAction::Query(std::wstring& menuText, std::wstring& command) const
{
    menuText.clear();
    command.clear();
    if (m_extension.empty() || m_verbKey.empty())
        return false;
    HKEY root = nullptr;
    std::wstring shellKey;
    // The lookup functions expect the dot, which the stored extension lacks.
    if (FAILED(GetShellKey(L"." + m_extension, root, shellKey, true)))
        return false;
    const std::wstring verbPath = JoinKeyPath(shellKey, m_verbKey);
    menuText = ReadRegString(root, verbPath, L"", L"");
    if (menuText.empty())
        menuText = m_verbKey;
    const std::wstring stored = ReadRegString(root, JoinKeyPath(verbPath, L"command"), L"", L"");
    if (stored.empty())
        return false;
    command = stored;
    return true;
}

bool ShellFileAction::Register(const std::wstring& menuText, const std::wstring& commandLine) const
{
    if (menuText.empty() || commandLine.empty() || m_extension.empty() || m_verbKey.empty())
        return false;
    const std::wstring extension = L"." + m_extension;
    // Taken apart and rebuilt, so the program is quoted only when it holds a blank.
    const std::wstring quotedProgram = PathRemoveArgsCopy(commandLine);
    if (quotedProgram.empty())
        return false;
    // Example: "\"C:\My Tools\Dreskel.exe\" %1" gives the program C:\My Tools\Dreskel.exe and the
    // arguments %1.
    const std::wstring program = PathUnquoteSpacesCopy(quotedProgram);
    if (program.empty())
        return false;
    const std::wstring arguments = PathGetArgsCopy(commandLine);
    // A command line without arguments is refused.
    if (arguments.empty())
        return false;
    // Example: "txt" gives "txtfile"; it is used only when the extension has no class yet.
    const std::wstring className = m_extension + L"file";
    // Must come first: WriteVerb finds the shell key through the class and fails when there is
    // none.
    if (FAILED(EnsureFileClass(extension, className, program, arguments)))
        return false;
    return SUCCEEDED(WriteVerb(extension, m_verbKey, menuText, program, arguments));
}

bool ShellFileAction::Unregister() const
{
    if (m_extension.empty() || m_verbKey.empty())
        return false;
    // An extension with no class fails here, even though no verb exists.
    return SUCCEEDED(DeleteVerb(L"." + m_extension, m_verbKey));
}
