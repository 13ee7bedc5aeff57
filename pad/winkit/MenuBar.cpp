// The menu bar's buttons, its small operations, mouse handling and the frame hook.
#include "MenuBar.h"

#include <algorithm>

// Ids 0 through 256 are claimed because button i carries command id i, its menu position;
// OnUpdateMenuButton enables only the ids that are real buttons.
BEGIN_MESSAGE_MAP(CMenuBar, CToolBar)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MENUBAR_CLEARFRAMEMENU, OnClearFrameMenu)
    ON_UPDATE_COMMAND_UI_RANGE(0, 256, OnUpdateMenuButton)
END_MESSAGE_MAP()

CMenuBar::~CMenuBar() = default;

HWND CMenuBar::FrameWindow() const
{
    CWnd* frame = GetParentFrame();
    return frame ? frame->m_hWnd : nullptr;
}

int CMenuBar::OnCreate(CREATESTRUCTW* create)
{
    if (CToolBar::OnCreate(create) == -1)
        return -1;
    // The buttons use the stock GUI font; the frame hook sends it again on a system colour change.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // The hook needs the bar before it sees any frame message; without a frame at creation it is
    // never installed.
    m_frameHook.m_pMenuBar = this;
    if (HWND frame = FrameWindow())
        m_frameHook.Subclass(frame);
    return 0;
}

BOOL CMenuBar::LoadMenuResource(UINT menuId)
{
    const HWND frame = FrameWindow();
    // The frame's own menu is removed only when the posted message reaches the bar, not during
    // this call.
    if (frame && GetMenu(frame))
        PostMessage(WM_MENUBAR_CLEARFRAMEMENU, reinterpret_cast<WPARAM>(frame));
    m_hMenu.reset();
    // Deletes every existing button, always at index 0, before any new button is added.
    for (int n = GetCount(); n > 0; --n)
        SendMessage(TB_DELETEBUTTON, 0);
    SetWindowLongW(m_hWnd, GWL_STYLE,
                   GetWindowLongW(m_hWnd, GWL_STYLE) | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TRANSPARENT);
    SetImageList(nullptr);

    HMENU menu = LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(menuId));
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        const CString text = GetMenuItemText(menu, static_cast<UINT>(position), MF_BYPOSITION);
        // An item without text gets no button, and the later buttons' indexes then differ from
        // their command ids and menu positions.
        if (text.IsEmpty())
            continue;
        TBBUTTON button{};
        button.iBitmap = -1;  // I_IMAGENONE
        // The command id is the menu position; RunPopupLoop uses the same number both as the
        // button index and for GetSubMenu.
        button.idCommand = position;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_AUTOSIZE;
        button.iString = reinterpret_cast<INT_PTR>(text.GetString());
        SendMessage(TB_INSERTBUTTONW, position, reinterpret_cast<LPARAM>(&button));
    }
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i) {
        RECT rect{};
        GetItemRect(i, &rect);
        widest = std::max<int>(widest, std::abs(rect.right - rect.left));
    }
    // Every button is sized from the widest measured button and a height of 18. For example,
    // widths of 30, 52 and 41 give buttons 52 wide.
    SetSizes({widest, 18}, {1, 1});
    RecalcParentLayout();
    // The bar returns TRUE even when LoadMenuW failed: it then has no buttons and no menu, and
    // RunPopupLoop stops at once.
    m_hMenu.reset(menu);
    return TRUE;
}

LRESULT CMenuBar::OnClearFrameMenu(WPARAM frame, LPARAM)
{
    SetMenu(reinterpret_cast<HWND>(frame), nullptr);
    return 0;
}

BOOL CMenuBar::IsButtonIndex(int index) const
{
    return index >= 0 && index < GetCount();
}

int CMenuBar::ButtonFromPoint(POINT clientPoint) const
{
    const int hit = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&clientPoint)));
    // TB_HITTEST is negative when the point is on no button. A hit outside the client rectangle
    // also counts as none, except for index 0.
    if (hit < 0)
        return -1;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (hit > 0 && !PtInRect(&client, clientPoint))
        return -1;
    return hit;
}

// Cancelling the frame's mode closes the open popup; RunPopupLoop then opens m_nNextPopup, or
// stops when it is -1.
void CMenuBar::SwitchPopup(int index)
{
    if (index == m_nCurrentPopup)
        return;
    if (HWND frame = FrameWindow())
        ::PostMessageW(frame, WM_CANCELMODE, 0, 0);
    m_nNextPopup = index;
}

int CMenuBar::HotItem() const
{
    return static_cast<int>(SendMessage(TB_GETHOTITEM));
}

void CMenuBar::SetHotItem(int index)
{
    SendMessage(TB_SETHOTITEM, index);
}

void CMenuBar::SetTrackingMode(int mode, int index)
{
    if (mode == m_nTrackingMode)
        return;
    // Leaving tracking clears the hot item. Entering mode 2 resets the popup flags the same way
    // RunPopupLoop does.
    SetHotItem(mode == 0 ? -1 : index);
    if (mode == 2) {
        m_bEscapePressed = FALSE;
        m_bSelectionInOwnPopup = TRUE;
        m_bItemWithoutSubmenu = TRUE;
        m_nCurrentPopup = index;
    }
    m_nTrackingMode = mode;
}

int CMenuBar::GetAdjacentButton(int index, BOOL previous) const
{
    // The index wraps around. With 4 buttons, the previous of 0 is 3 and the next of 3 is 0.
    if (previous)
        return index - 1 < 0 ? GetCount() - 1 : index - 1;
    return index + 1 >= GetCount() ? 0 : index + 1;
}

void CMenuBar::RecordMenuSelect(HMENU menu, UINT item)
{
    if (m_nTrackingMode == 0)
        return;
    // This records whether the selected item has no submenu, so Right moves to the next button,
    // and whether the selection is in the bar's own popup rather than a submenu, so Left moves to
    // the previous button.
    m_bItemWithoutSubmenu = GetSubMenu(menu, static_cast<int>(item)) == nullptr;
    m_bSelectionInOwnPopup = menu == m_hTrackedPopup;
}

void CMenuBar::OnLButtonDown(UINT flags, POINT point)
{
    const int index = ButtonFromPoint(point);
    if (IsButtonIndex(index))
        RunPopupLoop(index);
    else
        CToolBar::OnLButtonDown(flags, point);
}

void CMenuBar::OnMouseMove(UINT flags, POINT point)
{
    // The point is recorded only outside button mode, so in button mode a mouse that has not moved
    // since the mode began cannot take the hot item from the keyboard.
    if (m_nTrackingMode != 1) {
        m_ptLastMouse = point;
        CToolBar::OnMouseMove(flags, point);
        return;
    }
    const int index = ButtonFromPoint(point);
    if (IsButtonIndex(index) && (point.x != m_ptLastMouse.x || point.y != m_ptLastMouse.y))
        SetHotItem(index);
}

void CMenuBar::OnUpdateMenuButton(CCmdUI* cmdUI)
{
    // Ids beyond the button count are left to other handlers.
    if (IsButtonIndex(static_cast<int>(cmdUI->m_nID)))
        cmdUI->Enable(TRUE);
}

LRESULT CMenuBarFrameHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The bar sees frame messages only while it has a window; every message still goes on to the
    // frame's own procedure.
    if (m_pMenuBar && m_pMenuBar->m_hWnd) {
        if (message == WM_SYSCOLORCHANGE)
            m_pMenuBar->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                                    FALSE);
        else if (message == WM_MENUSELECT)
            m_pMenuBar->RecordMenuSelect(reinterpret_cast<HMENU>(lParam), LOWORD(wParam));
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}
