#include "ReBar.h"

IMPLEMENT_DYNAMIC(CReBar, CControlBar)

namespace {
constexpr int kProbeSize = 1000;
}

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
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    // The border as the control itself would draw it at a usable size: measured on the
    // window as it is, a rebar that was laid out in a frame of no size (the pad's frame
    // is shown that way first) has no client area, and the rows would lose the border's
    // height at the bottom.
    RECT probe{0, 0, kProbeSize, kProbeSize};
    SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&probe));
    const int frame = kProbeSize - static_cast<int>(probe.bottom - probe.top);
    const int bands = static_cast<int>(SendMessage(RB_GETBARHEIGHT));
    return {window.right - window.left, bands + frame};
}

void CReBar::OnHeightChange(NMHDR*, LRESULT* result)
{
    *result = 0;
    RecalcParentLayout();
}
