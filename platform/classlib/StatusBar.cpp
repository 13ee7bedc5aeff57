/*
 * Wraps the common status-bar control and keeps each pane's id, style, width and text in m_panes.
 * UpdateParts derives the control's parts from that list after indicators or pane info change and
 * on every resize. Text reaches the control only through ShowPane, which blanks disabled panes.
 * During OnUpdateCmdUI's idle pass, CStatusCmdUI edits a pane's style or text in place and redraws
 * it only when something changed.
 */
#include "StatusBar.h"

#include "StandardIds.h"
#include "WindowDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_MESSAGE(WM_SIZE, OnSize)
    ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
END_MESSAGE_MAP()

namespace {
constexpr int kPaneMargin = 8;
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateControl(STATUSCLASSNAMEW, style | SBARS_SIZEGRIP, 0, parent, id);
}

// Measures with the bar's font, or the default GUI font when the control has none, and restores
// the old selection; 0 when no DC is available.
int CStatusBar::TextWidth(const CString& text) const
{
    const WindowDC dc(m_hWnd);
    if (!dc)
        return 0;
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ old = SelectObject(dc.get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.GetString(), text.GetLength(), &size);
    SelectObject(dc.get(), old);
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    BOOL all = TRUE;
    m_panes.clear();
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        // The separator stretches and has no border; it loads no string here.
        if (pane.id == ID_SEPARATOR) {
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
        } else if (!pane.text.LoadString(pane.id)) {
            all = FALSE;
        }
        // The width is measured once, here, so later text changes do not widen the pane.
        pane.width = TextWidth(pane.text);
        m_panes.push_back(pane);
    }
    // Pane 0's width was measured on empty text, which does not matter because it stretches.
    if (!m_panes.empty() && m_panes[0].id == ID_SEPARATOR)
        m_panes[0].text.LoadString(AFX_IDS_IDLEMESSAGE);
    UpdateParts();
    return all;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[index].id : 0;
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount())
        return;
    id = m_panes[index].id;
    style = m_panes[index].style;
    width = m_panes[index].width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    m_panes[index].id = id;
    m_panes[index].style = style;
    m_panes[index].width = width;
    UpdateParts();
}

BOOL CStatusBar::SetPaneText(int index, LPCWSTR text)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_panes[index].text = text;
    ShowPane(index);
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[index].text : CString();
}

void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    // The control fails on a bad index; the rectangle is then emptied rather than left unset.
    if (!SendMessage(SB_GETRECT, index, reinterpret_cast<LPARAM>(rect)))
        SetRectEmpty(rect);
}

void CStatusBar::ShowPane(int index)
{
    const Pane& pane = m_panes[index];
    // Only the border bits go to the control; SBPS_DISABLED and SBPS_STRETCH are masked out.
    const UINT kind = pane.style & (SBPS_NOBORDERS | SBPS_POPOUT);
    LPCWSTR text = (pane.style & SBPS_DISABLED) ? L"" : pane.text.GetString();
    SendMessage(SB_SETTEXTW, index | kind, reinterpret_cast<LPARAM>(text));
}

void CStatusBar::UpdateParts()
{
    if (!m_hWnd || m_panes.empty())
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Each fixed pane takes its width plus kPaneMargin; each stretching pane gets whatever client
    // width is left.
    int fixed = 0;
    for (const Pane& pane : m_panes)
        if (!(pane.style & SBPS_STRETCH))
            fixed += pane.width + kPaneMargin;
    std::vector<int> rights;
    int x = 0;
    // Client width 600 with a separator and panes of 40 and 30: fixed is 48 + 38 = 86, so the
    // rights are 514, 562 and 600.
    for (const Pane& pane : m_panes) {
        const int width = (pane.style & SBPS_STRETCH) ? std::max(0, static_cast<int>(client.right) - fixed)
                                                      : pane.width + kPaneMargin;
        x += width;
        rights.push_back(x);
    }
    // -1 makes the last part reach the control's right edge.
    rights.back() = -1;
    SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
    for (int i = 0; i < GetCount(); ++i)
        ShowPane(i);
}

LRESULT CStatusBar::OnSize(WPARAM, LPARAM)
{
    // The control sizes itself first, so UpdateParts reads the new client width.
    const LRESULT result = Default();
    UpdateParts();
    return result;
}

LRESULT CStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM)
{
    // Kept so that CalcFixedLayout honours it; the control still gets the message.
    m_minHeight = static_cast<int>(wParam);
    return Default();
}

SIZE CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    TEXTMETRICW metrics{};
    if (const WindowDC dc(m_hWnd); dc) {
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
        HGDIOBJ old = SelectObject(dc.get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
        GetTextMetricsW(dc.get(), &metrics);
        SelectObject(dc.get(), old);
    }
    int borders[3] = {};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    // The font's height plus twice the vertical border plus 4, never below the minimum: font 16
    // and border 2 give 24.
    const int height = std::max<int>(m_minHeight, metrics.tmHeight + 2 * borders[1] + 4);
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    // The width stays the window's current width; only the height is computed.
    return {window.right - window.left, height};
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_hOther = m_hWnd;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // Every pane, the separator included, is offered to the update handlers by index and id.
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        state.m_nIndex = i;
        state.m_nID = m_panes[i].id;
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void CStatusCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (!m_pBar || m_nIndex >= m_nIndexMax)
        return;
    auto& pane = m_pBar->m_panes[m_nIndex];
    // Disabling only sets the library bit; ShowPane then sends empty text.
    const UINT style = on ? pane.style & ~SBPS_DISABLED : pane.style | SBPS_DISABLED;
    if (style != pane.style) {
        pane.style = style;
        m_pBar->ShowPane(static_cast<int>(m_nIndex));
    }
}

void CStatusCmdUI::SetCheck(int check)
{
    if (!m_pBar || m_nIndex >= m_nIndexMax)
        return;
    auto& pane = m_pBar->m_panes[m_nIndex];
    // A checked pane is drawn popped out.
    const UINT style = check ? pane.style | SBPS_POPOUT : pane.style & ~SBPS_POPOUT;
    if (style != pane.style) {
        pane.style = style;
        m_pBar->ShowPane(static_cast<int>(m_nIndex));
    }
}

void CStatusCmdUI::SetText(LPCWSTR text)
{
    // Comparing first keeps the same text from being resent on each idle pass.
    if (m_pBar && m_nIndex < m_nIndexMax && m_pBar->m_panes[m_nIndex].text != text)
        m_pBar->SetPaneText(static_cast<int>(m_nIndex), text);
}
