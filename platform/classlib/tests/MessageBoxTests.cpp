/*
 * Checks AfxMessageBox by reading the box it opens. A DialogWatch waits for a window with the
 * application's title, reads the box's text, owner, buttons or help id, and closes it with a
 * posted button. Only then does the blocked AfxMessageBox call return that button. Each fixture
 * test makes a plain window the application's main window, so the box's owner can be compared with
 * it. The last test makes a modal dialog the main window instead.
 */
#include "TestApp.h"
#include "TestSupport.h"
#include "UiWatch.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Boxes are found by this title, the same text AfxGetAppName returns in ObjectTests.
constexpr wchar_t kTitle[] = L"試験アプリ";
constexpr int kMessageTextId = 0xFFFF;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, L"持ち主", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        App().m_pMainWnd = &owner;
    }
    void TearDown() override { App().m_pMainWnd = nullptr; }
    CWnd owner;
};

TEST_F(MessageBoxTest, StringIdBoxHasTheTitleTheTextAndTheGivenButtons)
{
    std::wstring text;
    HWND boxOwner = nullptr;
    bool yesNo = false;
    // The callback closes the box by posting IDNO, so the AfxMessageBox call below returns IDNO.
    DialogWatch watch(kTitle, [&](HWND box) {
        text = ui_driver::GetControlText(box, kMessageTextId);
        boxOwner = GetWindow(box, GW_OWNER);
        // MB_YESNO must give Yes and No buttons and no OK button.
        yesNo = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) && !GetDlgItem(box, IDOK);
        PostMessageW(box, WM_COMMAND, IDNO, 0);
    });
    EXPECT_EQ(AfxMessageBox(IDS_PROMPT, MB_YESNO | MB_ICONQUESTION), IDNO);
    ASSERT_TRUE(watch.Finish());
    EXPECT_EQ(text, L"文字列資源の本文です。");
    // The owner is the window SetUp stored in m_pMainWnd.
    EXPECT_EQ(boxOwner, owner.m_hWnd);
    EXPECT_TRUE(yesNo);
}

TEST_F(MessageBoxTest, TextBoxHasTheTitleAndTheText)
{
    std::wstring text;
    DialogWatch watch(kTitle, [&](HWND box) {
        text = ui_driver::GetControlText(box, kMessageTextId);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(AfxMessageBox(L"直接の本文", MB_OK | MB_ICONERROR), IDOK);
    ASSERT_TRUE(watch.Finish());
    EXPECT_EQ(text, L"直接の本文");
}

TEST_F(MessageBoxTest, HelpContextIsTheStringIdUnlessGiven)
{
    // In the string-id form, a help id of (UINT)-1 gives the box the string id as its context help
    // id. Any other value, 0 included, is used as given. The text form has no string id, so it
    // always gets the given value.
    const struct {
        bool byId;
        UINT helpId;
        DWORD expected;
    } cases[] = {{true, static_cast<UINT>(-1), IDS_PROMPT},
                 {true, 0, 0},
                 {true, 55, 55},
                 {false, 0, 0},
                 {false, 66, 66}};
    for (const auto& c : cases) {
        // ~0u matches none of the expected values, so a callback that never ran cannot pass.
        DWORD boxContext = ~0u;
        DialogWatch watch(kTitle, [&](HWND box) {
            boxContext = GetWindowContextHelpId(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        if (c.byId)
            AfxMessageBox(IDS_PROMPT, MB_OK, c.helpId);
        else
            AfxMessageBox(L"本文", MB_OK, c.helpId);
        ASSERT_TRUE(watch.Finish());
        EXPECT_EQ(boxContext, c.expected) << c.byId << " " << c.helpId;
    }
}

// While a dialog runs as the main window (a dialog-based program), its boxes are
// owned by it.
class PromptDlg : public CDialog {
public:
    // IDD_EXCHANGE supplies the dialog template. Its caption is the title the test watches for
    // below.
    PromptDlg() : CDialog(IDD_EXCHANGE) {}
    int answer = 0;

private:
    LRESULT OnPrompt(WPARAM, LPARAM)
    {
        answer = AfxMessageBox(IDS_PROMPT, MB_OK | MB_ICONWARNING);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PromptDlg, CDialog)
    ON_MESSAGE(WM_APP + 1, OnPrompt)
END_MESSAGE_MAP()

TEST(AfxMessageBoxOwner, IsTheDialogThatIsTheMainWindow)
{
    PromptDlg dlg;
    // Set before DoModal so AfxMessageBox, called inside the dialog's modal loop, takes the dialog
    // as the box's owner.
    App().m_pMainWnd = &dlg;
    HWND dialog = nullptr, boxOwner = nullptr;
    DialogWatch watch(L"試験ダイアログ", [&](HWND hwnd) {
        dialog = hwnd;
        // OnPrompt then opens the box from within the dialog's own message handling.
        PostMessageW(hwnd, WM_APP + 1, 0, 0);
        if (HWND box = WaitForDialog(kTitle)) {
            boxOwner = GetWindow(box, GW_OWNER);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        // The dialog is cancelled only after the box has gone, so IDCANCEL never arrives while the
        // box is still open over it.
        testing_support::WaitUntil([] { return !WaitForDialog(kTitle, 0); });
        PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    dlg.DoModal();
    ASSERT_TRUE(watch.Finish());
    // Cleared so later tests do not find the ended dialog as the main window.
    App().m_pMainWnd = nullptr;
    EXPECT_EQ(boxOwner, dialog);
    EXPECT_EQ(dlg.answer, IDOK);
}

}  // namespace
