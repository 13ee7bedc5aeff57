/*
 * Works on extensions without their dot and makes one ShellFileAction per extension. The verb key
 * and the menu text come from string resources. Each call loads them again, so nothing is kept
 * between calls.
 */
#include "DirectFileTranFileAction.h"

#include "ShellFileAction.h"
#include "VerbStrings.h"

#include "CString.h"

namespace {

std::wstring LoadResourceText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.str();
}

}  // namespace

bool DirectFileTranFileAction::IsRegistered(const std::wstring& extension) const
{
    std::wstring menuText, command;
    // The menu text and command are thrown away; only whether a command exists is returned.
    return ShellFileAction(extension, LoadResourceText(IDS_VERB_KEY)).Query(menuText, command);
}

bool DirectFileTranFileAction::Register(const std::vector<std::wstring>& extensions,
                                        const std::wstring& dreskelPath) const
{
    const std::wstring verbKey = LoadResourceText(IDS_VERB_KEY);
    const std::wstring menuText = LoadResourceText(IDS_VERB_MENU_TEXT);
    CString commandLine;
    // Formatted once, and every extension gets the same command, with dreskelPath in place of the
    // pattern's placeholder.
    commandLine.Format(LoadResourceText(IDS_VERB_COMMAND).c_str(), dreskelPath.c_str());
    for (const std::wstring& extension : extensions) {
        if (!ShellFileAction(extension, verbKey).Register(menuText, commandLine.str()))
            return false;
    }
    return true;
}

bool DirectFileTranFileAction::Unregister(const std::vector<std::wstring>& extensions) const
{
    const std::wstring verbKey = LoadResourceText(IDS_VERB_KEY);
    for (const std::wstring& extension : extensions) {
        if (!ShellFileAction(extension, verbKey).Unregister())
            return false;
    }
    return true;
}
