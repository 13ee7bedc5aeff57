#include "QuillnoteApp.h"

#include "KQDlgAbout.h"
#include "MainFrame.h"
#include "QuillnoteDoc.h"
#include "QuillnoteView.h"
#include "RecentFileList.h"
#include "SettingsStore.h"
#include "WindowPlacementText.h"
#include "resource.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <clocale>

BEGIN_MESSAGE_MAP(QuillnoteApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFiles)
END_MESSAGE_MAP()

BOOL QuillnoteApp::InitInstance()
{
    // The handle stays open for the life of the process: it marks the resident pad.
    CreateMutexW(nullptr, TRUE, kInstanceMutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        ActivateRunningInstance();
        return FALSE;
    }
    _wsetlocale(LC_ALL, L"");

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);

    CWinApp::InitInstance();

    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
        return FALSE;
    }
    if (COleMessageFilter* filter = AfxOleGetMessageFilter()) {
        filter->EnableNotRespondingDialog(FALSE);
        filter->EnableBusyDialog(FALSE);
    }
    AfxEnableControlContainer();

    SetRegistryLocation(L"KorvelDariroza", nullptr, L"Quillnote", nullptr);
    LoadStdProfileSettings(3);

    auto* docTemplate = new (std::nothrow) CSingleDocTemplate(
        IDR_MAINFRAME, RUNTIME_CLASS(QuillnoteDoc), RUNTIME_CLASS(MainFrame), RUNTIME_CLASS(QuillnoteView));
    if (!docTemplate)
        return FALSE;
    AddDocTemplate(docTemplate);

    // No argument makes a new document, a file name opens it; the frame is made here.
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine))
        return FALSE;
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd)
        return FALSE;
    const HWND main = m_pMainWnd->m_hWnd;
    SetWindowLongW(main, GWL_EXSTYLE, GetWindowLongW(main, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW);
    // A bar that fails leaves the pad without it; it runs all the same.
    if (m_pMainWnd->IsKindOf(RUNTIME_CLASS(MainFrame)))
        static_cast<MainFrame*>(m_pMainWnd)->CreateBars();
    m_pMainWnd->ShowWindow(SW_HIDE);
    UpdateWindow(main);
    m_pMainWnd->SetWindowText(kMainWindowTitle);
    return TRUE;
}

HRESULT QuillnoteApp::ActivateRunningInstance()
{
    const HWND window = FindWindowW(nullptr, kMainWindowTitle);
    if (!window)
        return E_FAIL;
    ShowWindow(window, SW_SHOW);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    WINDOWPLACEMENT placement = UsableWindowPlacement(ReadWindowPlacement());
    placement.showCmd = SW_SHOWNORMAL;
    // Some systems refuse to place another process's window; the running pad then
    // shows itself the same way.
    if (!SetWindowPlacement(window, &placement))
        PostMessageW(window, WM_COMMAND, ID_TRAY_OPEN_WINDOW, 0);
    return S_OK;
}

void QuillnoteApp::SetRegistryLocation(LPCWSTR company, LPCWSTR secondSubKey, LPCWSTR product,
                                       LPCWSTR firstSubKey)
{
    if (company)
        m_strRegistryKey = company;
    if (!product)
        return;
    CString profile(product);
    if (firstSubKey)
        profile += CString(L"\\") + firstSubKey;
    if (secondSubKey)
        profile += CString(L"\\") + secondSubKey;
    m_strProfileName = profile;
}

void QuillnoteApp::OnAppAbout()
{
    KQDlgAbout({IDC_ABOUT_VERSION, IDC_ABOUT_COPYRIGHT}).DoModal();
}

void QuillnoteApp::OnUpdateRecentFiles(CCmdUI* cmdUI)
{
    OnUpdateRecentFileMenu(cmdUI);
    if (!cmdUI->m_hMenu || !m_pRecentFileList)
        return;
    // Entries whose file has gone are shown greyed.
    for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
        const bool exists = PathFileExistsW((*m_pRecentFileList)[i]) != FALSE;
        EnableMenuItem(cmdUI->m_hMenu, ID_FILE_MRU_FILE1 + i,
                       MF_BYCOMMAND | (exists ? MF_ENABLED : MF_GRAYED));
    }
}
