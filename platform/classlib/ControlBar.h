// CControlBar: the base of a frame's bars (tool bar, rebar, status bar). A bar is a
// common control bound to its object from its first message on; it keeps the bar
// style (CBRS_*) apart from the window style, takes its strip of the frame when the
// frame lays out (WM_SIZEPARENT, Layout.h), updates its items at idle time through the
// parent frame's command routing, and passes what its control tells the parent
// (WM_COMMAND, WM_NOTIFY) on to its owner when it does not handle it itself.
#pragma once
#include "CmdUI.h"
#include "Layout.h"
#include "WinApp.h"
#include "Wnd.h"

// Bar styles: the low word of the style given at creation, plus the gripper bit.
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_ALL = 0x0040FFFF;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // The window the bar's unhandled commands and notifications go to: its parent.
    HWND GetOwnerWindow() const;
    // The nearest ancestor that is not a child window: the frame that lays the bar out
    // and whose routing answers the bar's command updates. Null when there is none.
    CWnd* GetParentFrame() const;
    // Asks the parent frame to lay out its bars again (WM_RECALCPARENT).
    void RecalcParentLayout() const;

    // The height (and width) the bar takes in a horizontal layout.
    virtual SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // Updates the bar's items through `target`, the parent frame.
    virtual void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) = 0;
    // The gripper of a bar with CBRS_GRIPPER, at the left of `rect`; nothing otherwise.
    void DrawGripper(HDC dc, const RECT& rect) const;

protected:
    // Creates the common control of `className` bound to this object before its first
    // message, so that its WM_CREATE reaches the message map. `style` holds window and
    // bar styles.
    BOOL CreateControl(LPCWSTR className, DWORD style, DWORD controlStyle, CWnd* parent, UINT id);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM);

    // The control's own handling, for derived bars that pass a message on.
    void OnLButtonDown(UINT, POINT) { Default(); }
    void OnMouseMove(UINT, POINT) { Default(); }
    void OnNcPaint() { Default(); }

    DWORD m_dwStyle = 0;

    DECLARE_MESSAGE_MAP()
};
