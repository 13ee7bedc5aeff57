// OLE set-up of an application: AfxOleInit, AfxOleTerm, AfxEnableControlContainer,
// and COleMessageFilter with the switches of the busy and not-responding dialogs.
#pragma once
#include <windows.h>

// Initialises OLE on this thread; FALSE when it could not be. The entry point
// uninitialises it again after the application has ended (AfxOleTerm).
BOOL AfxOleInit();
void AfxOleTerm();

// The library hosts no ActiveX controls: there is no container to switch on, and
// windows simply contain no such controls.
void AfxEnableControlContainer();

// The application's switches for OLE's server-busy and not-responding dialogs. The
// library registers no message filter with OLE, so the dialogs never appear and the
// switches change nothing.
class COleMessageFilter {
public:
    COleMessageFilter() = default;
    virtual ~COleMessageFilter() = default;
    COleMessageFilter(const COleMessageFilter&) = delete;
    COleMessageFilter& operator=(const COleMessageFilter&) = delete;

    void EnableBusyDialog(BOOL = TRUE) {}
    void EnableNotRespondingDialog(BOOL = TRUE) {}
};

// Null until AfxOleInit succeeded.
COleMessageFilter* AfxOleGetMessageFilter();
