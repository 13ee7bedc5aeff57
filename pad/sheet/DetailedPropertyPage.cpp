#include "DetailedPropertyPage.h"

#include "HotKeyMessage.h"
#include "resource.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(DetailedPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(DetailedPropertyPage, CPropertyPage)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_BN_CLICKED(IDOK, OnIdOk)
    ON_BN_CLICKED(IDC_DETAIL_IGNORE_QUOTATION, OnIgnoreQuotationClicked)
    ON_MESSAGE(kHotKeyTakenMessage, OnHotKeyTaken)
END_MESSAGE_MAP()

DetailedPropertyPage::DetailedPropertyPage(DetailSettings* settings)
    : CPropertyPage(IDD_DETAIL_PAGE), m_settings(settings)
{
}

DetailedPropertyPage::~DetailedPropertyPage() = default;

LRESULT DetailedPropertyPage::HandleInitDialog(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CPropertyPage::HandleInitDialog(wParam, lParam);
    try {
        UpdateData(FALSE);
        // A key without Ctrl or Alt would swallow what the user types in every program:
        // the control turns a bare or Shift-only key into Ctrl with it, as the system's
        // own hot-key fields do.
        const HWND control = ::GetDlgItem(m_hWnd, IDC_DETAIL_HOTKEY);
        ::SendMessageW(control, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_CONTROL, 0));
        // The control takes the stored modifiers as its own HOTKEYF_ flags.
        CHotKeyCtrl(control).SetHotKey(LOBYTE(LOWORD(m_settings->hotKey)),
                                       LOBYTE(HIWORD(m_settings->hotKey)));
        m_hotKeyField.SubclassWindow(control);
        SetIgnoreQuotation(m_settings->ignoreQuotation);
        SetItemText(IDC_DETAIL_QUOTATION_TEXT, m_settings->quotationText);
        InitStartupCheck();
    } catch (...) {
    }
    return result;
}

void DetailedPropertyPage::SetIgnoreQuotation(bool ignore)
{
    SetCheck(IDC_DETAIL_IGNORE_QUOTATION, ignore);
    EnableItem(IDC_DETAIL_QUOTATION_LABEL, ignore);
    EnableItem(IDC_DETAIL_QUOTATION_TEXT, ignore);
}

void DetailedPropertyPage::InitStartupCheck()
{
    SetCheck(IDC_DETAIL_STARTUP, m_settings->startWithWindows);
}

void DetailedPropertyPage::OnIgnoreQuotationClicked()
{
    try {
        const bool ignore = IsChecked(IDC_DETAIL_IGNORE_QUOTATION);
        EnableItem(IDC_DETAIL_QUOTATION_LABEL, ignore);
        EnableItem(IDC_DETAIL_QUOTATION_TEXT, ignore);
    } catch (...) {
    }
}

// The field kept the key it held; the user learns why the pressed one did not take.
LRESULT DetailedPropertyPage::OnHotKeyTaken(WPARAM, LPARAM lParam)
{
    try {
        ShowHotKeyTaken(static_cast<DWORD>(lParam));
    } catch (...) {
    }
    return 0;
}

CString DetailedPropertyPage::GetQuotationText() const
{
    return GetItemText(IDC_DETAIL_QUOTATION_TEXT);
}

void DetailedPropertyPage::OnOK()
{
    try {
        const WORD reply = CHotKeyCtrl(::GetDlgItem(m_hWnd, IDC_DETAIL_HOTKEY)).GetHotKey();
        m_settings->hotKey = (static_cast<DWORD>(HIBYTE(reply)) << 16) | LOBYTE(reply);
        m_settings->ignoreQuotation = IsChecked(IDC_DETAIL_IGNORE_QUOTATION);
        m_settings->quotationText = GetQuotationText();
        m_settings->startWithWindows = IsChecked(IDC_DETAIL_STARTUP);
        EndDialog(IDOK);
    } catch (...) {
    }
}

void DetailedPropertyPage::OnIdOk()
{
    OnOK();
}
