/*
 * Keeps a fixed number of file names, most recent first, with empty strings in unused slots. Add
 * and Remove keep that length, ReadList and WriteList map slot i to profile value
 * entryFormat(i+1), and UpdateMenu turns filled slots into menu items with command ids counted
 * from m_firstId.
 */
#include "RecentFileList.h"

#include "CmdUI.h"
#include "Menu.h"
#include "WinApp.h"

#include <vector>

CRecentFileList::CRecentFileList(UINT firstId, LPCWSTR section, LPCWSTR entryFormat, int size)
    : m_firstId(firstId), m_section(section), m_entryFormat(entryFormat), m_names(size > 0 ? size : 0)
{
}

namespace {
CString FullPathOf(LPCWSTR path)
{
    // Asks for the needed size first; on any failure the path comes back as given.
    const DWORD needed = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::vector<wchar_t> buffer(needed + 1);
    const DWORD length = GetFullPathNameW(path, needed + 1, buffer.data(), nullptr);
    return length == 0 || length > needed ? CString(path) : CString(buffer.data(), static_cast<int>(length));
}
}  // namespace

void CRecentFileList::Add(LPCWSTR path)
{
    if (!path || !*path || m_names.empty())
        return;
    const CString full = FullPathOf(path);
    size_t at = 0;
    // Stops at a matching name or at the last slot, so a new name overwrites the oldest. With size
    // 4, a match at 2 shifts slots 0 and 1 down; no match shifts 0 to 2 into 1 to 3, dropping slot
    // 3.
    while (at + 1 < m_names.size() && full.CompareNoCase(m_names[at]) != 0)
        ++at;
    for (; at > 0; --at)
        m_names[at] = m_names[at - 1];
    m_names[0] = full;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_names.erase(m_names.begin() + index);
    // An empty slot goes at the end so the size stays fixed.
    m_names.emplace_back();
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < GetSize(); ++i) {
        CString entry;
        entry.Format(m_entryFormat, i + 1);
        m_names[i] = app ? app->GetProfileString(m_section, entry, L"") : CString();
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Entries that are gone must not come back at the next start.
    for (int i = 0; i < GetSize(); ++i) {
        CString entry;
        entry.Format(m_entryFormat, i + 1);
        app->WriteProfileString(m_section, entry, m_names[i].IsEmpty() ? nullptr : m_names[i].GetString());
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI)
{
    if (!cmdUI || !cmdUI->m_hMenu)
        return;
    const HMENU menu = cmdUI->m_hMenu;
    // The item found there at the first update becomes the placeholder for an empty list.
    if (m_emptyText.IsEmpty())
        m_emptyText = GetMenuItemText(menu, cmdUI->m_nIndex, MF_BYPOSITION);
    for (int i = 0; i < GetSize(); ++i)
        DeleteMenu(menu, m_firstId + i, MF_BYCOMMAND);

    int shown = 0;
    for (int i = 0; i < GetSize(); ++i) {
        // Names after the first empty slot are not shown.
        if (m_names[i].IsEmpty())
            break;
        CString text;
        text.Format(L"&%d %s", i + 1, m_names[i].GetString());
        InsertMenuW(menu, cmdUI->m_nIndex + shown, MF_BYPOSITION | MF_STRING, m_firstId + i, text);
        ++shown;
    }
    if (shown == 0) {
        InsertMenuW(menu, cmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_firstId, m_emptyText);
        shown = 1;
    }
    // The menu's update goes on after the entries just made.
    cmdUI->m_nIndex += shown - 1;
    // Items were added or removed, so the update's end follows the menu's new count.
    cmdUI->m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    cmdUI->m_bEnableChanged = TRUE;
}
