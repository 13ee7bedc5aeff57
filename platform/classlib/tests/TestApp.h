// The test program's application object, with hooks the run-loop tests set.
#pragma once
#include "classlib.h"

#include <functional>

constexpr UINT kAppCommand = 403;

class TestApp : public CWinApp {
public:
    std::function<BOOL(MSG*)> preTranslate;  // TRUE: consumed
    std::function<void(LONG)> idle;
    int appCommands = 0;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnIdle(LONG count) override;

private:
    void OnAppCommand() { ++appCommands; }
    DECLARE_MESSAGE_MAP()
};

TestApp& App();
