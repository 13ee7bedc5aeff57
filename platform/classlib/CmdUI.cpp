#include "CmdUI.h"

#include "CmdTarget.h"

void CCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (m_hMenu)
        EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int check)
{
    if (m_hMenu)
        CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(LPCWSTR text)
{
    if (!m_hMenu || !text)
        return;
    // Keeps the item's id, state and submenu; only the text changes.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPWSTR>(text);
    SetMenuItemInfoW(m_hMenu, m_nIndex, TRUE, &info);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target || m_nID == 0)
        return FALSE;
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    if (!handled && disableIfNoHandler && !m_bEnableChanged)
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, &kCommandProbe));
    return handled;
}

void CCmdUI::UpdateMenu(HMENU menu, CCmdTarget* target, BOOL disableIfNoHandler)
{
    const int count = GetMenuItemCount(menu);
    if (count <= 0)
        return;
    CCmdUI state;
    state.m_hMenu = menu;
    state.m_nIndexMax = static_cast<UINT>(count);
    // A handler may put items in and move the index past them (the recent-file list).
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const UINT id = GetMenuItemID(menu, static_cast<int>(state.m_nIndex));
        // Separators (0) and submenus ((UINT)-1) have no command.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        state.m_nID = id;
        state.DoUpdate(target, disableIfNoHandler);
    }
}
