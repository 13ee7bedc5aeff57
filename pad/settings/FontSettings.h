// FontSettings: one of the two fonts of the settings (source and translation), as the
// settings store reads it and the settings sheet edits it.
#pragma once
#include <windows.h>

#include "CString.h"

struct FontSettings {
    CString faceName;
    int pointSize = 12;
    bool bold = false;
    bool italic = false;
    COLORREF color = 0;
};
