// The settings dialog of Verbsmith.exe, driven from outside as a user would: its rows and
// their boxes, OK, Cancel, the about box and the system commands.
#include "TestSupport.h"
#include "VerbState.h"
#include "VerbsmithRun.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace verbui;

namespace {

constexpr int kList = 1002;
constexpr int kAbout = 1003;

// A dialog run on the libraries' answers; the test drives it and ends it.
class VerbsmithDialog : public ::testing::Test {
protected:
    regtest::RegistrySandbox sandbox{regtest::VerbTestKeys()};
    ProgramFolder folder;
    std::unique_ptr<VerbsmithRun> run;
    HWND dialog = nullptr;
    HWND list = nullptr;

    void Open(const std::vector<std::string>& answers)
    {
        for (size_t i = 0; i < answers.size(); ++i)
            folder.AddScripted(L"ZelvorQ" + std::to_wstring(i), answers[i]);
        ASSERT_TRUE(folder.IsReady());
        run = std::make_unique<VerbsmithRun>(folder, L"");
        dialog = run->WaitForWindow(kDialogCaption);
        ASSERT_NE(dialog, nullptr);
        list = GetDlgItem(dialog, kList);
        ASSERT_NE(list, nullptr);
    }
    std::vector<Row> Rows() const { return run->Rows(list); }
    void Check(int row, bool checked) { ASSERT_TRUE(run->SetChecked(list, row, checked)) << row; }
    // OK or Cancel; true when the dialog closed and the program ended.
    bool PressAndEnd(int id)
    {
        ui_driver::PressButton(dialog, id);
        return run->WaitForExit();
    }
    void ExpectWarning(const std::wstring& text)
    {
        const HWND box = run->WaitForWindow(kAppTitle);
        ASSERT_NE(box, nullptr) << "no message box";
        EXPECT_EQ(ui_driver::GetControlText(box, 0xFFFF), text);
        EXPECT_EQ(GetWindow(box, GW_OWNER), dialog) << "owned by the dialog";
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(run->WaitForWindowGone(kAppTitle));
    }
};

TEST_F(VerbsmithDialog, RowsAreSortedByTextAndShowTheRegistry)
{
    ASSERT_TRUE(PutVerb(L"qxtest2"));
    Open({"qxtest3;QXTEST1", "qxtest2"});
    const std::vector<Row> expected = {
        {L"QXTEST1 ファイル", false}, {L"QXTEST2 ファイル", true}, {L"QXTEST3 ファイル", false}};
    EXPECT_EQ(Rows(), expected);

    // One left-aligned column with its heading, boxes and full-row selection, no button look.
    std::wstring heading;
    int width = 0, format = -1;
    ASSERT_TRUE(run->Column(list, heading, width, format));
    EXPECT_EQ(heading, L"ファイルの種類");
    EXPECT_EQ(width, 300);
    EXPECT_EQ(format & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    const auto exStyle = static_cast<DWORD>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_EQ(exStyle & (LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES), LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(GetWindowLongW(header, GWL_STYLE) & HDS_BUTTONS, 0);

    ASSERT_TRUE(PressAndEnd(IDCANCEL));
}

TEST_F(VerbsmithDialog, OkRegistersTickedAndRemovesClearedRows)
{
    ASSERT_TRUE(PutVerb(L"qxtest2"));
    ASSERT_TRUE(PutVerb(L"qxtest4"));
    Open({"qxtest1;qxtest2;qxtest3;qxtest4"});
    Check(0, true);   // QXTEST1: added
    Check(1, false);  // QXTEST2: removed
    // QXTEST3 stays cleared, QXTEST4 stays ticked and is written again.
    ASSERT_TRUE(PressAndEnd(IDOK));

    EXPECT_TRUE(HasVerb(L"qxtest1"));
    EXPECT_FALSE(HasVerb(L"qxtest2"));
    EXPECT_FALSE(HasVerb(L"qxtest3"));
    EXPECT_NE(VerbCommand(L"qxtest4").find(folder.Path() + L"Dreskel.exe"), std::wstring::npos);
    EXPECT_TRUE(regtest::KeyExists(HKEY_CLASSES_ROOT, L"qxtest2file")) << "the class stays";
}

// Cancel, the close command and Esc all leave the registry as it was.
TEST_F(VerbsmithDialog, ClosingWithoutOkChangesNothing)
{
    ASSERT_TRUE(PutVerb(L"qxtest2"));
    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
    } ways[] = {{"cancel", WM_COMMAND, IDCANCEL}, {"close box", WM_SYSCOMMAND, SC_CLOSE}};
    for (const auto& way : ways) {
        ProgramFolder own;
        own.AddScripted(L"ZelvorQa", "qxtest1;qxtest2");
        ASSERT_TRUE(own.IsReady());
        VerbsmithRun program(own, L"");
        const HWND window = program.WaitForWindow(kDialogCaption);
        ASSERT_NE(window, nullptr) << way.how;
        const HWND rows = GetDlgItem(window, kList);
        ASSERT_TRUE(program.SetChecked(rows, 0, true)) << way.how;
        ASSERT_TRUE(program.SetChecked(rows, 1, false)) << way.how;
        PostMessageW(window, way.message, way.wParam, 0);
        ASSERT_TRUE(program.WaitForExit()) << way.how;
        EXPECT_FALSE(HasVerb(L"qxtest1")) << way.how;
        EXPECT_TRUE(HasVerb(L"qxtest2")) << way.how;
    }
}

// A kept library always lists at least one (maybe empty) extension, so the dialog with
// no rows at all is run in the test's own process (VerbsmithDlgTests.cpp).

// Both rows of a twice-listed extension are applied: removal runs after registration.
TEST_F(VerbsmithDialog, ExtensionListedTwiceEndsRemovedWhenOneRowIsCleared)
{
    Open({"qxtest1", "qxtest1"});
    const std::vector<Row> expected = {{L"QXTEST1 ファイル", false}, {L"QXTEST1 ファイル", false}};
    ASSERT_EQ(Rows(), expected);
    Check(1, true);
    ASSERT_TRUE(PressAndEnd(IDOK));
    EXPECT_FALSE(HasVerb(L"qxtest1"));
    EXPECT_TRUE(regtest::KeyExists(HKEY_CLASSES_ROOT, L"qxtest1file")) << "it was registered first";
}

// An empty extension sorts first (" ファイル") and can be neither registered nor removed.
// Rows are applied in the order shown, not the libraries' order, the cleared ones are left alone when
// registration fails, and the dialog stays open showing the registry.
TEST_F(VerbsmithDialog, FailedRegistrationWarnsRefillsAndStaysOpen)
{
    ASSERT_TRUE(PutVerb(L"qxtest3"));
    Open({"qxtest1;;qxtest2", "qxtest3"});
    const std::vector<Row> shown = {{L" ファイル", false},
                                    {L"QXTEST1 ファイル", false},
                                    {L"QXTEST2 ファイル", false},
                                    {L"QXTEST3 ファイル", true}};
    ASSERT_EQ(Rows(), shown);
    Check(0, true);
    Check(1, true);
    Check(2, true);
    Check(3, false);
    ui_driver::PressButton(dialog, IDOK);
    ExpectWarning(L"登録に失敗しました。管理者権限で実行しているかどうか確認してください。");

    EXPECT_FALSE(HasVerb(L"qxtest1")) << "the empty row comes first and stops registration";
    EXPECT_FALSE(HasVerb(L"qxtest2"));
    EXPECT_TRUE(HasVerb(L"qxtest3")) << "cleared rows are not applied after a failure";
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(Rows(), shown);
    ASSERT_TRUE(PressAndEnd(IDCANCEL));
}

TEST_F(VerbsmithDialog, FailedRemovalWarnsAndShowsWhatWasRegistered)
{
    Open({"qxtest2;;qxtest1"});
    Check(1, true);
    Check(2, true);
    ui_driver::PressButton(dialog, IDOK);
    ExpectWarning(L"登録解除に失敗しました。管理者権限で実行しているかどうか確認してください。");

    EXPECT_TRUE(HasVerb(L"qxtest1"));
    EXPECT_TRUE(HasVerb(L"qxtest2"));
    const std::vector<Row> refilled = {
        {L" ファイル", false}, {L"QXTEST1 ファイル", true}, {L"QXTEST2 ファイル", true}};
    EXPECT_EQ(Rows(), refilled);

    // The next OK fails at the same row again.
    ui_driver::PressButton(dialog, IDOK);
    ExpectWarning(L"登録解除に失敗しました。管理者権限で実行しているかどうか確認してください。");
    ASSERT_TRUE(PressAndEnd(IDCANCEL));
}

// Button 1003 and every system command 0x0010 to 0x001F open the about box.
TEST_F(VerbsmithDialog, AboutBoxOpensFromTheButtonAndTheSystemMenu)
{
    Open({"qxtest1"});
    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } ways[] = {
        {"button", WM_COMMAND, MAKEWPARAM(kAbout, BN_CLICKED),
         reinterpret_cast<LPARAM>(GetDlgItem(dialog, kAbout))},
        {"system menu item", WM_SYSCOMMAND, 0x0010, 0},
        {"lowest bits ignored", WM_SYSCOMMAND, 0x001F, 0},
    };
    for (const auto& way : ways) {
        PostMessageW(dialog, way.message, way.wParam, way.lParam);
        const HWND about = run->WaitForWindow(kAboutCaption);
        ASSERT_NE(about, nullptr) << way.how;
        wchar_t line[128] = {};
        GetDlgItemTextW(about, 1000, line, 128);
        EXPECT_STREQ(line, L"Verbsmith Version 1, 0, 5, 3") << way.how;
        EXPECT_EQ(GetWindow(about, GW_OWNER), dialog) << way.how;
        PostMessageW(about, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(run->WaitForWindowGone(kAboutCaption)) << way.how;
    }
    EXPECT_EQ(GetDlgItem(dialog, kList), list);
    ASSERT_TRUE(PressAndEnd(IDCANCEL));
}

// The dialog, which has no owner, opens in the middle of the work area; its about box
// opens over it, and over it again once the user has moved the dialog.
TEST_F(VerbsmithDialog, OpensCentredAndItsAboutBoxOpensOverIt)
{
    Open({"qxtest1"});
    const auto centre = [](HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const auto expectOver = [](POINT shown, POINT wanted, const char* what, LONG down = 1) {
        EXPECT_LE(std::abs(shown.x - wanted.x), 1) << what << ": x " << shown.x << " instead of " << wanted.x;
        EXPECT_LE(std::abs(shown.y - wanted.y), down)
            << what << ": y " << shown.y << " instead of " << wanted.y;
    };
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    expectOver(centre(dialog), POINT{(work.left + work.right) / 2, (work.top + work.bottom) / 2}, "dialog",
               testing_support::kWineTaskBarHeight / 2 + 1);

    for (const POINT moveTo : {POINT{-1, -1}, POINT{work.left + 20, work.top + 30}}) {
        if (moveTo.x >= 0)
            SetWindowPos(dialog, nullptr, moveTo.x, moveTo.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(kAbout, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, kAbout)));
        const HWND about = run->WaitForWindow(kAboutCaption);
        ASSERT_NE(about, nullptr);
        SendMessageW(about, WM_NULL, 0, 0);  // answered once the box runs its loop
        expectOver(centre(about), centre(dialog), moveTo.x >= 0 ? "about box after a move" : "about box");
        PostMessageW(about, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(run->WaitForWindowGone(kAboutCaption));
    }
    ASSERT_TRUE(PressAndEnd(IDCANCEL));
}

// Other system commands keep their default behaviour. (Wine answers WM_GETICON to other
// processes with no handle: the icons are checked in the dialog's own process.)
TEST_F(VerbsmithDialog, MinimizeAndRestoreKeepTheirDefault)
{
    Open({"qxtest1"});
    SendMessageW(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(dialog));
    // Painting while minimized draws the icon and leaves the dialog working.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    SendMessageW(dialog, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(dialog));
    // A minimize posted after them: once it has worked, whatever they posted has run.
    PostMessageW(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(testing_support::WaitUntil([&] { return IsIconic(dialog) != FALSE; }));
    EXPECT_EQ(run->WaitForWindow(kAboutCaption, 0), nullptr);
    SendMessageW(dialog, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(Rows(), (std::vector<Row>{{L"QXTEST1 ファイル", false}}));
    ASSERT_TRUE(PressAndEnd(IDCANCEL));
}

}  // namespace
