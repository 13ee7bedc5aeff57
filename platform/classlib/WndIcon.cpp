// What a window shows as its icon, and the minimized state in which a dialog draws it.
#include "Wnd.h"

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::IsIconic() const
{
    return m_hWnd && ::IsIconic(m_hWnd);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    if (!rect)
        return;
    if (!m_hWnd || !::GetClientRect(m_hWnd, rect))
        SetRectEmpty(rect);
}
