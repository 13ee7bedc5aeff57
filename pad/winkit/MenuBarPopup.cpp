// The menu bar's popup loop and the message-filter hook that watches an open popup.
#include "MenuBar.h"

#include "CallbackGuard.h"

// TPMPARAMS is cbSize (4 bytes) plus the exclusion RECT (16 bytes), 20 bytes in all.
static_assert(sizeof(TPMPARAMS) == 20);

namespace {
// One popup can be open at a time: the bar that shows it and the hook that watches it.
CMenuBar* g_trackedMenuBar = nullptr;
HHOOK g_menuFilterHook = nullptr;

POINT ScreenToClientPoint(HWND window, LPARAM lParam)
{
    // The message's point is read as screen coordinates, with each half sign-extended so that
    // positions left of or above the origin stay negative.
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(window, &point);
    return point;
}
}  // namespace

LRESULT CALLBACK MenuBarMessageFilterProc(int code, WPARAM wParam, LPARAM lParam)
{
    const bool taken = GuardCallback(false, [&] {
        return code == MSGF_MENU && g_trackedMenuBar &&
               g_trackedMenuBar->OnMenuHookMessage(reinterpret_cast<MSG*>(lParam));
    });
    // A nonzero return keeps an eaten message from the menu loop; every other message goes down
    // the hook chain.
    if (taken)
        return 1;
    return CallNextHookEx(g_menuFilterHook, code, wParam, lParam);
}

void CMenuBar::RunPopupLoop(int index)
{
    const HWND frame = FrameWindow();
    // Each pass shows one popup and ends by reading m_nNextPopup, which SwitchPopup or Left and
    // Right set. Moving between popups repeats the loop instead of nesting it.
    while (index >= 0) {
        m_nNextPopup = -1;
        if (!IsButtonIndex(index) || !m_hMenu || !frame)
            break;
        SendMessage(TB_PRESSBUTTON, index, MAKELPARAM(TRUE, 0));
        UpdateWindow(m_hWnd);
        // The popup about to open selects its first item.
        ::PostMessageW(frame, WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageW(frame, WM_KEYUP, VK_DOWN, 1);
        // Each pass starts popup mode with fresh flags for this button, unless SetTrackingMode(2)
        // already set them.
        if (m_nTrackingMode != 2) {
            SetHotItem(index);
            m_bEscapePressed = FALSE;
            m_bSelectionInOwnPopup = TRUE;
            m_bItemWithoutSubmenu = TRUE;
            m_nCurrentPopup = index;
            m_nTrackingMode = 2;
        }
        g_trackedMenuBar = this;
        // The hook watches only this thread and lives for just this one popup.
        g_menuFilterHook =
            SetWindowsHookExW(WH_MSGFILTER, MenuBarMessageFilterProc, nullptr, GetCurrentThreadId());

        RECT rect{};
        SendMessage(TB_GETRECT, index, reinterpret_cast<LPARAM>(&rect));
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        // A button left of the screen origin places the popup at x 0.
        if (rect.left < 0)
            rect.left = 0;
        // The popup is the submenu at the button's index, so each button index must equal its menu
        // position.
        m_hTrackedPopup = GetSubMenu(m_hMenu.get(), index);

        OnPopupOpening(index);
        TPMPARAMS params{};
        params.cbSize = sizeof(params);
        params.rcExclude = rect;
        // TrackPopupMenuEx returns only after the popup has closed. rcExclude keeps the button
        // uncovered, and the menu's commands go to the frame.
        TrackPopupMenuEx(m_hTrackedPopup, TPM_VERTICAL, rect.left, rect.bottom, frame, &params);
        OnPopupClosed(index);

        if (g_menuFilterHook)
            UnhookWindowsHookEx(g_menuFilterHook);
        g_menuFilterHook = nullptr;
        g_trackedMenuBar = nullptr;

        SendMessage(TB_PRESSBUTTON, index, MAKELPARAM(FALSE, 0));
        UpdateWindow(m_hWnd);
        // Escape returns the bar to button mode on the same button; any other way of closing ends
        // tracking.
        const int mode = m_bEscapePressed ? 1 : 0;
        if (mode != m_nTrackingMode) {
            SetHotItem(mode == 1 ? index : -1);
            m_nTrackingMode = mode;
        }
        index = m_nNextPopup;
    }
}

BOOL CMenuBar::OnMenuHookMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_KEYDOWN:
        // Left leaves only from the bar's own popup and Right only from an item without a submenu;
        // in other cases the menu handles the key. A key taken here is always eaten.
        if ((msg->wParam == VK_LEFT && m_bSelectionInOwnPopup) ||
            (msg->wParam == VK_RIGHT && m_bItemWithoutSubmenu)) {
            const int neighbour = GetAdjacentButton(m_nCurrentPopup, msg->wParam == VK_LEFT);
            // With a single button, the neighbour is the button itself and nothing switches.
            if (neighbour != m_nCurrentPopup) {
                if (HWND frame = FrameWindow())
                    ::PostMessageW(frame, WM_CANCELMODE, 0, 0);
                m_nNextPopup = neighbour;
            }
            return TRUE;
        }
        // Escape is only noted here; the menu still handles it and closes the popup.
        if (msg->wParam == VK_ESCAPE)
            m_bEscapePressed = TRUE;
        return FALSE;
    case WM_MOUSEMOVE: {
        const POINT point = ScreenToClientPoint(m_hWnd, msg->lParam);
        // A point unchanged since the last one is ignored.
        if (point.x == m_ptLastMouse.x && point.y == m_ptLastMouse.y)
            return FALSE;
        const int index = ButtonFromPoint(point);
        // Hovering over another button closes this popup and opens that button's popup.
        if (IsButtonIndex(index) && index != m_nCurrentPopup)
            SwitchPopup(index);
        m_ptLastMouse = point;
        return FALSE;
    }
    case WM_LBUTTONDOWN:
        // A click on the open popup's own button closes it without opening another; -1 differs
        // from the current popup, so SwitchPopup does post the cancel.
        if (ButtonFromPoint(ScreenToClientPoint(m_hWnd, msg->lParam)) == m_nCurrentPopup) {
            SwitchPopup(-1);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
