// CMenu: the move-only owner of one menu handle (DestroyMenu on destruction).
#pragma once
#include <windows.h>

#include "CString.h"
#include "HandleTraits.h"

class CMenu {
public:
    CMenu() = default;
    explicit CMenu(HMENU menu) : m_hMenu(menu) {}
    CMenu(CMenu&& other) noexcept = default;
    CMenu& operator=(CMenu&& other) noexcept = default;
    virtual ~CMenu() = default;

    HMENU GetSafeHmenu() const { return m_hMenu.get(); }
    operator HMENU() const { return m_hMenu.get(); }

    BOOL CreatePopupMenu();
    // Takes ownership of `menu`; fails when a menu is already held.
    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const wchar_t* text = nullptr);
    // MF_CHECKED or MF_UNCHECKED, MF_BYCOMMAND (the default, searching submenus) or
    // MF_BYPOSITION; the previous state, or (UINT)-1 when there is no such item.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuItemCount() const;
    // The item's whole text; 0 and an empty text when there is none.
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    // The submenu at `position`, not owned; null when that item has none.
    HMENU GetSubMenu(int position) const;
    BOOL TrackPopupMenuEx(UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) const;

private:
    UniqueMenu m_hMenu;
};

// The whole text of the item of `menu`; empty when there is none.
CString GetMenuItemText(HMENU menu, UINT item, UINT flags);
