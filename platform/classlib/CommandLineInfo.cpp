/*
 * Turns the process command line into a CCommandLineInfo and carries out what it asks. Each
 * argument goes through ParseParam, with a leading '-' or '/' marking a flag.
 */
#include "CommandLineInfo.h"

#include "DocTemplate.h"
#include "StandardIds.h"
#include "WinApp.h"
#include "Wnd.h"

#include <shellapi.h>

void CCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL)
{
    // Only the first plain, non-empty argument counts: for "/p a.txt b.txt", "p" and "b.txt" are
    // ignored.
    if (flag || !param || !*param || !m_strFileName.IsEmpty())
        return;
    m_strFileName = param;
    m_nShellCommand = FileOpen;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args)
        return;
    // args[0] is the program itself.
    for (int i = 1; i < count; ++i) {
        const wchar_t* param = args[i];
        const BOOL flag = param[0] == L'-' || param[0] == L'/';
        info.ParseParam(flag ? param + 1 : param, flag, i + 1 == count);
    }
    // The argument array is one allocation from CommandLineToArgvW and is freed with LocalFree.
    LocalFree(args);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Through the message map, so that a program can take the command itself.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr))
            OnFileNew();
        // Success here means a main window now exists, whichever handler created the document.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        break;
    }
    return TRUE;
}
