#include "MainFrame.h"

#include "SettingsStore.h"
#include "WindowPlacementText.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(MainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(MainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_QUERYENDSESSION()
    ON_MESSAGE(WM_TRAYICON_NOTIFY, OnTrayNotify)
    ON_COMMAND(ID_TRAY_OPEN_WINDOW, OnOpenWindow)
    ON_UPDATE_COMMAND_UI(ID_TRAY_OPEN_WINDOW, OnUpdateOpenWindow)
    ON_COMMAND(ID_TRAY_EXIT, OnExit)
    ON_UPDATE_COMMAND_UI(ID_TRAY_EXIT, OnUpdateExit)
END_MESSAGE_MAP()

MainFrame::MainFrame() = default;

MainFrame::~MainFrame() = default;

BOOL MainFrame::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT&, CWnd* parent,
                       LPCWSTR menuName, DWORD exStyle, CCreateContext* context)
{
    try {
        // A tool window has no task-bar button while it is made; the application
        // takes the style away again once the frame is complete.
        exStyle |= WS_EX_TOOLWINDOW;
        const HMENU menu = menuName ? LoadMenuW(AfxGetResourceHandle(), menuName) : nullptr;
        const RECT empty{0, 0, 0, 0};
        return CreateFrame(exStyle, className, windowName, style, empty, parent, menu, context);
    } catch (...) {
        return FALSE;
    }
}

int MainFrame::OnCreate(CREATESTRUCTW* cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    return FAILED(AddTrayIcon()) ? -1 : 0;
}

HRESULT MainFrame::ShowFromTray()
{
    m_shown = true;
    ShowWindow(SW_SHOW);
    // Through a 0-by-0 size first, so that the placement below is applied to a
    // window that is neither minimised nor maximised.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    WINDOWPLACEMENT placement = UsableWindowPlacement(ReadWindowPlacement());
    placement.showCmd = SW_SHOWNORMAL;
    SetWindowPlacement(m_hWnd, &placement);
    return S_OK;
}

void MainFrame::StorePlacementAndEngine()
{
    // A frame never shown has only the size it was made with, grown to the system's
    // smallest: the placement stored before is the one to keep. (Another start of the
    // program may have shown it from outside: then it is visible now.)
    if (IsWindowVisible(m_hWnd))
        m_shown = true;
    if (m_shown) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(m_hWnd, &placement);
        WriteRegistryString(L"WindowPlacement", FormatWindowPlacement(placement));
    }
    // With no engine checked (the catalogue did not load this time) the user's choice
    // stays stored for the next start.
    const std::wstring engine = GetCurrentEngine().GetKey();
    if (!engine.empty())
        WriteRegistryString(L"TranslateEngine", CString(engine));
}

void MainFrame::OnClose()
{
    // Closing only hides the pad: it stays resident in the notification area.
    StorePlacementAndEngine();
    ShowWindow(SW_HIDE);
}

BOOL MainFrame::OnQueryEndSession()
{
    StorePlacementAndEngine();
    return DestroyWindow();
}

TranslateEngine MainFrame::GetCurrentEngine() const
{
    return m_wndToolBar.GetCurrentEngine();
}

void MainFrame::OnDestroy()
{
    Shell_NotifyIconW(NIM_DELETE, &m_iconData);
    CFrameWnd::OnDestroy();
}

void MainFrame::OnOpenWindow()
{
    ShowFromTray();
}

void MainFrame::OnUpdateOpenWindow(CCmdUI* cmdUI)
{
    cmdUI->Enable(!IsWindowVisible(m_hWnd));
}

void MainFrame::OnExit()
{
    // Nothing is stored: the placement of the last close stays.
    DestroyWindow();
}

void MainFrame::OnUpdateExit(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

BOOL MainFrame::PreTranslateMessage(MSG* msg)
{
    if (m_wndMenuBar.m_hWnd && m_wndMenuBar.FilterFrameMessage(msg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(msg);
}
