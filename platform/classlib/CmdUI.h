// CCmdUI: one command's user-interface element (menu item, tool-bar button, status
// pane) whose enabled, checked and text state the command's update handler sets.
//
// The menu form updates item m_nIndex of m_hMenu; bars derive their own form and
// override the three setters. DoUpdate routes CN_UPDATE_COMMAND_UI to a target.
#pragma once
#include <windows.h>

class CCmdTarget;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    UINT m_nID = 0;           // the command id
    UINT m_nIndex = 0;        // position of the item in its menu or bar
    UINT m_nIndexMax = 0;     // number of items in that menu or bar
    HMENU m_hMenu = nullptr;  // the menu of a menu item, else null
    HWND m_hOther = nullptr;  // the bar of a button or pane, else null

    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (shown as checked in a menu).
    virtual void SetCheck(int check = 1);
    virtual void SetText(LPCWSTR text);

    // Runs the update handler of `target` for m_nID. When none ran and
    // `disableIfNoHandler`, the element is disabled unless a command handler exists.
    // TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    // Updates every item of `menu` (not its submenus) through `target`; what the
    // frame runs at WM_INITMENUPOPUP.
    static void UpdateMenu(HMENU menu, CCmdTarget* target, BOOL disableIfNoHandler);

    BOOL m_bEnableChanged = FALSE;  // set by Enable: the handler said something
};
