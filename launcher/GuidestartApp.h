// CGuidestartApp: the launcher's application object. All of its work is one pass of
// InitInstance; the program never runs a message loop.
#pragma once
#include "classlib.h"

class CGuidestartApp : public CWinApp {
public:
    CGuidestartApp();
    ~CGuidestartApp() override;

    // Runs the launcher and answers FALSE, so the process ends with exit code 0.
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
