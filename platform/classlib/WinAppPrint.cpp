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
    dialog.hDevMode = m_hDevMode.get();
    dialog.hDevNames = m_hDevNames.get();
    dialog.Flags = PD_PRINTSETUP;
    if (!PrintDlgW(&dialog))
        return;
    // The dialog may have replaced the handles it was given.
    if (dialog.hDevMode != m_hDevMode.get())
        m_hDevMode.reset(dialog.hDevMode);
    if (dialog.hDevNames != m_hDevNames.get())
        m_hDevNames.reset(dialog.hDevNames);
}
