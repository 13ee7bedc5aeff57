// HotKeyField: the details page's hot-key control, watching for a combination that
// another program holds. The system hands the press of such a key to that program as
// its hot key, so the control sees the key only go up and ends empty. The field then
// takes back the key it held and, once the chord is let go, posts
// kHotKeyTakenMessage to its parent with the taken combination (HOTKEYF_ flags in the
// high word, the virtual key in the low word) as lParam.
#pragma once
#include "classlib.h"

#include <bitset>

inline constexpr UINT kHotKeyTakenMessage = WM_APP + 0x52;

class HotKeyField : public CWnd {
public:
    HotKeyField() = default;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void KeyDown(UINT key);
    void KeyUp(UINT key, LPARAM lParam);
    WORD Shown() const;

    WORD m_beforeChord = 0;         // what the field held when the keys of this chord began
    UINT m_chordModifiers = 0;      // HOTKEYF_ flags pressed in this chord
    DWORD m_chordLetGo = 0;         // message time at which its last modifier went up
    UINT m_seenKey = 0;             // the chord's key, when the field saw it go down
    DWORD m_taken = 0;              // a taken combination, told once its chord is let go
    std::bitset<256> m_downBefore;  // keys down when the field took the focus
};
