// FontSettings, DetailSettings: what the settings sheet's pages edit, filled from the
// registry before the sheet runs and written back after its OK.
#pragma once
#include <windows.h>

#include "CString.h"
#include "FontSettings.h"

struct DetailSettings {
    // Hot-key control modifier flags in the high word, virtual key in the low word.
    DWORD hotKey = 0;
    bool ignoreQuotation = true;
    CString quotationText;
    bool startWithWindows = false;
};
