// CVerbsmithApp: the tool's application object. All its work happens in InitInstance:
// the switches, the file-translation libraries beside the program, then a switch run or
// the settings dialog; it never runs a message loop.
#pragma once
#include "classlib.h"

#include <string>
#include <vector>

class ZelvorManager;

class CVerbsmithApp : public CWinApp {
public:
    CVerbsmithApp();
    ~CVerbsmithApp() override;

    BOOL InitInstance() override;

    // Sets the flags from the process's argument vector: "-reg"/"/reg" and
    // "-unreg"/"/unreg", in any case; everything else is ignored.
    void ParseSwitches();
    // Replaces `extensions` with the manager's extensions, in the manager's order.
    void CollectExtensions(const ZelvorManager& manager, std::vector<std::wstring>& extensions) const;

    BOOL m_bRegister = FALSE;
    BOOL m_bUnregister = FALSE;

    DECLARE_MESSAGE_MAP()
};
