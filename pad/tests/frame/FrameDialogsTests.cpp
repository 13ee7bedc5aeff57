// The pad's modal windows open over its frame, wherever the user put the frame.
#include "PadRun.h"

#include <gtest/gtest.h>

#include <prsht.h>

#include <cstdlib>
#include <ostream>

namespace {

struct DialogCase {
    const char* name;
    UINT command;
    const wchar_t* caption;
    bool isSheet;
};

std::ostream& operator<<(std::ostream& out, const DialogCase& c)
{
    return out << c.name;
}

POINT CentreOf(HWND window)
{
    const RECT r = RectOf(window);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class FrameDialog : public PadTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(FrameDialog, OpensCentredOnTheFrame)
{
    const DialogCase& c = GetParam();
    ASSERT_TRUE(Start());
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    // Away from the middle of the screen, so that centred on the screen shows as wrong.
    SetWindowPos(frame, nullptr, 380, 260, 560, 440, SWP_NOZORDER);
    PostMessageW(frame, WM_COMMAND, c.command, 0);
    const HWND shown = pad.WaitForWindow(c.caption, ui_driver::kDialogClass, 15000);
    ASSERT_NE(shown, nullptr);
    SendMessageW(shown, WM_NULL, 0, 0);  // answered once its modal loop runs
    const POINT dialog = CentreOf(shown), wanted = CentreOf(frame);
    EXPECT_LE(std::abs(dialog.x - wanted.x), 1) << dialog.x << " instead of " << wanted.x;
    EXPECT_LE(std::abs(dialog.y - wanted.y), 1) << dialog.y << " instead of " << wanted.y;
    if (c.isSheet)
        PostMessageW(shown, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    else
        PostMessageW(shown, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(shown) || !IsWindowVisible(shown); }));
}

INSTANTIATE_TEST_SUITE_P(Commands, FrameDialog,
                         ::testing::Values(DialogCase{"Settings", 32775, L"設定", true},
                                           DialogCase{"About", 57664, L"バージョン情報", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
