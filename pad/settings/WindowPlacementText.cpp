#include "WindowPlacementText.h"

#include <climits>
#include <cwctype>

namespace {

// One "%d" conversion: white space, an optional sign, decimal digits. A number out of
// the int range does not match (the C scanner's result would be undefined there).
bool ScanInt(const wchar_t*& at, int& value)
{
    const wchar_t* p = at;
    while (*p && iswspace(*p))
        ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    if (*p < L'0' || *p > L'9')
        return false;
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        magnitude = magnitude * 10 + (*p - L'0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    at = p;
    return true;
}

// The record and the count of fields that matched, in order.
WINDOWPLACEMENT ParseFields(const wchar_t* text, int& matched)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    int fields[8] = {};
    const wchar_t* at = text ? text : L"";
    for (matched = 0; matched < 8; ++matched) {
        if (matched > 0) {
            if (*at != L',')
                break;
            ++at;
        }
        if (!ScanInt(at, fields[matched]))
            break;
    }
    placement.showCmd = static_cast<UINT>(fields[0]);
    placement.flags = static_cast<UINT>(fields[1]);
    placement.ptMinPosition = {fields[2], fields[3]};
    placement.rcNormalPosition = {fields[4], fields[5], fields[6], fields[7]};
    return placement;
}

}  // namespace

WINDOWPLACEMENT ParseWindowPlacement(const wchar_t* text)
{
    int matched = 0;
    return ParseFields(text, matched);
}

WINDOWPLACEMENT UsableWindowPlacement(const wchar_t* text)
{
    // A garbled value would open a stub of a window, or one nobody can see.
    int matched = 0;
    const WINDOWPLACEMENT placement = ParseFields(text, matched);
    const RECT& normal = placement.rcNormalPosition;
    const long long width = static_cast<long long>(normal.right) - normal.left;
    const long long height = static_cast<long long>(normal.bottom) - normal.top;
    if (matched == 8 && width >= kMinimumWindowWidth && height >= kMinimumWindowHeight &&
        MonitorFromRect(&normal, MONITOR_DEFAULTTONULL))
        return placement;
    return ParseFields(kDefaultWindowPlacement, matched);
}

CString FormatWindowPlacement(const WINDOWPLACEMENT& placement)
{
    CString text;
    text.Format(
        L"%d,%d,%d,%d,%d,%d,%d,%d", static_cast<int>(placement.showCmd), static_cast<int>(placement.flags),
        static_cast<int>(placement.ptMinPosition.x), static_cast<int>(placement.ptMinPosition.y),
        static_cast<int>(placement.rcNormalPosition.left), static_cast<int>(placement.rcNormalPosition.top),
        static_cast<int>(placement.rcNormalPosition.right),
        static_cast<int>(placement.rcNormalPosition.bottom));
    return text;
}
