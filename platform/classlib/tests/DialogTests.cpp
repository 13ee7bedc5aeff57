/*
 * Tests modal CDialog: DDX_Control binding a CWnd subclass to a template control, the load
 * exchange at opening and the save exchange on OK, cancelling, a failing exchange that keeps the
 * dialog open, a missing template, and a dialog that is the main window. Each test drives the
 * running dialog from a DialogWatch callback keyed on its caption, then checks what DoModal
 * returned and what the exchanges left behind.
 */
#include "TestApp.h"
#include "UiWatch.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT kPing = WM_APP + 1;
constexpr wchar_t kCaption[] = L"試験ダイアログ";

// Counts PreSubclassWindow calls and answers kPing with 77, so a test can tell that the edit was
// hooked to this object exactly once.
class ValueEdit : public CWnd {
public:
    int presubclassed = 0;

protected:
    void PreSubclassWindow() override { ++presubclassed; }
    LRESULT OnPing(WPARAM, LPARAM) { return 77; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ValueEdit, CWnd)
    ON_MESSAGE(kPing, OnPing)
END_MESSAGE_MAP()

class ExchangeDlg : public CDialog {
public:
    explicit ExchangeDlg(int controlId = IDC_VALUE) : CDialog(IDD_EXCHANGE), m_controlId(controlId) {}

    ValueEdit m_edit;
    CString m_value;
    std::vector<BOOL> exchanges;  // the direction of every exchange
    bool boundAtInit = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        exchanges.push_back(pDX->m_bSaveAndValidate);
        // With control id 999, which the template lacks, DDX_Control fails the exchange and m_edit
        // stays unbound; the check below handles that case.
        DDX_Control(pDX, m_controlId, m_edit);
        if (!m_edit.m_hWnd)
            return;
        if (pDX->m_bSaveAndValidate)
            m_edit.GetWindowText(m_value);
        else
            m_edit.SetWindowText(m_value);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Shows that the load exchange in CDialog::OnInitDialog has already bound m_edit to the
        // IDC_VALUE control.
        boundAtInit = m_edit.m_hWnd && m_edit.m_hWnd == GetDlgItem(IDC_VALUE)->m_hWnd;
        return TRUE;
    }
    // Throws so the test can show that Dispatch catches the exception, after which the dialog
    // keeps running.
    void OnPress() { throw std::runtime_error("a handler that fails"); }
    DECLARE_MESSAGE_MAP()

private:
    int m_controlId;
};

BEGIN_MESSAGE_MAP(ExchangeDlg, CDialog)
    ON_BN_CLICKED(IDC_PRESS, OnPress)
END_MESSAGE_MAP()

TEST(CDialogModal, OkExchangesBothWaysThroughTheBoundControl)
{
    ExchangeDlg dlg;
    dlg.m_value = L"最初の値";
    std::wstring shown;
    LRESULT ping = 0;
    DialogWatch watch(kCaption, [&](HWND hwnd) {
        shown = ui_driver::GetControlText(hwnd, IDC_VALUE);
        // Sent straight to the control; the answer 77 can only come from ValueEdit's message map.
        ping = SendDlgItemMessageW(hwnd, IDC_VALUE, kPing, 0, 0);
        SetDlgItemTextW(hwnd, IDC_VALUE, L"新しい値");
        // A throwing handler leaves the dialog running.
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_PRESS, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_PRESS)));
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(watch.Finish());
    EXPECT_TRUE(dlg.boundAtInit);
    EXPECT_EQ(dlg.m_edit.presubclassed, 1);
    EXPECT_EQ(shown, L"最初の値");
    EXPECT_EQ(ping, 77);
    EXPECT_EQ(dlg.m_value.str(), L"新しい値");
    // FALSE is the load during OnInitDialog and TRUE is the save on OK.
    EXPECT_EQ(dlg.exchanges, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr);
}

TEST(CDialogModal, CancelEndsWithoutSaving)
{
    ExchangeDlg dlg;
    dlg.m_value = L"元";
    DialogWatch watch(kCaption, [](HWND hwnd) {
        SetDlgItemTextW(hwnd, IDC_VALUE, L"捨てる");
        PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_TRUE(watch.Finish());
    EXPECT_EQ(dlg.m_value.str(), L"元");
    EXPECT_EQ(dlg.exchanges, (std::vector<BOOL>{FALSE}));
}

TEST(CDialogModal, AMissingControlFailsTheExchangeAndOkKeepsTheDialogOpen)
{
    ExchangeDlg dlg(999);
    bool openAfterOk = false;
    DialogWatch watch(kCaption, [&](HWND hwnd) {
        // Sent rather than posted, so openAfterOk is read right after the failed save has run.
        SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
        openAfterOk = IsWindow(hwnd) && IsWindowVisible(hwnd);
        PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_TRUE(watch.Finish());
    EXPECT_TRUE(openAfterOk);
    // The save ran and failed; cancelling adds no further exchange.
    EXPECT_EQ(dlg.exchanges, (std::vector<BOOL>{FALSE, TRUE}));
}

TEST(CDialogModal, AMissingTemplateGivesMinusOne)
{
    CDialog dlg(IDD_MISSING_TEMPLATE);
    // A template that cannot be loaded makes DoModal return -1.
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST(CDialogModal, ADialogThatIsTheMainWindowDoesNotEndTheApplication)
{
    ExchangeDlg dlg;
    // On destruction AfterNcDestroy clears m_pMainWnd, but inside the modal loop it posts no
    // WM_QUIT, which the PeekMessageW check confirms.
    App().m_pMainWnd = &dlg;
    DialogWatch watch(kCaption, [](HWND hwnd) { PostMessageW(hwnd, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(watch.Finish());
    EXPECT_EQ(App().m_pMainWnd, nullptr);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
