/*
 * Searches a menu by item text or by command, looking only at top-level items and, for commands,
 * one level of submenus below them; both return a position or title, never a handle.
 */
#include "EngineMenuSearch.h"

#include "Menu.h"

int FindMenuItemByText(HMENU menu, const wchar_t* text)
{
    const int count = GetMenuItemCount(menu);
    if (count < 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        // A null text is compared as empty, so it matches only an item whose text is empty.
        if (lstrcmpW(GetMenuItemText(menu, i, MF_BYPOSITION), text ? text : L"") == 0)
            return i;
    }
    return -1;
}

std::wstring GetSubMenuTitleOfCommand(HMENU menu, UINT id)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        if (!sub)
            continue;
        const int subCount = GetMenuItemCount(sub);
        for (int j = 0; j < subCount; ++j) {
            if (GetMenuItemID(sub, j) == id)
                return GetMenuItemText(menu, i, MF_BYPOSITION).str();
        }
    }
    return std::wstring();
}
