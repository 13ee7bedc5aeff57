// CWinApp::OnFilePrintSetup: the printer set-up dialog; the choice is kept for the
// application's later printing.
#include "WinApp.h"

#include "Wnd.h"

#include <commdlg.h>

void CWinApp::OnFilePrintSetup()
{
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = CWnd::GetSafeOwner(nullptr);
    dialog.hDevMode = m_hDevMode;
    dialog.hDevNames = m_hDevNames;
    dialog.Flags = PD_PRINTSETUP;
    if (!PrintDlgW(&dialog))
        return;
    // The dialog may have replaced the handles it was given.
    if (m_hDevMode && m_hDevMode != dialog.hDevMode)
        GlobalFree(m_hDevMode);
    if (m_hDevNames && m_hDevNames != dialog.hDevNames)
        GlobalFree(m_hDevNames);
    m_hDevMode = dialog.hDevMode;
    m_hDevNames = dialog.hDevNames;
}
