// HotKey: the system-wide key combination of the editing view, registered under the
// global atom "Quillnote". AutoRegisterHotKey: registers a saved combination again
// when a scope ends.
#pragma once
#include <windows.h>

// Modifier flags as the hot-key control gives them (HOTKEYF_SHIFT, HOTKEYF_CONTROL,
// HOTKEYF_ALT) turned into RegisterHotKey's MOD_ flags; HOTKEYF_EXT and all other bits
// are dropped.
UINT ConvertHotKeyModifiers(UINT hotKeyControlFlags);

class HotKey {
public:
    HotKey() = default;
    virtual ~HotKey();
    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;

    // Releases what is held, then registers `virtualKey` with `modifiers` (hot-key
    // control form) for `window`. S_OK or E_FAIL; a NULL window changes nothing.
    HRESULT Register(HWND window, UINT modifiers, UINT virtualKey);
    // Unregisters the key and drops the atom reference, when one is held.
    void Unregister();

    HWND GetWindow() const { return window; }
    // Also the identifier that WM_HOTKEY carries; 0 when nothing is held.
    ATOM GetAtom() const { return atom; }
    UINT GetModifiers() const { return modifiers; }
    UINT GetVirtualKey() const { return virtualKey; }

private:
    HWND window = nullptr;
    ATOM atom = 0;
    UINT modifiers = 0;
    UINT virtualKey = 0;
};

class AutoRegisterHotKey {
public:
    AutoRegisterHotKey(HotKey* target, HWND window, UINT modifiers, UINT virtualKey)
        : target(target), window(window), modifiers(modifiers), virtualKey(virtualKey)
    {
    }
    virtual ~AutoRegisterHotKey();
    AutoRegisterHotKey(const AutoRegisterHotKey&) = delete;
    AutoRegisterHotKey& operator=(const AutoRegisterHotKey&) = delete;

private:
    HotKey* target;
    HWND window;
    UINT modifiers;
    UINT virtualKey;
};
