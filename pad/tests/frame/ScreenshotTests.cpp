// Run by hand with --gtest_also_run_disabled_tests: screenshots of what a user sees of
// the pad's frame and its dialogs, written to /tmp/quillnote_*.png.
#include "PadRun.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The shell's end is waited for: the picture is written by then.
void Screenshot(const std::wstring& name)
{
    testing_support::RunUnix("import -window root /tmp/quillnote_" + testing_support::WideToUtf8(name) +
                             ".png");
}

// Lets the pad paint what it just opened.
void Settle()
{
    Sleep(700);
}

class PadScreens : public PadTest {};

TEST_F(PadScreens, DISABLED_FrameMenuPromptSettingsAndAbout)
{
    ASSERT_TRUE(Start());
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    SetForegroundWindow(frame);
    Settle();

    // The Tools popup with its first item highlighted: its prompt on the status bar.
    PostMessageW(frame, WM_SYSKEYDOWN, 'T', 1 | (1 << 29));
    PostMessageW(frame, WM_SYSKEYUP, 'T', 1 | (1 << 29) | 0xC0000000);
    const HWND menu = WaitForPopupMenu(pad.Id(), 10000);
    ASSERT_NE(menu, nullptr);
    Settle();
    Screenshot(L"menu_prompt");
    PostKey(frame, VK_ESCAPE);
    PostKey(frame, VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
    Settle();
    Screenshot(L"frame");

    // The settings sheet over the frame, its face list dropped down.
    PostMessageW(frame, WM_COMMAND, 32775, 0);
    const HWND sheet = pad.WaitForWindow(L"設定", ui_driver::kDialogClass, 15000);
    ASSERT_NE(sheet, nullptr);
    Settle();
    const HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    const HWND faces = GetDlgItem(page, 1018);
    SendMessageW(faces, CB_SHOWDROPDOWN, TRUE, 0);
    Settle();
    Screenshot(L"settings");
    SendMessageW(faces, CB_SHOWDROPDOWN, FALSE, 0);
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sheet) || !IsWindowVisible(sheet); }));

    // The about box over the frame.
    PostMessageW(frame, WM_COMMAND, 57664, 0);
    const HWND about = pad.WaitForWindow(L"バージョン情報", ui_driver::kDialogClass, 15000);
    ASSERT_NE(about, nullptr);
    Settle();
    Screenshot(L"about");
    PostMessageW(about, WM_COMMAND, IDOK, 0);
}

}  // namespace
