// Start-up until the application object lands on the class library: one pass of
// the launcher, then end with exit code 0.
#include <windows.h>

#include "LauncherFlow.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    RunLauncher();
    return 0;
}
