// CCommandLineInfo: what the program's command line asks the application to do.
// CWinApp::ParseCommandLine fills it, CWinApp::ProcessShellCommand carries it out.
#pragma once
#include "CString.h"
#include "Object.h"

class CCommandLineInfo : public CObject {
public:
    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    enum ShellCommand { FileNew, FileOpen, FileNothing = -1 };

    // One argument; `flag` when it began with '-' or '/' (removed from `param`).
    // The first plain argument names the file to open; flags ask for nothing here.
    virtual void ParseParam(const wchar_t* param, BOOL flag, BOOL last);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
};
