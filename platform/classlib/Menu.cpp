/*
 * CMenu's members pass the held handle to the matching Win32 menu call. Attach, Detach and
 * DestroyMenu move ownership in and out of m_hMenu. GetMenuItemText reads an item's whole string
 * in two GetMenuItemInfoW calls.
 */
#include "Menu.h"

#include <vector>

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::Attach(HMENU menu)
{
    // Refuses a null handle, and a second handle while one is held; the held one stays untouched.
    if (!menu || m_hMenu)
        return FALSE;
    m_hMenu.reset(menu);
    return TRUE;
}

HMENU CMenu::Detach()
{
    return m_hMenu.release();
}

BOOL CMenu::DestroyMenu()
{
    // Detaching first empties m_hMenu even when ::DestroyMenu fails; with nothing held it answers
    // FALSE.
    HMENU menu = Detach();
    return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const wchar_t* text)
{
    return ::AppendMenuW(m_hMenu.get(), flags, idOrPopup, text);
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    return static_cast<UINT>(::CheckMenuItem(m_hMenu.get(), item, check));
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    return ::GetMenuState(m_hMenu.get(), item, flags);
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu.get());
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    text = GetMenuItemText(m_hMenu.get(), item, flags);
    return text.GetLength();
}

HMENU CMenu::GetSubMenu(int position) const
{
    return ::GetSubMenu(m_hMenu.get(), position);
}

BOOL CMenu::TrackPopupMenuEx(UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) const
{
    return ::TrackPopupMenuEx(m_hMenu.get(), flags, x, y, owner, params);
}

CString GetMenuItemText(HMENU menu, UINT item, UINT flags)
{
    // Asked for its length first, so that no text is cut.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    const BOOL byPosition = (flags & MF_BYPOSITION) != 0;
    if (!menu || !GetMenuItemInfoW(menu, item, byPosition, &info) || info.cch == 0)
        return CString();
    // The first call reports cch without the terminator, so one slot is added: "Open" gives cch 4,
    // a 5-element buffer, and cch 5 for the second call.
    std::vector<wchar_t> text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    if (!GetMenuItemInfoW(menu, item, byPosition, &info))
        return CString();
    return CString(text.data());
}
