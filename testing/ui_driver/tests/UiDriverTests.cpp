// The UI driver against a probe program with a dialog and a message box.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "UiDriver.h"

namespace {

std::wstring Probe()
{
    return testing_support::BinDir() + L"ui_driver_probe.exe";
}

TEST(UiDriverTest, ReadsControlsAndPressesAButtonById)
{
    auto program = ui_driver::Program::Start(Probe(), L"dialog 編集の文字");
    ASSERT_TRUE(program.IsStarted());
    HWND dialog = program.WaitForWindow(L"ドライバ確認", ui_driver::kDialogClass);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ui_driver::GetWindowTextOf(dialog), L"ドライバ確認");
    EXPECT_EQ(ui_driver::GetControlText(dialog, 1001), L"編集の文字");
    EXPECT_EQ(ui_driver::GetControlText(dialog, 1002), L"静的な文字");
    EXPECT_EQ(ui_driver::GetControlText(dialog, 4242), L"");
    EXPECT_FALSE(ui_driver::PressButton(dialog, 4242));
    EXPECT_TRUE(ui_driver::PressButton(dialog, 1003));
    DWORD exitCode = 0;
    ASSERT_TRUE(program.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 42u);
    // The dialog went with the program, and a wait for a window of a program that has
    // ended does not sit out its timeout.
    EXPECT_TRUE(program.WaitForWindowGone(L"ドライバ確認", ui_driver::kDialogClass));
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(program.WaitForWindow(L"ドライバ確認"), nullptr);
    EXPECT_LT(GetTickCount64() - start, ui_driver::kDefaultTimeoutMs);
}

TEST(UiDriverTest, ReadsAndAnswersAMessageBox)
{
    for (const int answer : {IDYES, IDNO, IDCANCEL}) {
        auto program = ui_driver::Program::Start(Probe(), L"box");
        HWND box = program.WaitForWindow(L"確認");
        ASSERT_NE(box, nullptr);
        ui_driver::MessageBoxContent content;
        ASSERT_TRUE(ui_driver::ReadMessageBox(box, content));
        EXPECT_EQ(content.caption, L"確認");
        EXPECT_EQ(content.text, L"続けますか？");
        EXPECT_TRUE(content.hasIcon);
        EXPECT_EQ(content.buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
        ASSERT_TRUE(ui_driver::AnswerMessageBox(box, answer));
        DWORD exitCode = 0;
        ASSERT_TRUE(program.WaitForExit(exitCode));
        EXPECT_EQ(exitCode, static_cast<DWORD>(answer));
    }
}

TEST(UiDriverTest, EveryWaitEndsAtItsTimeout)
{
    DWORD id = 0;
    HANDLE process = nullptr;
    {
        auto program = ui_driver::Program::Start(Probe(), L"wait");
        ASSERT_TRUE(program.IsStarted());
        // A wait that ignored its own timeout would take the default one or for ever;
        // a loaded machine may stretch 300 ms a lot, but not that far.
        ULONGLONG start = GetTickCount64();
        EXPECT_EQ(program.WaitForWindow(L"", L"", 300), nullptr);
        EXPECT_LT(GetTickCount64() - start, ui_driver::kDefaultTimeoutMs);
        start = GetTickCount64();
        DWORD exitCode = 0;
        EXPECT_FALSE(program.WaitForExit(exitCode, 300));
        EXPECT_LT(GetTickCount64() - start, ui_driver::kDefaultTimeoutMs);
        id = program.Id();
        process = OpenProcess(SYNCHRONIZE, FALSE, id);
        ASSERT_NE(process, nullptr);
    }
    // The driver ends a program that still runs when its owner goes.
    EXPECT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
    CloseHandle(process);

    EXPECT_FALSE(ui_driver::Program::Start(testing_support::BinDir() + L"no-such-program.exe").IsStarted());
    ui_driver::MessageBoxContent content;
    EXPECT_FALSE(ui_driver::ReadMessageBox(nullptr, content));
}

}  // namespace
