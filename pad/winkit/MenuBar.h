// The menu bar: a tool bar that shows the top-level items of a menu resource as flat
// text buttons and behaves like a window menu.
//   CMenuBar                  the bar; button i has command id i and the text of item i
//   CMenuBarFrameHook         the bar's hook on its frame (font on colour change, menu selection)
//   MenuBarMessageFilterProc  the message-filter hook while a popup is open
//   WM_MENUBAR_CLEARFRAMEMENU posted to the bar to take the frame's own menu away
//
// Modes: 0 none; 1 button mode (keyboard: Alt or F10, arrows, mnemonics without Alt);
// 2 popup mode (a popup of the bar is open; Left/Right and the mouse move between popups).
#pragma once
#include "HandleTraits.h"
#include "SubclassWnd.h"
#include "classlib.h"

constexpr UINT WM_MENUBAR_CLEARFRAMEMENU = WM_USER + 1100;

class CMenuBar;

class CMenuBarFrameHook : public CSubclassWnd {
public:
    CMenuBarFrameHook() = default;
    ~CMenuBarFrameHook() override = default;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CMenuBar* m_pMenuBar = nullptr;
};

class CMenuBar : public CToolBar {
public:
    CMenuBar() = default;
    ~CMenuBar() override;

    // Replaces the buttons by the menu's top-level items; the frame's own window menu
    // goes away. Every top-level item must have text (button index = menu position).
    BOOL LoadMenuResource(UINT menuId);

    // Offered every message of the thread's loop by the frame's PreTranslateMessage;
    // TRUE: consumed, not to be dispatched.
    virtual BOOL FilterFrameMessage(MSG* msg);
    // Shows popups, starting with button `index`, until no next popup is asked for.
    virtual void RunPopupLoop(int index);
    // Right before a popup is shown and right after it closed; for derived bars.
    virtual void OnPopupOpening(int) {}
    virtual void OnPopupClosed(int) {}
    // Each message of an open popup's menu loop; TRUE eats it.
    virtual BOOL OnMenuHookMessage(MSG* msg);

    // WM_MENUSELECT seen on the frame.
    void RecordMenuSelect(HMENU menu, UINT item);

    BOOL IsButtonIndex(int index) const;
    int ButtonFromPoint(POINT clientPoint) const;
    void SwitchPopup(int index);
    void SetTrackingMode(int mode, int index);
    int GetAdjacentButton(int index, BOOL previous) const;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    LRESULT OnClearFrameMenu(WPARAM frame, LPARAM);
    void OnUpdateMenuButton(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

    int HotItem() const;
    void SetHotItem(int index);
    HWND FrameWindow() const;

    CMenuBarFrameHook m_frameHook;
    UniqueMenu m_hMenu;
    int m_nCurrentPopup = -1;
    int m_nNextPopup = -1;
    BOOL m_bItemWithoutSubmenu = FALSE;
    BOOL m_bSelectionInOwnPopup = FALSE;
    BOOL m_bEscapePressed = FALSE;
    POINT m_ptLastMouse{};
    HMENU m_hTrackedPopup = nullptr;
    int m_nTrackingMode = 0;
};

LRESULT CALLBACK MenuBarMessageFilterProc(int code, WPARAM wParam, LPARAM lParam);
