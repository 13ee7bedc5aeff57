#include "QuillnoteApp.h"

#include "KQDlgAbout.h"
#include "MainFrame.h"
#include "QuillnoteDoc.h"
#include "QuillnoteView.h"
#include "RecentFileList.h"
#include "SettingsStore.h"
#include "WindowPlacementText.h"
#include "resource.h"

#include "ScopeExit.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <clocale>
#include <cwchar>
#include <iterator>

BEGIN_MESSAGE_MAP(QuillnoteApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFiles)
END_MESSAGE_MAP()

namespace {

// How long a second start waits for the first to be complete: long enough for a first
// start that asks the user something (no engine, say) to be answered.
constexpr DWORD kFirstStartWaitMs = 60000;

// The message boxes of the pad carry its title; so does its frame once complete.
HWND FindPadMessageBox()
{
    return FindWindowW(L"#32770", kMainWindowTitle);
}

// The first pad owns the mutex from before its frame exists until it is complete: a
// second start waits for that (and then owns it in turn), or for the first to end. A
// message box the first shows meanwhile is brought forward.
void WaitForFirstStart(HANDLE mutex)
{
    if (!mutex)
        return;
    bool boxForward = false;
    const ULONGLONG end = GetTickCount64() + kFirstStartWaitMs;
    for (;;) {
        const DWORD waited = WaitForSingleObject(mutex, 200);
        if (waited != WAIT_TIMEOUT || GetTickCount64() >= end)
            return;
        if (const HWND box = boxForward ? nullptr : FindPadMessageBox()) {
            SetForegroundWindow(box);
            boxForward = true;
        }
    }
}

// The running pad's frame: the top-level window of its title that is not one of its
// message boxes.
HWND FindRunningFrame()
{
    for (HWND window = FindWindowW(nullptr, kMainWindowTitle); window;
         window = FindWindowExW(nullptr, window, nullptr, kMainWindowTitle)) {
        wchar_t className[16] = {};
        GetClassNameW(window, className, static_cast<int>(std::size(className)));
        if (wcscmp(className, L"#32770") != 0)
            return window;
    }
    return nullptr;
}

}  // namespace

BOOL QuillnoteApp::InitInstance()
{
    // The handle stays open for the life of the process: it marks the resident pad. Its
    // ownership is given up once the pad is complete, or on any way out before; a second
    // start gives it up once it has brought the first forward.
    const HANDLE instance = CreateMutexW(nullptr, TRUE, kInstanceMutexName);
    const bool second = GetLastError() == ERROR_ALREADY_EXISTS;
    const ScopeExit release([instance] {
        if (instance)
            ReleaseMutex(instance);
    });
    if (second) {
        WaitForFirstStart(instance);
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
    const HWND window = FindRunningFrame();
    // A pad still starting has no frame of that title yet, but may ask the user.
    if (!window) {
        if (const HWND box = FindPadMessageBox()) {
            SetForegroundWindow(box);
            return S_OK;
        }
        return E_FAIL;
    }
    // A message box or the settings sheet of the pad is open: it comes forward, and
    // nothing is shown or resized under it.
    if (!IsWindowEnabled(window)) {
        SetForegroundWindow(GetLastActivePopup(window));
        return S_OK;
    }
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
