#include "PropertyPage.h"

#include "PropertySheet.h"
#include "WinApp.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {}

void CPropertyPage::FillPage(PROPSHEETPAGEW& page)
{
    page = {};
    page.dwSize = sizeof(page);
    page.dwFlags = PSP_DEFAULT;
    page.hInstance = AfxGetResourceHandle();
    page.pszTemplate = MAKEINTRESOURCEW(m_nIDTemplate);
    page.pfnDlgProc = PageDialogProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
}

// As with CDialog, the procedure only binds the object at WM_INITDIALOG (whose lParam
// is the sheet's copy of the page record); the subclass handles everything after.
INT_PTR CALLBACK CPropertyPage::PageDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG || FromHandlePermanent(hwnd))
        return FALSE;
    const auto* record = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    auto* page = record ? reinterpret_cast<CPropertyPage*>(record->lParam) : nullptr;
    if (!page || !page->BindSubclassed(hwnd))
        return FALSE;
    return page->Dispatch(message, wParam, lParam);
}

BOOL CPropertyPage::EndDialog(int result)
{
    if (!m_pSheet)
        return FALSE;
    m_pSheet->EndDialog(result);
    return TRUE;
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

// The sheet's notifications come from the sheet window with the page's answer as the
// message's result.
BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->hwndFrom != GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_APPLY:
        OnOK();
        if (m_pSheet)
            m_pSheet->PageApplied();
        *result = PSNRET_NOERROR;
        return TRUE;
    case PSN_RESET:
        OnCancel();
        *result = 0;
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}
