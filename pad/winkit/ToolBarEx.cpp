/*
 * Adds drop-down buttons, a masked image list and text labels to the tool bar. Drop-down buttons
 * live in a linked list of DropDownButton entries that the bar owns and frees when it is
 * destroyed. AddDropDownButton fills that list and sets the button style. The reflected
 * TBN_DROPDOWN then goes through OnDropDown to ShowDropDownMenu, which looks up the pressed
 * command in the list. The label functions change a button by deleting it and inserting it again
 * at the same index.
 */
#include "ToolBarEx.h"

BEGIN_MESSAGE_MAP(CToolBarEx, CToolBar)
    ON_NOTIFY_REFLECT(TBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

namespace {
constexpr SIZE kImageSize{16, 15};
}  // namespace

CToolBarEx::~CToolBarEx()
{
    // Takes entries from the head until the list is empty; AddDropDownButton made each one with
    // new.
    while (DropDownButton* entry = m_pDropDowns) {
        m_pDropDowns = entry->next;
        delete entry;
    }
}

bool CToolBarEx::LoadToolBarWithMask(UINT id, COLORREF maskColour)
{
    if (!LoadToolBar(id))
        return false;
    // LoadToolBar leaves its own image list. It is destroyed and detached before the masked one
    // takes its place, so if a later step fails the bar has no images.
    auto current = reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETIMAGELIST));
    if (!current || !ImageList_Destroy(current))
        return false;
    SendMessage(TB_SETIMAGELIST, 0, 0);
    UniqueImageList list = LoadMaskedImageList(id, kImageSize, ILC_COLOR16, 0, maskColour);
    if (!list)
        return false;
    // release hands the list to the bar, and the UniqueImageList no longer frees it.
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list.release()));
    return true;
}

BOOL CToolBarEx::AddDropDownButton(int commandId, int menuId, bool drawArrows)
{
    DropDownButton* entry = m_pDropDowns;
    // A second call for the same command only changes its menu. A new command goes at the head of
    // the list.
    while (entry && entry->commandId != commandId)
        entry = entry->next;
    if (entry) {
        entry->menuId = menuId;
    } else {
        entry = new DropDownButton{m_pDropDowns, commandId, menuId};
        m_pDropDowns = entry;
    }
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE;
    // TB_GETBUTTONINFOW returns -1 when no button has the command, so only an existing button gets
    // the drop-down style; the list entry is kept either way.
    if (SendMessage(TB_GETBUTTONINFOW, commandId, reinterpret_cast<LPARAM>(&info)) >= 0) {
        info.fsStyle |= TBSTYLE_DROPDOWN;
        SendMessage(TB_SETBUTTONINFOW, commandId, reinterpret_cast<LPARAM>(&info));
    }
    if (drawArrows)
        SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    return TRUE;
}

void CToolBarEx::OnDropDown(NMHDR* notification, LRESULT* result)
{
    *result = TBDDRET_DEFAULT;
    const auto* toolbar = reinterpret_cast<NMTOOLBARW*>(notification);
    RECT rect{};
    // Made into screen coordinates, where the menu is placed.
    SendMessage(TB_GETRECT, toolbar->iItem, reinterpret_cast<LPARAM>(&rect));
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    // The button looks pushed while its menu is open.
    const LRESULT state = SendMessage(TB_GETSTATE, toolbar->iItem);
    // ShowDropDownMenu returns only after the menu has closed, so the earlier state is restored
    // right after it; a state of -1 means there is no such button and nothing is restored.
    SendMessage(TB_SETSTATE, toolbar->iItem, MAKELPARAM(TBSTATE_CHECKED | TBSTATE_ENABLED, 0));
    ShowDropDownMenu(notification, rect);
    if (state != -1)
        SendMessage(TB_SETSTATE, toolbar->iItem, MAKELPARAM(static_cast<WORD>(state), 0));
}

