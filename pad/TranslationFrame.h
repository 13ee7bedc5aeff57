// TranslationFrame: what the translate commands need of the view's parent frame, the
// engine checked in its engine menu and the way its window is brought up.
#pragma once
#include <windows.h>

#include "TranslateEngine.h"

class TranslationFrame {
public:
    virtual ~TranslationFrame() = default;
    // The empty engine when none is checked.
    virtual TranslateEngine GetCurrentEngine() const = 0;
    // Shown, then the stored placement in its normal state.
    virtual HRESULT ShowFromTray() = 0;
};
