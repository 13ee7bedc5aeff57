// The application object of the editing view tests: message boxes are captioned "試験".
#include "classlib.h"

namespace {
CWinApp theApp(L"試験");
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);
}  // namespace
