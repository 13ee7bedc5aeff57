// CReBarEx: the frame's rebar, with an etched border when its bar style has a border
// bit, and an operation that adds a control bar as a band.
#pragma once
#include "classlib.h"

class CReBarEx : public CReBar {
public:
    CReBarEx() = default;
    ~CReBarEx() override = default;

    // Appends `bar` as a band; TRUE when the rebar took it.
    BOOL AddBand(CWnd* bar, LPCWSTR text, UINT bandStyle, UINT minChildWidth, UINT minChildHeight,
                 UINT width);

protected:
    void OnNcPaint();
    void DrawBorder();
    DECLARE_MESSAGE_MAP()
};
