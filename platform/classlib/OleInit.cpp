/*
 * One flag guards OLE set-up, so repeated AfxOleInit or AfxOleTerm calls do nothing, and the
 * shared message filter is handed out only while it is set.
 */
#include "OleInit.h"

#include <ole2.h>

namespace {
bool g_oleInitialized = false;
COleMessageFilter g_messageFilter;
}  // namespace

BOOL AfxOleInit()
{
    if (g_oleInitialized)
        return TRUE;
    if (FAILED(OleInitialize(nullptr)))
        return FALSE;
    // Set only on success, so a failed call can be retried.
    g_oleInitialized = true;
    return TRUE;
}

void AfxOleTerm()
{
    if (!g_oleInitialized)
        return;
    g_oleInitialized = false;
    OleUninitialize();
}

void AfxEnableControlContainer() {}

COleMessageFilter* AfxOleGetMessageFilter()
{
    return g_oleInitialized ? &g_messageFilter : nullptr;
}
