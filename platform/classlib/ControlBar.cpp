/*
 * Implements the frame bars' shared base. CreateControl binds the control to its object through a
 * thread-local CBT hook. WM_COMMAND and WM_NOTIFY the bar does not handle go on to its parent.
 * WM_SIZEPARENT takes a strip from the frame's free area at its top or bottom. At idle time,
 * visible bars update their items through the parent frame.
 */
#include "ControlBar.h"

#include "CallbackGuard.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {
// Per thread: only a window created on this thread while the hook is installed is bound.
thread_local CWnd* t_creating = nullptr;
thread_local HHOOK t_createHook = nullptr;

// Binds the window being created to its object before the window's first message.
LRESULT CALLBACK BindOnCreate(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_creating)
        GuardCallback(FALSE, [&] {
            // Exchanged to null so the first window created is bound, not any window its creation
            // creates.
            return std::exchange(t_creating, nullptr)->SubclassWindow(reinterpret_cast<HWND>(wParam));
        });
    return CallNextHookEx(t_createHook, code, wParam, lParam);
}

class AutoCreateHook {
public:
    explicit AutoCreateHook(CWnd* wnd)
    {
        t_creating = wnd;
        t_createHook = SetWindowsHookExW(WH_CBT, BindOnCreate, nullptr, GetCurrentThreadId());
    }
    // Unhooks when CreateControl returns, on success or failure, so later windows are not bound.
    virtual ~AutoCreateHook()
    {
        if (t_createHook)
            UnhookWindowsHookEx(t_createHook);
        t_createHook = nullptr;
        t_creating = nullptr;
    }
    AutoCreateHook(const AutoCreateHook&) = delete;
    AutoCreateHook& operator=(const AutoCreateHook&) = delete;
    bool armed() const { return t_createHook != nullptr; }
};
}  // namespace

BOOL CControlBar::CreateControl(LPCWSTR className, DWORD style, DWORD controlStyle, CWnd* parent, UINT id)
{
    if (m_hWnd || !parent || !parent->m_hWnd)
        return FALSE;
    // Only the CBRS_ bits are kept as bar style; the window gets the rest plus the control styles.
    m_dwStyle = style & CBRS_ALL;
    // The frame places its bars: the controls neither size nor move themselves.
    const DWORD windowStyle =
        (style & ~CBRS_ALL) | controlStyle | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
    AutoCreateHook hook(this);
    if (!hook.armed())
        return FALSE;
    // Created with zero size; the frame's layout gives the bar its place and size.
    return CreateEx(0, className, nullptr, windowStyle, 0, 0, 0, 0, parent->m_hWnd,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

HWND CControlBar::GetOwnerWindow() const
{
    return ::GetParent(m_hWnd);
}

CWnd* CControlBar::GetParentFrame() const
{
    // Walks up through child windows until the first top-level ancestor.
    for (HWND hwnd = m_hWnd ? ::GetParent(m_hWnd) : nullptr; hwnd; hwnd = ::GetParent(hwnd))
        if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
            return CWnd::FromHandle(hwnd);
    return nullptr;
}

void CControlBar::RecalcParentLayout() const
{
    if (CWnd* frame = GetParentFrame())
        frame->SendMessage(WM_RECALCPARENT);
}

SIZE CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void CControlBar::DrawGripper(HDC dc, const RECT& rect) const
{
    if (!(m_dwStyle & CBRS_GRIPPER))
        return;
    // A 3-pixel-wide strip inset by 2: rect {0,0,100,24} gives grip {2,2,5,22}.
    RECT grip{rect.left + 2, rect.top + 2, rect.left + 5, rect.bottom - 2};
    DrawEdge(dc, &grip, BDR_RAISEDINNER, BF_RECT);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // What a band's bar or a menu tracked by the bar sends goes on to the owner when
    // the bar does not handle it; the frame routes commands further.
    if (message == WM_COMMAND || message == WM_NOTIFY) {
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        const HWND owner = GetOwnerWindow();
        // With no parent the message is answered 0.
        return owner ? ::SendMessageW(owner, message, wParam, lParam) : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // Hidden bars and bars aligned neither top nor bottom take no space.
    if (!layout || !(GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE))
        return 0;
    const bool bottom = (m_dwStyle & CBRS_ALIGN_BOTTOM) != 0;
    if (!bottom && !(m_dwStyle & CBRS_ALIGN_TOP))
        return 0;
    RECT& free = layout->rect;
    const SIZE size = CalcFixedLayout(layout->bStretch, TRUE);
    const int freeWidth = std::max(0L, free.right - free.left);
    // Example: free {0,0,800,600}, size {300,28}, no stretch: width 300, height 28; a top bar is
    // placed at {0,0,300,28} and free.top becomes 28.
    const int width = layout->bStretch ? freeWidth : std::min<int>(size.cx, freeWidth);
    // Clamped at 0 so an inverted free rect never yields a negative height.
    const int height = std::max(0, std::min<int>(size.cy, free.bottom - free.top));
    // A bottom bar sits against free.bottom: with free.bottom 600 and height 28 it starts at 572.
    RECT place{free.left, bottom ? free.bottom - height : free.top, free.left + width, 0};
    place.bottom = place.top + height;
    if (bottom)
        free.bottom -= height;
    else
        free.top += height;
    layout->sizeTotal.cy += height;
    layout->sizeTotal.cx = std::max<LONG>(layout->sizeTotal.cx, width);
    // Without a deferral handle the bar is only measured: the free rect and totals change, the
    // window does not move.
    if (layout->hDWP)
        layout->hDWP = DeferWindowPos(layout->hDWP, m_hWnd, nullptr, place.left, place.top, width, height,
                                      SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // wParam carries disableIfNoHandler for the bar's items.
    if (GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE)
        if (CWnd* frame = GetParentFrame())
            OnUpdateCmdUI(frame, static_cast<BOOL>(wParam));
    return 0;
}