void CToolBarEx::ShowDropDownMenu(NMHDR* notification, RECT rect)
{
    const int command = reinterpret_cast<NMTOOLBARW*>(notification)->iItem;
    const DropDownButton* entry = m_pDropDowns;
    while (entry && entry->commandId != command)
        entry = entry->next;
    // A command that is not in the list, or one with menu 0, shows nothing.
    if (!entry || entry->menuId == 0)
        return;
    if (rect.left < 0)
        rect.left = 0;
    // The first submenu of the resource is shown; UniqueMenu frees the loaded menu on return,
    // after tracking has ended.
    const UniqueMenu menu(LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(entry->menuId)));
    HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr;
    if (!popup)
        return;
    TPMPARAMS params{};
    params.cbSize = sizeof(params);
    // With TPM_VERTICAL and the button as rcExclude, the menu opens below the button, or above it
    // if there is no room below, and never covers it.
    params.rcExclude = rect;
    CWnd* main = AfxGetMainWnd();
    // Without TPM_RETURNCMD, the chosen item is sent as WM_COMMAND to the main window, or to this
    // bar when there is no main window.
    TrackPopupMenuEx(popup, TPM_VERTICAL, rect.left, rect.bottom, main ? main->m_hWnd : m_hWnd, &params);
}

void CToolBarEx::ShowButtonText(CToolBar& bar, bool on)
{
    const LONG style = GetWindowLongW(bar.m_hWnd, GWL_STYLE);
    // TBSTYLE_LIST draws the text beside the image rather than below it.
    SetWindowLongW(bar.m_hWnd, GWL_STYLE, on ? style | TBSTYLE_LIST : style & ~TBSTYLE_LIST);
    for (int i = 0; i < bar.GetCount(); ++i) {
        TBBUTTON button{};
        // Separators and buttons with command 0 keep their style.
        if (!bar.GetButton(i, &button) || (button.fsStyle & TBSTYLE_SEP) || button.idCommand == 0)
            continue;
        if (on)
            button.fsStyle |= BTNS_AUTOSIZE;
        else
            button.fsStyle &= ~BTNS_AUTOSIZE;
        // Reinserting makes the bar apply the changed BTNS_AUTOSIZE, which fits each button to its
        // text; the count does not change, so index i stays valid.
        if (bar.SendMessage(TB_DELETEBUTTON, i))
            bar.SendMessage(TB_INSERTBUTTONW, i, reinterpret_cast<LPARAM>(&button));
    }
}

bool CToolBarEx::ReplaceButtonText(CToolBar& bar, int index, LPCWSTR text)
{
    if (index < 0)
        return false;
    TBBUTTON button{};
    if (!bar.GetButton(index, &button))
        return false;
    // Null or empty text gives iString -1, which is a button with no text.
    if (text && *text) {
        // A list of one string: the text and two terminating zeros. The bar draws a tab
        // as a box: it shows as a blank, the room a menu leaves there.
        CString list(text);
        // For example, Open\tCtrl+O is added as Open Ctrl+O.
        list.Replace(L"\t", L" ");
        list += L'\0';
        // TB_ADDSTRINGW returns the index of the new string in the bar's string pool, and the
        // button points at that index; each call adds another string.
        const LRESULT added = bar.SendMessage(TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(list.GetString()));
        button.iString = added;
    } else {
        button.iString = -1;
    }
    // False if either the delete or the insert fails.
    return bar.SendMessage(TB_DELETEBUTTON, index) &&
           bar.SendMessage(TB_INSERTBUTTONW, index, reinterpret_cast<LPARAM>(&button));
}

bool CToolBarEx::SetCommandText(CToolBar& bar, UINT commandId, LPCWSTR text)
{
    // CommandToIndex gives -1 for an unknown command, and then false is returned without touching
    // the bar.
    const int index = bar.CommandToIndex(commandId);
    return index >= 0 && ReplaceButtonText(bar, index, text);
}
