// CToolBar: a tool-bar control as a frame's bar. Buttons come from a tool-bar
// resource (custom type RT_TOOLBAR: version 1, image width, image height, count, then
// one command id per button, 0 for a separator; all 16-bit) and the bitmap of the same
// id, whose light grey is drawn transparent. The bar owns the image list set on its
// control. CToolCmdUI: a button as a command-update element.
#pragma once
#include "CString.h"
#include "ControlBar.h"
#include "HandleTraits.h"

#include <commctrl.h>

constexpr WORD RT_TOOLBAR_TYPE = 241;

// The bitmap resource `bitmapId` of the program cut into images of `imageSize`, with
// `maskColour` drawn transparent; empty when the list or the bitmap cannot be made.
UniqueImageList LoadMaskedImageList(UINT bitmapId, SIZE imageSize, UINT colourFlags, int initialCount,
                                    COLORREF maskColour);

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;
    ~CToolBar() override;

    // `style` holds window and bar styles; `borders` is accepted for the callers'
    // sake, the control keeps its own margins.
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, RECT borders = {},
                  UINT id = AFX_IDW_TOOLBAR);
    // Buttons, sizes and images of tool-bar resource `id`; nothing changes when the
    // resource or its bitmap is missing or malformed.
    BOOL LoadToolBar(UINT id);
    // One button per id (0: a separator), images numbered in order.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);

    int GetCount() const;
    // The index of the button with command `id`, or -1.
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const;
    BOOL GetButton(int index, TBBUTTON* button) const;
    CString GetButtonText(int index) const;

    // Replaces the control's image list, destroying the one it had.
    void SetImageList(HIMAGELIST list);

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetText(LPCWSTR) override {}

private:
    void ChangeState(BYTE clear, BYTE set);
};
