#include "Dialog.h"

#include "WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

// The dialog manager's procedure sees only WM_INITDIALOG: there the object is bound by
// subclassing, and from then on every message reaches it through the subclass first.
INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG || FromHandlePermanent(hwnd))
        return FALSE;
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    if (!dialog || !dialog->BindSubclassed(hwnd))
        return FALSE;
    return dialog->Dispatch(message, wParam, lParam);
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    const HWND owner = GetSafeOwner(m_pParentWnd);
    m_inModalLoop = true;
    const INT_PTR result = DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDTemplate), owner,
                                           DialogProc, reinterpret_cast<LPARAM>(this));
    m_inModalLoop = false;
    return result;
}

BOOL CDialog::EndDialog(int result)
{
    return m_hWnd && ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.Failed();
}

void CDialog::DoDataExchange(CDataExchange*) {}

// A dialog opens centred on its owner, unless its OnInitDialog placed it (pages are
// children of their sheet and stay where the sheet puts them).
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    RECT before{}, after{};
    GetWindowRect(m_hWnd, &before);
    const BOOL result = OnInitDialog();
    if (m_hWnd && !(GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD) && GetWindowRect(m_hWnd, &after) &&
        after.left == before.left && after.top == before.top)
        CenterWindow();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
