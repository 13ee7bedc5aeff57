// The menu bar's look at the frame's messages: Alt and F10, button mode, mnemonics.
#include "MenuBar.h"

namespace {
bool IsToggleKey(UINT key, bool altHeld)
{
    if (key == VK_MENU)
        return true;
    // Alt always toggles. F10 toggles only when Alt, Shift and Ctrl are all up; a negative
    // GetKeyState means the key is down.
    return key == VK_F10 && !altHeld && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0;
}

// Letter and digit keys, whose virtual-key codes are their characters; function and
// numpad keys have codes that read as lower-case letters and are no mnemonics.
bool IsMnemonicKey(UINT key)
{
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}
}  // namespace

BOOL CMenuBar::FilterFrameMessage(MSG* msg)
{
    if (!msg || !m_hWnd)
        return FALSE;
    const UINT message = msg->message;
    // A click anywhere outside the bar ends button mode. Clicks are never consumed.
    if (message >= WM_LBUTTONDOWN && message <= WM_XBUTTONDBLCLK) {
        if (msg->hwnd == m_hWnd)
            return FALSE;
        if (m_nTrackingMode != 0) {
            SetHotItem(-1);
            m_nTrackingMode = 0;
        }
        return FALSE;
    }
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_SYSKEYUP)
        return FALSE;

    const UINT key = LOWORD(msg->wParam);
    // Bit 29 of a key message's lParam is set when Alt is down.
    const bool altHeld = (msg->lParam & (1 << 29)) != 0;
    if (IsToggleKey(key, altHeld)) {
        // Both the press and the release of a toggle key are eaten. Only the release switches
        // between no mode and button mode with button 0 hot; in popup mode it does nothing.
        if (message == WM_SYSKEYUP) {
            if (m_nTrackingMode == 0)
                SetTrackingMode(1, 0);
            else if (m_nTrackingMode == 1)
                SetTrackingMode(0, -1);
        }
        return TRUE;
    }
    // Any other key release passes to the frame.
    if (message == WM_SYSKEYUP)
        return FALSE;

    if (m_nTrackingMode == 1) {
        switch (key) {
        case VK_ESCAPE:
            SetHotItem(-1);
            m_nTrackingMode = 0;
            return TRUE;
        case VK_SPACE:
        case VK_UP:
        case VK_DOWN:
            // Space, Up and Down open the hot button's popup.
            RunPopupLoop(HotItem());
            return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
            SetHotItem(GetAdjacentButton(HotItem(), key == VK_LEFT));
            return TRUE;
        default:
            break;
        }
    }
    // A mnemonic counts with Alt held, or without Alt in button mode. TB_MAPACCELERATORW gives the
    // id of the button whose text carries the letter, and that id is also the button's index.
    if ((altHeld || m_nTrackingMode == 1) && IsMnemonicKey(key)) {
        UINT id = 0;
        if (SendMessage(TB_MAPACCELERATORW, key, reinterpret_cast<LPARAM>(&id))) {
            RunPopupLoop(static_cast<int>(id));
            return TRUE;
        }
        // An unmatched letter in button mode without Alt beeps and is eaten. With Alt, the letter
        // falls through, ends the mode and reaches the frame.
        if (m_nTrackingMode == 1 && !altHeld) {
            MessageBeep(MB_OK);
            return TRUE;
        }
    }
    // Any other key ends button mode and is passed to the frame.
    if (m_nTrackingMode != 0) {
        SetHotItem(-1);
        m_nTrackingMode = 0;
    }
    return FALSE;
}
