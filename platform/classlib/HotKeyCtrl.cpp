/*
 * Sends HKM_ messages to the viewed hot-key control; without a window, each call does nothing or
 * answers 0.
 */
#include "HotKeyCtrl.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CHotKeyCtrl, CWnd)

void CHotKeyCtrl::SetHotKey(WORD virtualKey, WORD modifiers)
{
    if (m_hWnd)
        SendMessage(HKM_SETHOTKEY, MAKEWORD(LOBYTE(virtualKey), LOBYTE(modifiers)));
}

WORD CHotKeyCtrl::GetHotKey() const
{
    return m_hWnd ? LOWORD(SendMessage(HKM_GETHOTKEY)) : 0;
}
