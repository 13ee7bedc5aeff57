// TranslationFrame: what the view's translate and engine commands need of its parent
// frame: the engine checked in its engine menu, the translation tool bar that holds
// that menu, and the way its window is brought up.
#pragma once
#include <windows.h>

#include "TranslateEngine.h"

class TranslateToolBar;

class TranslationFrame {
public:
    virtual ~TranslationFrame() = default;
    // The empty engine when none is checked.
    virtual TranslateEngine GetCurrentEngine() const = 0;
    // Shown, then the stored placement in its normal state.
    virtual HRESULT ShowFromTray() = 0;
    virtual TranslateToolBar& GetTranslateToolBar() = 0;
};
