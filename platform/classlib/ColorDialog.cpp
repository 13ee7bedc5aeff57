#include "ColorDialog.h"

#include "Wnd.h"

namespace {
// The user's custom colours, kept for the process as the dialog expects.
COLORREF g_customColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};

// The system's dialog opens where it likes; the library's dialogs open centred on their
// owner, and so does this one.
UINT_PTR CALLBACK CentreOnOwner(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return 0;
    CWnd::CenterWindow(dialog, nullptr);
    return TRUE;  // the dialog's own first control takes the focus
}
}  // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_pParentWnd(parent)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = g_customColors;
    m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = CWnd::GetSafeOwner(m_pParentWnd);
    // A hook of the caller's own places the dialog itself.
    const bool centred = !(m_cc.Flags & CC_ENABLEHOOK);
    if (centred) {
        m_cc.Flags |= CC_ENABLEHOOK;
        m_cc.lpfnHook = CentreOnOwner;
    }
    const BOOL chosen = ChooseColorW(&m_cc);
    if (centred) {
        m_cc.Flags &= ~CC_ENABLEHOOK;
        m_cc.lpfnHook = nullptr;
    }
    return chosen ? IDOK : IDCANCEL;
}
