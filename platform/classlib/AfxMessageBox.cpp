/*
 * Shows the application's message box: the text overload fills MSGBOXPARAMSW with the safe owner
 * window, resource handle, app-title caption and help context. The string-id overload loads the
 * text and forwards it.
 */
#include "AfxMessageBox.h"

#include "CString.h"
#include "WinApp.h"
#include "Wnd.h"

int AfxMessageBox(LPCWSTR text, UINT type, UINT helpId)
{
    MSGBOXPARAMSW params{};
    params.cbSize = sizeof(params);
    params.hwndOwner = CWnd::GetSafeOwner(nullptr);
    params.hInstance = AfxGetResourceHandle();
    params.lpszText = text ? text : L"";
    const LPCWSTR title = AfxGetAppName();
    // An empty application name passes a null caption, so the system's default caption is used.
    params.lpszCaption = *title ? title : nullptr;
    params.dwStyle = type;
    params.dwContextHelpId = helpId;
    return MessageBoxIndirectW(&params);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(promptId);
    // The default of -1 means the prompt's own string id becomes the help context.
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}
