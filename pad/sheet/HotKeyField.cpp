#include "HotKeyField.h"

#include "HotKey.h"

#include <commctrl.h>

namespace {

// How long after its modifiers the key of a chord may be let go.
constexpr DWORD kChordLetGoMs = 1000;

// The HOTKEYF_ flag of a modifier key, 0 for any other key.
UINT ModifierFlag(UINT key)
{
    switch (key) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        return HOTKEYF_SHIFT;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        return HOTKEYF_CONTROL;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        return HOTKEYF_ALT;
    default:
        return 0;
    }
}

bool IsWinKey(UINT key)
{
    return key == VK_LWIN || key == VK_RWIN;
}

// Whether the system refuses the combination to this thread: another program holds it
// (the pad's own key is let go while the sheet is open). A key-up without its key-down
// alone does not tell: Wine can lose the press of a key typed just as the focus arrives.
bool HeldElsewhere(UINT key, UINT hotKeyFlags)
{
    constexpr int kProbeId = 0xBFFE;
    if (!::RegisterHotKey(nullptr, kProbeId, ConvertHotKeyModifiers(hotKeyFlags), key))
        return true;
    ::UnregisterHotKey(nullptr, kProbeId);
    return false;
}

// The modifiers down as the message being handled found them.
UINT ModifiersDown()
{
    UINT flags = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        flags |= HOTKEYF_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        flags |= HOTKEYF_CONTROL;
    if (GetKeyState(VK_MENU) < 0)
        flags |= HOTKEYF_ALT;
    return flags;
}

}  // namespace

WORD HotKeyField::Shown() const
{
    return static_cast<WORD>(::SendMessageW(m_hWnd, HKM_GETHOTKEY, 0, 0));
}

void HotKeyField::KeyDown(UINT key)
{
    if (const UINT flag = ModifierFlag(key)) {
        // The first modifier of a chord: what the field holds now is what it keeps.
        if ((ModifiersDown() & ~flag) == 0 && m_seenKey == 0) {
            m_beforeChord = Shown();
            m_chordModifiers = 0;
        }
        m_chordModifiers |= flag;
    } else if (!IsWinKey(key)) {
        m_seenKey = key;
    }
}

void HotKeyField::KeyUp(UINT key, LPARAM lParam)
{
    if (ModifierFlag(key) || IsWinKey(key)) {
        if (!ModifiersDown())
            m_chordLetGo = static_cast<DWORD>(GetMessageTime());
        return;
    }
    // A key pressed before the field had the focus (Tab that led here, Enter that closed a
    // message box) goes up here as well.
    const bool downBefore = key < 256 && m_downBefore[key];
    if (key < 256)
        m_downBefore[key] = false;
    if (key != m_seenKey && !downBefore && !(GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0)) {
        // Its press never came: another program may have it as its hot key. The modifiers are
        // those still down, or those of the chord when they went up just before it; the
        // key's own press left no trace to tell more.
        UINT modifiers = ModifiersDown();
        if (!modifiers && static_cast<DWORD>(GetMessageTime()) - m_chordLetGo < kChordLetGoMs)
            modifiers = m_chordModifiers;
        if (HeldElsewhere(key, modifiers)) {
            const UINT extended = (lParam & (1 << 24)) ? HOTKEYF_EXT : 0;
            m_taken = MAKELONG(key, modifiers | extended);
            if (!modifiers)
                m_beforeChord = Shown();
        }
    }
    m_seenKey = 0;
    m_chordModifiers = ModifiersDown();
}

LRESULT HotKeyField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT key = static_cast<UINT>(wParam);
    switch (message) {
    case WM_SETFOCUS: {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        for (UINT k = 0; k < 256; ++k)
            m_downBefore[k] = (keys[k] & 0x80) != 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KeyDown(key);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        KeyUp(key, lParam);
        break;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (m_taken && (message == WM_KEYUP || message == WM_SYSKEYUP) && ModifiersDown() == 0) {
        const DWORD taken = m_taken;
        m_taken = 0;
        m_chordModifiers = 0;
        ::SendMessageW(m_hWnd, HKM_SETHOTKEY, m_beforeChord, 0);
        if (const HWND parent = ::GetParent(m_hWnd))
            ::PostMessageW(parent, kHotKeyTakenMessage, 0, static_cast<LPARAM>(taken));
    }
    return result;
}
