// The stored window placement as text: "showCmd,flags,minX,minY,left,top,right,bottom".
#pragma once
#include <windows.h>

#include "CString.h"

// Fields from the first one that does not parse on stay 0; ptMaxPosition is (0, 0).
WINDOWPLACEMENT ParseWindowPlacement(const wchar_t* text);
CString FormatWindowPlacement(const WINDOWPLACEMENT& placement);
