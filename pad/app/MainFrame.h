// MainFrame: the pad's main window. It is made as a hidden tool window of size 0 by 0,
// lives hidden with an icon in the notification area, and holds the menu bar, the
// translation tool bar (in a rebar), the status bar and the editing view. Closing it
// only hides it; it ends through the icon's menu or when the logon ends.
#pragma once
#include "MenuBar.h"
#include "ReBarEx.h"
#include "TranslateEngine.h"
#include "TranslateToolBar.h"
#include "TranslationFrame.h"
#include "classlib.h"

#include <shellapi.h>

// The notification-area icon's callback message.
constexpr UINT WM_TRAYICON_NOTIFY = WM_USER + 1;

class MainFrame : public CFrameWnd, public TranslationFrame {
    DECLARE_DYNCREATE(MainFrame)
public:
    MainFrame();
    ~MainFrame() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCWSTR menuName = nullptr,
                DWORD exStyle = 0, CCreateContext* context = nullptr) override;

    // Menu bar, translation tool bar, rebar and status bar; the first failure stops.
    HRESULT CreateBars();
    // The one way the window is shown: shown, made 0 by 0, then the stored placement
    // applied as a normal window. Always S_OK.
    HRESULT ShowFromTray() override;
    // The engine checked in the tool bar's engine menu; the empty engine when none.
    TranslateEngine GetCurrentEngine() const override;
    // The translation tool bar, whose engine menu the view's engine commands use.
    TranslateToolBar& GetTranslateToolBar() override { return m_wndToolBar; }

protected:
    HRESULT CreateMenuBar();
    HRESULT CreateToolBar();
    HRESULT CreateStatusBar();
    HRESULT AddTrayIcon();
    HRESULT TrackTrayMenu();
    LRESULT ShowTrayMenu();
    // Placement (of a frame that was shown) and current engine into the registry.
    void StorePlacementAndEngine();

    int OnCreate(CREATESTRUCTW* cs);
    void OnClose();
    void OnDestroy();
    BOOL OnQueryEndSession();
    LRESULT OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    void OnOpenWindow();
    void OnUpdateOpenWindow(CCmdUI* cmdUI);
    void OnExit();
    void OnUpdateExit(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    CMenuBar m_wndMenuBar;
    TranslateToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CReBarEx m_wndReBar;
    NOTIFYICONDATAW m_iconData{};
    bool m_shown = false;  // the frame has been shown at least once
};
