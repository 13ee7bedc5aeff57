// CToolBarEx: a tool bar with drop-down buttons that open a menu resource's first
// submenu, a masked 16-bit image list, and text labels on buttons.
//   DropDownButton   one entry of the drop-down list: command id and menu id
// The label operations are static: they work on any tool bar.
#pragma once
#include "classlib.h"

struct DropDownButton {
    DropDownButton* next = nullptr;
    int commandId = 0;
    int menuId = 0;  // 0: no menu
};

class CToolBarEx : public CToolBar {
public:
    CToolBarEx() = default;
    ~CToolBarEx() override;

    // Tool-bar resource `id`, with a masked image list of its bitmap in which
    // `maskColour` is transparent.
    bool LoadToolBarWithMask(UINT id, COLORREF maskColour);
    // Makes the button of `commandId` a drop-down that shows menu `menuId`'s first
    // submenu; with `drawArrows` the arrow is a part of its own.
    BOOL AddDropDownButton(int commandId, int menuId, bool drawArrows);
    void ShowDropDownMenu(NMHDR* notification, RECT buttonRect);
    const DropDownButton* GetDropDownList() const { return m_pDropDowns; }

    static void ShowButtonText(CToolBar& bar, bool on);
    static bool ReplaceButtonText(CToolBar& bar, int index, LPCWSTR text);
    static bool SetCommandText(CToolBar& bar, UINT commandId, LPCWSTR text);

protected:
    void OnDropDown(NMHDR* notification, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    DropDownButton* m_pDropDowns = nullptr;
};
