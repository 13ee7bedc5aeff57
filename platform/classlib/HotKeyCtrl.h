// CHotKeyCtrl: the system's hot-key control (HOTKEY_CLASS), as a view of a dialog's
// existing control: it does not bind or own the window.
#pragma once
#include "Wnd.h"

class CHotKeyCtrl : public CWnd {
    DECLARE_DYNAMIC(CHotKeyCtrl)
public:
    explicit CHotKeyCtrl(HWND control = nullptr) { m_hWnd = control; }

    // `modifiers` are HOTKEYF_ flags.
    void SetHotKey(WORD virtualKey, WORD modifiers);
    // The reply of HKM_GETHOTKEY: the key in the low byte, the HOTKEYF_ flags in the
    // high byte; 0 without a control.
    WORD GetHotKey() const;
};
