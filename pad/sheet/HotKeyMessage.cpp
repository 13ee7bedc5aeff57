/*
 * Turns a packed hot-key value into readable text and shows it in an exclamation box through a
 * string resource. Modifiers come first, always in the order Ctrl, Shift, Alt. The key's name
 * comes from the keyboard layout, with a hex code as the last resort.
 */
#include "HotKeyMessage.h"

#include "AfxMessageBox.h"
#include "resource.h"

#include <commctrl.h>

namespace {

CString KeyName(UINT virtualKey, bool extended)
{
    // Letters and digits are their own names on every keyboard layout.
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return CString(std::wstring(1, static_cast<wchar_t>(virtualKey)));
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    wchar_t name[64] = {};
    // GetKeyNameTextW takes a key-message lParam: the scan code goes in bits 16 to 23 and bit 24
    // is the extended flag, which tells the arrow keys apart from the numeric pad's.
    const LONG lParam = static_cast<LONG>((scanCode << 16) | (extended ? 1u << 24 : 0u));
    if (scanCode && GetKeyNameTextW(lParam, name, 64) > 0)
        return CString(name);
    CString code;
    // For example, virtual key 7 with no scan code or name reads "0x07".
    code.Format(L"0x%02X", virtualKey);
    return code;
}

}  // namespace

CString HotKeyName(DWORD value)
{
    const UINT modifiers = HIWORD(value);
    CString name;
    if (modifiers & HOTKEYF_CONTROL)
        name += L"Ctrl+";
    if (modifiers & HOTKEYF_SHIFT)
        name += L"Shift+";
    if (modifiers & HOTKEYF_ALT)
        name += L"Alt+";
    name += KeyName(LOWORD(value), (modifiers & HOTKEYF_EXT) != 0);
    return name;
}

namespace {
void ShowNamingKey(UINT textId, DWORD value)
{
    // A value without a key means none was chosen, so no box is shown.
    if (LOWORD(value) == 0)
        return;
    CString format;
    if (!format.LoadString(textId))
        return;
    CString text;
    // The resource text gets the key's name as its first insert.
    if (!text.FormatMessage(format, HotKeyName(value).GetString()))
        return;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, 0);
}
}  // namespace

void ShowHotKeyRefused(DWORD value)
{
    ShowNamingKey(IDS_HOTKEY_REFUSED, value);
}

void ShowHotKeyTaken(DWORD value)
{
    ShowNamingKey(IDS_HOTKEY_TAKEN, value);
}
