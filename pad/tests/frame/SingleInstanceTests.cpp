// A second start of the pad while the first one asks the user something or is still
// starting, and several starts at once: the running pad comes forward as it is, and one
// pad ends up shown.
#include "PadRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kTranslateCommand = 32772;
constexpr wchar_t kPlacement[] = L"0,1,-1,-1,150,120,550,470";
constexpr RECT kPlacedRect{150, 120, 550, 470};

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

bool IsDialog(HWND window)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return wcscmp(name, ui_driver::kDialogClass) == 0;
}

// The pad's frame of process `pid`, hidden or not, once it has its title: the pad's
// top-level window of that title that is not one of its message boxes.
HWND FrameOf(DWORD pid)
{
    for (HWND window : ui_driver::TopLevelWindows(pid, L"", ui_driver::Shown::Any))
        if (!IsDialog(window) && ui_driver::GetWindowTextOf(window) == kTitle)
            return window;
    return nullptr;
}

// A window of the test in front of everything, so that a window the pad brings forward
// is seen to come.
class FrontWindow {
public:
    FrontWindow()
        : m_window(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"front", WS_POPUP | WS_VISIBLE, 700, 650, 80,
                                   40, nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~FrontWindow() { DestroyWindow(m_window); }
    FrontWindow(const FrontWindow&) = delete;
    FrontWindow& operator=(const FrontWindow&) = delete;
    bool TakeForeground() const
    {
        return WaitUntil([&] {
            SetForegroundWindow(m_window);
            return GetForegroundWindow() == m_window;
        });
    }

private:
    HWND m_window;
};

class PadSecondStart : public PadTest {
protected:
    // With `box` of the pad open over its frame, a second start ends at once; the box
    // stays as it was and comes forward, the frame under it is neither shown nor resized,
    // and it is usable again once the box is answered.
    void ExpectTheBoxComesForwardAlone(HWND box)
    {
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(frame); }));
        const RECT boxRect = RectOf(box);
        const RECT frameRect = RectOf(frame);
        const bool frameShown = IsWindowVisible(frame) != FALSE;
        FrontWindow front;
        ASSERT_TRUE(front.TakeForeground());

        auto second = ui_driver::Program::Start(folder.Exe(), L"", folder.Path());
        DWORD code = ~0u;
        EXPECT_TRUE(second.IsStarted() && second.WaitForExit(code)) << "the second start did not end";
        EXPECT_EQ(code, 0u);
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box; }))
            << "the box did not come forward";
        EXPECT_TRUE(IsWindowVisible(box));
        EXPECT_TRUE(SameRect(RectOf(box), boxRect)) << Text(RectOf(box)) << " was " << Text(boxRect);
        EXPECT_EQ(IsWindowVisible(frame) != FALSE, frameShown);
        EXPECT_TRUE(SameRect(RectOf(frame), frameRect)) << Text(RectOf(frame)) << " was " << Text(frameRect);

        ASSERT_TRUE(ui_driver::AnswerMessageBox(box, IDOK));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) && IsWindowEnabled(frame); }));
    }
};

TEST_F(PadSecondStart, DuringTheTranslationFailureMessageBringsItForwardAndResizesNothing)
{
    const std::wstring script =
        folder.WriteFile(L"script.txt", "engines-sample\nhr\tTVX_TranslateHtml\t0x80004005\n");
    ASSERT_TRUE(SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", script.c_str()));
    StoreText(L"WindowPlacement", kPlacement);
    ASSERT_TRUE(Start());
    PostMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(frame) && SameRect(RectOf(frame), kPlacedRect); }));
    PostMessageW(frame, WM_COMMAND, kTranslateCommand, 0);
    const HWND box = pad.WaitForWindow(kTitle, ui_driver::kDialogClass);
    ASSERT_NE(box, nullptr);
    ExpectTheBoxComesForwardAlone(box);
    EXPECT_TRUE(IsWindowVisible(frame));
}

// Another program holds the hot key: the pad says so once it runs, over its hidden frame.
TEST_F(PadSecondStart, DuringTheHotKeyMessageAtStartUpBringsItForwardAndLeavesTheFrameHidden)
{
    const HWND holder = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(RegisterHotKey(holder, 1, MOD_CONTROL, 'M'));
    ASSERT_TRUE(Start());
    const HWND box = pad.WaitForWindow(kTitle, ui_driver::kDialogClass);
    ASSERT_NE(box, nullptr);
    ExpectTheBoxComesForwardAlone(box);
    EXPECT_FALSE(IsWindowVisible(frame));
    UnregisterHotKey(holder, 1);
    DestroyWindow(holder);
}

// The first start is held by its question about the missing engines, its frame not
// complete: a second start brings the question forward and waits; once it is answered,
// the pad is shown.
TEST_F(PadSecondStart, WhileTheFirstIsStillStartingWaitsForItAndThenShowsIt)
{
    PadFolder bare{false};
    StoreText(L"WindowPlacement", kPlacement);
    pad = ui_driver::Program::Start(bare.Exe(), L"", bare.Path());
    const HWND box = pad.WaitForWindow(kTitle, ui_driver::kDialogClass);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(FrameOf(pad.Id()), nullptr) << "the first start is complete already";
    const RECT boxRect = RectOf(box);
    FrontWindow front;
    ASSERT_TRUE(front.TakeForeground());

    auto second = ui_driver::Program::Start(bare.Exe(), L"", bare.Path());
    ASSERT_TRUE(second.IsStarted());
    DWORD code = ~0u;
    // What it does meanwhile: the question comes forward, as it was.
    WaitUntil([&] { return GetForegroundWindow() == box || second.WaitForExit(code, 0); });
    EXPECT_EQ(GetForegroundWindow(), box);
    EXPECT_TRUE(SameRect(RectOf(box), boxRect)) << Text(RectOf(box)) << " was " << Text(boxRect);
    EXPECT_FALSE(second.WaitForExit(code, 0)) << "the second start ended before the first was complete";

    ASSERT_TRUE(ui_driver::AnswerMessageBox(box, IDOK));
    EXPECT_TRUE(second.WaitForExit(code));
    EXPECT_EQ(code, 0u);
    frame = FrameOf(pad.Id());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(frame) && SameRect(RectOf(frame), kPlacedRect); }))
        << "the pad stayed hidden: " << Text(RectOf(frame));
}

// Starts at the same moment: all but one end, and that one's frame is shown.
TEST_F(PadSecondStart, SeveralStartsAtOnceLeaveOnePadAndShowIt)
{
    StoreText(L"WindowPlacement", kPlacement);
    std::vector<ui_driver::Program> starts;
    for (int i = 0; i < 4; ++i)
        starts.push_back(ui_driver::Program::Start(folder.Exe(), L"", folder.Path()));
    std::vector<size_t> running;
    ASSERT_TRUE(WaitUntil(
        [&] {
            running.clear();
            for (size_t i = 0; i < starts.size(); ++i) {
                DWORD code = 0;
                if (!starts[i].WaitForExit(code, 0))
                    running.push_back(i);
            }
            return running.size() == 1 && FrameOf(starts[running[0]].Id()) != nullptr;
        },
        60000))
        << running.size() << " pads run";
    pad = std::move(starts[running[0]]);
    frame = FrameOf(pad.Id());
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(frame) && SameRect(RectOf(frame), kPlacedRect); }))
        << "the pad stayed hidden: " << Text(RectOf(frame));
}

}  // namespace
