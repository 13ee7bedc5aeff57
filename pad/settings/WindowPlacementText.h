// The stored window placement as text: "showCmd,flags,minX,minY,left,top,right,bottom".
#pragma once
#include <windows.h>

#include "CString.h"

// What a missing value means: shown normally, from (100, 100) to (600, 600).
inline constexpr wchar_t kDefaultWindowPlacement[] = L"1,0,-1,-1,100,100,600,600";

// The smallest normal rectangle the pad's frame is shown with: below it the frame holds
// not even its two bar rows and its status bar, so a stored rectangle that small is
// taken for garbled.
inline constexpr LONG kMinimumWindowWidth = 160;
inline constexpr LONG kMinimumWindowHeight = 120;

// Fields from the first one that does not parse on stay 0; ptMaxPosition is (0, 0).
WINDOWPLACEMENT ParseWindowPlacement(const wchar_t* text);
CString FormatWindowPlacement(const WINDOWPLACEMENT& placement);
// The placement to show the window with: the stored text parsed, or the default when
// not all eight fields parse or the normal rectangle is smaller than the minimum above
// or on no monitor.
WINDOWPLACEMENT UsableWindowPlacement(const wchar_t* text);
