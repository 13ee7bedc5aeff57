// TranslateToolBar: the pad's tool bar (resource 135) with the engine menu. The engine
// button is a split button whose arrow opens the engine menu under the button; its
// label shows the chosen engine's display text.
#pragma once
#include "ToolBarEx.h"
#include "TranslateEngineMenu.h"

class TranslateToolBar : public CToolBarEx {
public:
    TranslateToolBar() = default;
    ~TranslateToolBar() override;

    TranslateEngine GetCurrentEngine() const { return m_engineMenu.GetCurrentEngine(); }
    TranslateEngineMenu& GetEngineMenu() { return m_engineMenu; }
    // Opens the engine menu under the engine button (the bar's third button); the
    // chosen command goes to `owner`. FALSE when nothing was shown.
    BOOL TrackEngineMenu(HWND owner);

protected:
    void OnDropDown(NMHDR* notification, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    TranslateEngineMenu m_engineMenu;
};
