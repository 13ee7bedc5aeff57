/*
 * Builds top-level frames from one resource id and runs their layout, command routing and
 * teardown. LoadFrame reads the title, icon, menu and accelerators, then goes through Create and
 * CreateFrame to CreateEx. During CreateEx, WM_CREATE reads the pending create context and makes
 * the view. InitialUpdateFrame then activates the view, sets the title, lays out the window and
 * shows it. A frame whose window was created deletes itself in PostNcDestroy.
 */
#include "FrameWnd.h"

#include "CmdUI.h"
#include "Document.h"
#include "Layout.h"
#include "View.h"
#include "WinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

// The icon is a shared resource icon: the system frees it.
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    CString title;
    title.LoadString(resourceId);
    // The string may be a whole document string: the title is its first field.
    if (const int end = title.Find(L'\n'); end >= 0)
        title = title.Left(end);
    m_strTitle = title;

    const HINSTANCE instance = AfxGetResourceHandle();
    // An icon a derived frame already set is kept; LR_SHARED means it is never destroyed here.
    if (!m_hIcon)
        m_hIcon = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    const LPCWSTR className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), m_hIcon);
    // The menu is only named when the resource exists, so a frame without a menu does not fail in
    // Create.
    const bool hasMenu = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), RT_MENU) != nullptr;
    if (!Create(className, m_strTitle, style, rectDefault, parent,
                hasMenu ? MAKEINTRESOURCEW(resourceId) : nullptr, 0, context))
        return FALSE;
    // Loaded after creation; a null table simply turns off translation in PreTranslateMessage.
    m_hAccelTable = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(resourceId));
    return TRUE;
}

BOOL CFrameWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCWSTR menuName, DWORD exStyle, CCreateContext* context)
{
    HMENU menu = nullptr;
    // A named menu that cannot be loaded fails the whole creation.
    if (menuName && !(menu = LoadMenuW(AfxGetResourceHandle(), menuName)))
        return FALSE;
    return CreateFrame(exStyle, className, windowName, style, rect, parent, menu, context);
}

