/*
 * CView ties a child window to a document and its frame. Create keeps the creation context only
 * while CreateEx runs, so that OnCreate, reached from inside CreateEx at WM_CREATE, can add the
 * view to the context's document; the destructor takes it out again. Commands try the view's own
 * map first, then the document's. On WM_DESTROY the view stops being its frame's active view, and
 * PostNcDestroy deletes only views whose Create succeeded.
 */
#include "View.h"

#include "CreateContext.h"
#include "Document.h"
#include "FrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    if (!m_hWnd)
        return nullptr;
    // Climbs the parent chain and skips windows with no bound object or that are not frames, so a
    // view nested inside other child windows still finds its frame.
    for (HWND hwnd = ::GetParent(m_hWnd); hwnd; hwnd = ::GetParent(hwnd))
        if (CWnd* wnd = FromHandlePermanent(hwnd); wnd && wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(wnd);
    return nullptr;
}

BOOL CView::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id, CCreateContext* context)
{
    m_pendingContext = context;
    const BOOL created =
        CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    m_pendingContext = nullptr;
    // This is set only after CreateEx returns, so a window destroyed during a failed creation
    // reaches PostNcDestroy with it still false.
    m_created = created != FALSE;
    return created;
}

BOOL CView::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

int CView::OnCreate(CREATESTRUCTW* cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (m_pendingContext && m_pendingContext->m_pCurrentDoc)
        m_pendingContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnActivateView(BOOL activate, CView* activeView, CView*)
{
    if (activate && activeView == this && m_hWnd)
        ::SetFocus(m_hWnd);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The frame must not keep a view that is going.
    if (message == WM_DESTROY)
        if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
            frame->SetActiveView(nullptr, FALSE);
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra)
{
    if (CWnd::OnCmdMsg(id, code, extra))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra);
}

// Only a view that was fully created is ours to delete; a failed creation is
// cleaned up by whoever tried it.
void CView::PostNcDestroy()
{
    if (m_created)
        delete this;
}
