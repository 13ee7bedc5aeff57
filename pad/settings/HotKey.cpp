#include "HotKey.h"

#include <commctrl.h>

UINT ConvertHotKeyModifiers(UINT hotKeyControlFlags)
{
    UINT mods = 0;
    if (hotKeyControlFlags & HOTKEYF_SHIFT)
        mods |= MOD_SHIFT;
    if (hotKeyControlFlags & HOTKEYF_CONTROL)
        mods |= MOD_CONTROL;
    if (hotKeyControlFlags & HOTKEYF_ALT)
        mods |= MOD_ALT;
    return mods;
}

HotKey::~HotKey()
{
    Unregister();
}

HRESULT HotKey::Register(HWND newWindow, UINT newModifiers, UINT newVirtualKey)
{
    if (!newWindow)
        return E_FAIL;
    // Released under the window it was registered for, which may not be the new one.
    Unregister();
    window = newWindow;
    modifiers = newModifiers;
    virtualKey = newVirtualKey;
    atom = GlobalAddAtomW(L"Quillnote");
    if (!atom)
        return E_FAIL;
    // The atom stays held after a refusal, so the next call releases it.
    return RegisterHotKey(window, atom, ConvertHotKeyModifiers(modifiers), virtualKey) ? S_OK : E_FAIL;
}

void HotKey::Unregister()
{
    if (!atom)
        return;
    UnregisterHotKey(window, atom);
    GlobalDeleteAtom(atom);
    atom = 0;
}

AutoRegisterHotKey::~AutoRegisterHotKey()
{
    if (target)
        target->Register(window, modifiers, virtualKey);
}