BOOL CFrameWnd::CreateFrame(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                            const RECT& rect, CWnd* parent, HMENU menu, CCreateContext* context)
{
    // The frame owns the menu from here on, before the window takes it.
    m_hMenuDefault.reset(menu);
    // Valid only during CreateEx; OnCreate reads it and the pointer is cleared right after.
    m_pendingContext = context;
    m_addToTitle = (style & FWS_ADDTOTITLE) != 0;
    // rectDefault: the system places the window.
    const bool defaultRect = rect.left == CW_USEDEFAULT;
    // With rectDefault, the width and height are also CW_USEDEFAULT, so the system chooses the
    // size.
    const BOOL created = CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                                  defaultRect ? CW_USEDEFAULT : rect.right - rect.left,
                                  defaultRect ? CW_USEDEFAULT : rect.bottom - rect.top,
                                  parent ? parent->m_hWnd : nullptr, menu);
    m_pendingContext = nullptr;
    if (!created) {
        // A window that was never made never owned the menu.
        if (!IsMenu(menu))
            m_hMenuDefault.release();
        // A menu that is still valid was never taken by a window and is destroyed here.
        m_hMenuDefault.reset();
        return FALSE;
    }
    // Only created frames delete themselves, so after a failed creation the caller still deletes
    // the object, as CreateNewFrame does.
    m_created = true;
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The frame styles are the library's, not the window manager's.
    cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
    // Keeps the frame's own painting off its bars and view.
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCTW* cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // Returning -1 makes CreateEx fail when the view cannot be made.
    return OnCreateClient(cs, m_pendingContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTW*, CCreateContext* context)
{
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass ||
        !context->m_pNewViewClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = static_cast<CView*>(object);
    if (!view)
        return nullptr;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The view starts with the whole client area; RecalcLayout later shrinks it to what the bars
    // leave.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, id, context)) {
        delete view;  // not created: it did not delete itself
        return nullptr;
    }
    context->m_pLastView = view;
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* previous = m_pActiveView;
    // Setting the same view again sends no notices.
    if (previous == view)
        return;
    m_pActiveView = view;
    if (!notify)
        return;
    // The old view is deactivated before the new one is activated.
    if (previous)
        previous->OnActivateView(FALSE, view, previous);
    if (view)
        view->OnActivateView(TRUE, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    CView* view = m_pActiveView;
    if (!view)
        if (CWnd* pane = FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
            pane && pane->IsKindOf(RUNTIME_CLASS(CView)))
            view = static_cast<CView*>(pane);
    if (view) {
        SetActiveView(view, FALSE);
        view->OnInitialUpdate();
    }
    // The title is set after OnInitialUpdate so it shows the active document's title.
    OnUpdateFrameTitle(TRUE);
    RecalcLayout();
    if (makeVisible)
        ActivateFrame();
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    if (showCommand == -1) {
        CWinApp* app = AfxGetApp();
        showCommand = app && app->m_pMainWnd == this ? app->m_nCmdShow : SW_SHOW;
    }
    ShowWindow(showCommand);
    UpdateWindow(m_hWnd);
    if (m_pActiveView)
        m_pActiveView->OnActivateView(TRUE, m_pActiveView, m_pActiveView);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!m_hWnd)
        return;
    CDocument* document = GetActiveDocument();
    // With document title "a.txt" and frame title "Editor", this gives "a.txt - Editor".
    if (addToTitle && m_addToTitle && document && !document->GetTitle().IsEmpty())
        SetWindowText(document->GetTitle() + L" - " + m_strTitle);
    else
        SetWindowText(m_strTitle);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd)
        return;
    AFX_SIZEPARENTPARAMS layout;
    ::GetClientRect(m_hWnd, &layout.rect);
    layout.hDWP = BeginDeferWindowPos(8);
    HWND pane = nullptr;
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Every child except the pane gets WM_SIZEPARENT, and each bar cuts its share from
        // layout.rect; the pane takes whatever remains.
        if (static_cast<UINT>(::GetDlgCtrlID(child)) == AFX_IDW_PANE_FIRST)
            pane = child;
        else
            ::SendMessageW(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    const RECT& rest = layout.rect;
    // If the bars overlap, the rectangle is inverted and the size is clamped to 0.
    const int width = rest.right > rest.left ? rest.right - rest.left : 0;
    const int height = rest.bottom > rest.top ? rest.bottom - rest.top : 0;
    if (pane && layout.hDWP)
        layout.hDWP = DeferWindowPos(layout.hDWP, pane, nullptr, rest.left, rest.top, width, height,
                                     SWP_NOACTIVATE | SWP_NOZORDER);
    if (layout.hDWP)
        EndDeferWindowPos(layout.hDWP);
    else if (pane)  // a bar lost the handle: place the pane on its own
        SetWindowPos(pane, nullptr, rest.left, rest.top, width, height, SWP_NOACTIVATE | SWP_NOZORDER);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    // Only keyboard messages are checked against the accelerators.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable && m_hWnd)
        return TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg) != 0;
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    // The active view first (and through it its document), then the frame, then the
    // application.
    if (m_pActiveView && m_pActiveView->OnCmdMsg(id, code, extra))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra);
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    // Default runs first so the menu is complete before its items are enabled or checked.
    Default();
    if (!HIWORD(lParam))  // not the system menu
        CCmdUI::UpdateMenu(reinterpret_cast<HMENU>(wParam), this, TRUE);
    return 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    return 0;
}

void PostKickIdle(HWND frame)
{
    MSG queued;
    if (frame && !::PeekMessageW(&queued, frame, WM_KICKIDLE, WM_KICKIDLE, PM_NOREMOVE | PM_QS_POSTMESSAGE))
        ::PostMessageW(frame, WM_KICKIDLE, 0, 0);
}

LRESULT CFrameWnd::OnKickIdle(WPARAM, LPARAM)
{
    // The frame updates itself first, then every descendant, including the bars.
    SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
    return 0;
}

void CFrameWnd::OnSize(UINT type, int, int)
{
    Default();
    // A minimized frame has no client area to lay out.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(HWND old)
{
    // The view takes the keyboard while its frame is active.
    if (m_pActiveView && m_pActiveView->m_hWnd)
        ::SetFocus(m_pActiveView->m_hWnd);
    else
        CWnd::OnSetFocus(old);
}

void CFrameWnd::OnClose()
{
    if (CDocument* document = GetActiveDocument()) {
        // Cancelling the save question keeps the frame open.
        if (!document->SaveModified())
            return;
        // The document closes with its frame (and goes with its last view).
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // No notices are sent here, because the views are being destroyed along with the frame.
    SetActiveView(nullptr, FALSE);
    // A menu the frame loaded but no longer shows (a menu bar took it) is still ours.
    if (GetMenu(m_hWnd) == m_hMenuDefault.get() || !IsMenu(m_hMenuDefault.get()))
        m_hMenuDefault.release();
    m_hMenuDefault.reset();
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames that were never created are left for their creator to delete.
    if (m_created)
        delete this;
}
