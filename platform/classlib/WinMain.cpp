// The program's entry point, in a file of its own: a program that defines its own
// wWinMain does not pull this one in from the library.
#include "WinApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show)
{
    return AfxWinMain(instance, commandLine, show);
}
