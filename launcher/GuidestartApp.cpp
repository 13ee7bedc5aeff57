#include "GuidestartApp.h"

#include "LauncherFlow.h"

BEGIN_MESSAGE_MAP(CGuidestartApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// No application name: the base class takes the title from the resources.
CGuidestartApp::CGuidestartApp() : CWinApp(nullptr) {}

CGuidestartApp::~CGuidestartApp() = default;

BOOL CGuidestartApp::InitInstance()
{
    // The base class's start-up (common controls, registry key) is not wanted: the
    // launcher shows only message boxes and writes nothing.
    RunLauncher();
    return FALSE;
}

// The one application object.
CGuidestartApp theApp;
