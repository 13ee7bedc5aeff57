// The application object gives the message boxes their caption, string 57344.
#include "WinApp.h"

namespace {

CWinApp theApp;
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

}  // namespace
