// The frame's message line: menu prompts while a menu is open, the idle prompt after.
#include "FrameWnd.h"

#include "StandardIds.h"
#include "StatusBar.h"

CWnd* CFrameWnd::GetMessageBar() const
{
    if (!m_hWnd)
        return nullptr;
    const HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR);
    return bar ? FromHandle(bar) : nullptr;
}

void CFrameWnd::SetMessageText(LPCWSTR text)
{
    CWnd* bar = GetMessageBar();
    if (!bar)
        return;
    if (bar->IsKindOf(RUNTIME_CLASS(CStatusBar)))
        static_cast<CStatusBar*>(bar)->SetPaneText(0, text ? text : L"");
    else
        bar->SetWindowText(text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    CString prompt;
    if (id != 0 && prompt.LoadString(id)) {
        // The rest of the string, after the line feed, is the tool tip.
        if (const int end = prompt.Find(L'\n'); end >= 0)
            prompt = prompt.Left(end);
    }
    m_nIDLastMessage = id;
    SetMessageText(prompt);
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT item = LOWORD(wParam);
    const UINT flags = HIWORD(wParam);
    // The menu closed: the idle prompt. A submenu or a separator has no prompt.
    UINT prompt = 0;
    if (flags == 0xFFFF && lParam == 0)
        prompt = AFX_IDS_IDLEMESSAGE;
    else if (!(flags & (MF_POPUP | MF_SEPARATOR)))
        prompt = item;
    // Moving within one item sends the message again: the line is only set on a change.
    if (prompt != m_nIDLastMessage)
        SetMessageText(prompt);
    return Default();
}

// Not every menu loop ends with the closing WM_MENUSELECT (a popup that was cancelled
// from outside, for one); leaving the loop shows the idle prompt all the same.
LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    if (m_nIDLastMessage != AFX_IDS_IDLEMESSAGE)
        SetMessageText(static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
    return Default();
}
