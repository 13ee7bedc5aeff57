#include "ReBar.h"

IMPLEMENT_DYNAMIC(CReBar, CControlBar)

BEGIN_MESSAGE_MAP(CReBar, CControlBar)
    ON_NOTIFY_REFLECT(RBN_HEIGHTCHANGE, OnHeightChange)
END_MESSAGE_MAP()

BOOL CReBar::Create(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    if (!CreateControl(REBARCLASSNAMEW, style, controlStyle, parent, id))
        return FALSE;
    REBARINFO info{};
    info.cbSize = sizeof(info);
    SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    return TRUE;
}

SIZE CReBar::CalcFixedLayout(BOOL, BOOL)
{
    RECT window{}, client{};
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    const int frame = (window.bottom - window.top) - (client.bottom - client.top);
    const int bands = static_cast<int>(SendMessage(RB_GETBARHEIGHT));
    return {window.right - window.left, bands + frame};
}

void CReBar::OnHeightChange(NMHDR*, LRESULT* result)
{
    *result = 0;
    RecalcParentLayout();
}
