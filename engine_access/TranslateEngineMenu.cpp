/*
 * Builds the engine pop-up menu from the catalogue and tracks the chosen engine through check
 * marks. Load fills the catalogue and then calls Build. Build gives each entry, in map order, one
 * command id counting up from kFirstEngineCommand, and places it under a submenu titled with its
 * group. CheckEngine sets the single checked command. GetCurrentEngine and SelectEngine map
 * between commands and catalogue entries by comparing the submenu title and item text with the
 * group and item parts of each display text.
 */
#include "TranslateEngineMenu.h"

#include "EngineMenuSearch.h"

namespace {

// The item text of command `id` and the title of its submenu.
void ItemOfCommand(HMENU menu, UINT id, std::wstring& title, std::wstring& text)
{
    title = GetSubMenuTitleOfCommand(menu, id);
    text = GetMenuItemText(menu, id, MF_BYCOMMAND).str();
}

}  // namespace

HRESULT TranslateEngineMenu::Load()
{
    HRESULT hr = LoadEngines();
    if (FAILED(hr))
        return hr;
    hr = Build();
    return FAILED(hr) ? hr : S_OK;
}

HRESULT TranslateEngineMenu::Build()
{
    // The old menu is destroyed so that a rebuild does not append to stale items.
    DestroyMenu();
    if (!CreatePopupMenu())
        return E_FAIL;

    UINT id = kFirstEngineCommand;
    for (const auto& [displayText, engine] : m_catalogue) {
        // For example, the third entry always gets kFirstEngineCommand + 2, even when the second
        // entry was left out.
        const UINT command = id++;  // used up whatever becomes of the entry
        const std::wstring group = GetEngineGroupName(displayText);
        // A display text without " - " has no group and gets no menu item.
        if (group.empty())
            continue;
        const std::wstring item = GetEngineItemName(displayText);
        // If a top-level item with this group title already exists, the item goes into that
        // submenu instead of a new one.
        const int position = FindMenuItemByText(GetSafeHmenu(), group.c_str());
        if (position < 0) {
            CMenu popup;
            if (!popup.CreatePopupMenu() || item.empty())
                continue;
            if (!popup.AppendMenu(MF_STRING, command, item.c_str()))
                continue;
            if (!AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.GetSafeHmenu()), group.c_str()))
                continue;
            popup.Detach();  // the menu owns it now
        } else {
            HMENU sub = GetSubMenu(position);
            if (sub && !item.empty())
                ::AppendMenuW(sub, MF_STRING, command, item.c_str());
        }
    }
    return S_OK;
}

void TranslateEngineMenu::CheckEngine(UINT id)
{
    // Passing an id outside the range clears every check mark in it.
    for (UINT command = kFirstEngineCommand; command <= kLastEngineCommand; ++command)
        CheckMenuItem(command, MF_BYCOMMAND | (command == id ? MF_CHECKED : MF_UNCHECKED));
}

int TranslateEngineMenu::GetCheckedEngineId() const
{
    for (UINT command = kFirstEngineCommand; command <= kLastEngineCommand; ++command) {
        const UINT state = GetMenuState(command, MF_BYCOMMAND);
        // GetMenuState returns -1 for a missing command; the search stops there, so only the
        // unbroken run of ids from kFirstEngineCommand is examined.
        if (state == static_cast<UINT>(-1))
            return -1;
        if (state & MF_CHECKED)
            return static_cast<int>(command);
    }
    return -1;
}

TranslateEngine TranslateEngineMenu::GetCurrentEngine() const
{
    const int id = GetCheckedEngineId();
    std::wstring title, text;
    // When nothing is checked, title and text stay empty, and only an entry whose group and item
    // are both empty would match.
    if (id != -1)
        ItemOfCommand(GetSafeHmenu(), static_cast<UINT>(id), title, text);
    for (const auto& [displayText, engine] : m_catalogue) {
        // Entries are matched by group and item rather than key; the first match in map order
        // wins.
        if (lstrcmpW(GetEngineGroupName(displayText).c_str(), title.c_str()) == 0 &&
            lstrcmpW(GetEngineItemName(displayText).c_str(), text.c_str()) == 0)
            return engine;
    }
    return TranslateEngine();
}

HRESULT TranslateEngineMenu::SelectEngine(const wchar_t* key)
{
    const TranslateEngine* found = nullptr;
    for (const auto& entry : m_catalogue) {
        // A null key is compared as the empty string.
        if (lstrcmpW(entry.second.GetKey().c_str(), key ? key : L"") == 0) {
            found = &entry.second;
            break;
        }
    }
    if (!found)
        return E_FAIL;
    const std::wstring group = GetEngineGroupName(found->GetDisplayText());
    const std::wstring item = GetEngineItemName(found->GetDisplayText());
    if (group.empty() || item.empty())
        return E_FAIL;
    // The command is found by reading the menu's texts, not computed from the entry's position in
    // the catalogue.
    for (UINT command = kFirstEngineCommand; command <= kLastEngineCommand; ++command) {
        std::wstring title, text;
        ItemOfCommand(GetSafeHmenu(), command, title, text);
        if (lstrcmpW(title.c_str(), group.c_str()) == 0 && lstrcmpW(text.c_str(), item.c_str()) == 0) {
            CheckEngine(command);
            return S_OK;
        }
    }
    return E_FAIL;
}
