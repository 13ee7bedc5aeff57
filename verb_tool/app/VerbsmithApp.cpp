/*
 * Runs the whole tool inside InitInstance and ends there. It reads the switches, then loads the
 * file-translation libraries from the program's own folder through ZelvorManager and gathers their
 * extensions. It then does exactly one of three things: registers the verb, removes the verb, or
 * shows the settings dialog. The path to Dreskel.exe is built from that same folder.
 */
#include "VerbsmithApp.h"

#include "DirectFileTranFileAction.h"
#include "ModulePath.h"
#include "VerbsmithDlg.h"
#include "ZelvorManager.h"
#include "resource.h"

#include <commctrl.h>

#include <cstdlib>
#include <cwchar>

// ID_HELP goes to the base class's OnHelp; nothing else is routed here.
BEGIN_MESSAGE_MAP(CVerbsmithApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// No name: the title comes from string 57344 and captions every message box.
CVerbsmithApp::CVerbsmithApp() : CWinApp(nullptr) {}

CVerbsmithApp::~CVerbsmithApp() = default;

void CVerbsmithApp::ParseSwitches()
{
    // No wide argument vector means no switch is set, and the dialog runs.
    if (!__wargv)
        return;
    // Index 0 is the program itself, so the scan starts at 1.
    for (int i = 1; i < __argc; ++i) {
        const wchar_t* argument = __wargv[i];
        // Only the text after the single leading sign is compared, so "/REG" matches "reg" but
        // "--reg" matches nothing.
        if (!argument || (argument[0] != L'-' && argument[0] != L'/'))
            continue;
        if (_wcsicmp(argument + 1, L"reg") == 0)
            m_bRegister = TRUE;
        else if (_wcsicmp(argument + 1, L"unreg") == 0)
            m_bUnregister = TRUE;
    }
}

void CVerbsmithApp::CollectExtensions(const ZelvorManager& manager,
                                      std::vector<std::wstring>& extensions) const
{
    std::vector<std::wstring> reported;
    manager.GetExtensions(reported);
    extensions.clear();
    for (const std::wstring& extension : reported)
        extensions.push_back(extension);
}

BOOL CVerbsmithApp::InitInstance()
{
    InitCommonControls();
    CWinApp::InitInstance();
    SetRegistryKey(L"KorvelDariroza");
    ParseSwitches();

    ZelvorManager manager;
    // Example: "C:\Tools\Verbsmith.exe" gives the folder "C:\Tools\" and the path
    // "C:\Tools\Dreskel.exe".
    const std::wstring modulePath = GetModuleFilePath(m_hInstance);
    const std::wstring folder = GetDriveAndDirectory(modulePath.c_str());
    const std::wstring dreskelPath = folder + L"Dreskel.exe";
    std::vector<std::wstring> extensions;

    // Without its own path the program would search the current folder for libraries.
    if (modulePath.empty() || !manager.Load(folder.c_str())) {
        AfxMessageBox(IDS_LOAD_LIBRARY_FAILED, MB_ICONERROR);
        manager.Unload();
        return FALSE;
    }

    const DirectFileTranFileAction action;
    // "reg" is checked first, so a command line with both switches only registers.
    if (m_bRegister) {
        CollectExtensions(manager, extensions);
        if (!action.Register(extensions, dreskelPath))
            AfxMessageBox(IDS_REGISTER_FAILED, MB_ICONERROR);
    } else if (m_bUnregister) {
        CollectExtensions(manager, extensions);
        if (!action.Unregister(extensions))
            AfxMessageBox(IDS_UNREGISTER_FAILED, MB_ICONERROR);
    } else {
        CollectExtensions(manager, extensions);
        CVerbsmithDlg dialog(&extensions, &dreskelPath);
        // m_pMainWnd points at a stack object and is valid only while DoModal runs.
        m_pMainWnd = &dialog;
        // -1 means the dialog could not be created at all, not that it was cancelled.
        if (dialog.DoModal() == -1)
            AfxMessageBox(IDS_DIALOG_FAILED, MB_ICONERROR);
    }
    // FALSE on every path makes the framework exit right after InitInstance.
    return FALSE;
}
