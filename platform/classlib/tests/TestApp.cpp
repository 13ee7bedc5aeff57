#include "TestApp.h"

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(kAppCommand, OnAppCommand)
END_MESSAGE_MAP()

BOOL TestApp::PreTranslateMessage(MSG* msg)
{
    if (preTranslate && preTranslate(msg))
        return TRUE;
    return CWinApp::PreTranslateMessage(msg);
}

BOOL TestApp::OnIdle(LONG count)
{
    CWinApp::OnIdle(count);
    if (idle)
        idle(count);
    return FALSE;
}

namespace {
TestApp theApp;
// What the entry point does for a program: handles and the title from string 57344.
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);
}  // namespace

TestApp& App()
{
    return theApp;
}
