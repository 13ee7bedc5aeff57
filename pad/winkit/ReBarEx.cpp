#include "ReBarEx.h"

#include "ScopeExit.h"

#include <cstddef>

namespace {
// The band record up to cxHeader: the size every comctl32 from version 6 takes.
constexpr UINT kBandInfoSize = offsetof(REBARBANDINFOW, cxHeader) + sizeof(UINT);
#if !defined(_WIN64)
static_assert(kBandInfoSize == 80);
#endif
}  // namespace

BEGIN_MESSAGE_MAP(CReBarEx, CReBar)
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

BOOL CReBarEx::AddBand(CWnd* bar, LPCWSTR text, UINT bandStyle, UINT minChildWidth, UINT minChildHeight,
                       UINT width)
{
    if (!bar || !m_hWnd)
        return FALSE;
    REBARBANDINFOW band{};
    band.cbSize = kBandInfoSize;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
    if (text) {
        band.fMask |= RBBIM_TEXT;
        band.lpText = const_cast<LPWSTR>(text);
    }
    band.fStyle = bandStyle;
    band.hwndChild = bar->m_hWnd;
    band.cxMinChild = minChildWidth;
    band.cyMinChild = minChildHeight;
    band.cx = width;
    const BOOL inserted =
        SendMessage(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)) != 0;
    RecalcParentLayout();
    return inserted;
}

void CReBarEx::OnNcPaint()
{
    DrawBorder();
}

// Instead of the control's own frame: an etched edge when the bar style asks for a
// border, then the background and the gripper in what is left of the non-client area.
void CReBarEx::DrawBorder()
{
    HDC dc = GetWindowDC(m_hWnd);
    if (!dc)
        return;
    const ScopeExit releaseDC([&] { ReleaseDC(m_hWnd, dc); });
    RECT client{}, window{};
    ::GetClientRect(m_hWnd, &client);
    ::GetWindowRect(m_hWnd, &window);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&window), 2);
    OffsetRect(&client, -window.left, -window.top);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    OffsetRect(&window, -window.left, -window.top);
    if (m_dwStyle & CBRS_BORDER_ANY) {
        DrawEdge(dc, &window, EDGE_ETCHED, BF_RECT);
        InflateRect(&window, -2, -2);
    }
    IntersectClipRect(dc, window.left, window.top, window.right, window.bottom);
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
    DrawGripper(dc, window);
}
