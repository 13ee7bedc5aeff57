// CReBar: a rebar control as a frame's bar; its bands hold other bars. When the rebar's
// height changes, the frame lays out again.
#pragma once
#include "ControlBar.h"

#include <commctrl.h>

class CReBar : public CControlBar {
    DECLARE_DYNAMIC(CReBar)
public:
    BOOL Create(CWnd* parent, DWORD controlStyle = RBS_BANDBORDERS,
                DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT id = AFX_IDW_REBAR);

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The bars of the bands update themselves: they receive the idle message too.
    void OnUpdateCmdUI(CCmdTarget*, BOOL) override {}

protected:
    void OnHeightChange(NMHDR*, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
