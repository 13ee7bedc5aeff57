// CWnd: the owner of one window handle, bound to its object so that the window's
// messages reach the object's message map.
//
// Binding, never by executable thunks:
//  - windows of our own classes (CreateEx) carry the object in lpCreateParams and are
//    bound at WM_NCCREATE;
//  - existing windows (controls, dialogs) are subclassed with SetWindowSubclass.
// Every message goes WindowProc -> OnWndMsg -> message map; unhandled ones go to the
// default procedure (Default / DefWindowProc). No exception leaves a window procedure.
#pragma once
#include "CString.h"
#include "CmdTarget.h"

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }

    // The object bound to `hwnd`, or nullptr.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // The bound object, or a temporary wrapper that lives until the next idle time;
    // nullptr for a null handle. Keep no temporary beyond the current message.
    static CWnd* FromHandle(HWND hwnd);
    // Frees the temporary wrappers (CWinApp::OnIdle).
    static void DeleteTempMap();

    // Creates a window of `className` (nullptr: the library's plain class) bound to
    // this object; windows of other classes are subclassed once created.
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId);
    // Offered the creation parameters before CreateEx creates the window; FALSE
    // cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
    BOOL DestroyWindow();
    // Binds an existing window (a dialog's control) to this object; PreSubclassWindow
    // runs first. False when this object or the window is bound already.
    BOOL SubclassWindow(HWND hwnd);
    HWND UnsubclassWindow();

    // Offered each queued message before it is dispatched (CWinApp::PreTranslateMessage);
    // TRUE when the message was consumed.
    virtual BOOL PreTranslateMessage(MSG* msg);

    CWnd* GetDlgItem(int id) const;
    void SetWindowText(LPCWSTR text);
    int GetWindowText(CString& text) const;
    BOOL ShowWindow(int command);
    // WndIcon.cpp: the big or small icon (the previous one back), the minimized state
    // and the client area (empty when there is no window).
    HICON SetIcon(HICON icon, BOOL bigIcon);
    BOOL IsIconic() const;
    void GetClientRect(LPRECT rect) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE) const;

    // Centres this top-level window on `alternateOwner`, else on its owner; on the work
    // area of the nearest monitor when that window is missing, hidden or minimised. The
    // window is kept inside that work area.
    void CenterWindow(HWND alternateOwner = nullptr);
    // The same for a window that has no object (yet).
    static void CenterWindow(HWND window, HWND alternateOwner);

    // The window that a new popup (message box, modal dialog) is to be owned by:
    // `parent`'s top-level window; else the main window's last active popup; else the
    // thread's active window.
    static HWND GetSafeOwner(const CWnd* parent);

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();
    virtual void PreSubclassWindow() {}
    // Runs last, after the window is gone and the object is unbound (self-deleting
    // windows delete themselves here).
    virtual void PostNcDestroy() {}
    // A window in its own modal loop does not end the application when it is the main
    // window and is destroyed.
    virtual bool IsModalLoop() const { return false; }

    // Base handlers: the default processing.
    int OnCreate(CREATESTRUCTW*) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    HBRUSH OnCtlColor(HDC, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
    void OnSize(UINT, int, int) { Default(); }
    void OnSetFocus(HWND) { Default(); }

    // Binds an existing window by subclassing (dialogs at WM_INITDIALOG).
    bool BindSubclassed(HWND hwnd);
    // Runs one message through WindowProc with every exception caught.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

private:
    enum class Binding : unsigned char { None, OwnClass, Subclassed };
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    void Bind(HWND hwnd, Binding binding);
    void Unbind();
    void AfterNcDestroy();
    friend LRESULT CALLBACK ClasslibWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK ClasslibSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    Binding m_binding = Binding::None;
    bool m_createdHere = false;
    CurrentMessage m_current;
};

// Registers (once) a window class whose procedure dispatches to CWnd objects; the
// name stays valid for the process.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
