/*
 * Tests the tool bar, the status bar and a rebar band inside a test frame that each test creates
 * and then destroys. The tests lay the bars out, read pane texts and button states, and send a
 * real mouse click from the driver thread. Checks follow PumpPastPosted, and the tests depend on
 * the frame's posted layout and idle-update work being done by then.
 */
#include "ReBarEx.h"
#include "WinkitTestSupport.h"

#include <gtest/gtest.h>

namespace winkit_tests {
namespace {

class ControlBarTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(frame.Create()); }
    void TearDown() override { frame.DestroyWindow(); }
    // The bar's window rectangle in the frame's client coordinates, so it can be compared with
    // GetClientRect.
    RECT PlaceOf(HWND bar)
    {
        RECT rect{};
        GetWindowRect(bar, &rect);
        MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Reads a pane's text straight from the control, up to 63 characters.
    std::wstring PaneText(int index)
    {
        wchar_t text[64] = {};
        status.SendMessage(SB_GETTEXTW, index, reinterpret_cast<LPARAM>(text));
        return text;
    }

    TestFrame frame;
    CToolBar bar;
    CStatusBar status;
};

// Pane 0 is the message pane; panes 1 to 3 are the keyboard indicators.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

TEST_F(ControlBarTest, BarsTakeTheirStripsOfTheFrame)
{
    ASSERT_TRUE(bar.CreateEx(&frame));
    ASSERT_TRUE(bar.LoadToolBar(310));
    ASSERT_TRUE(status.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    ASSERT_TRUE(status.SetIndicators(kIndicators, 4));
    status.SendMessage(SB_SETMINHEIGHT, 20);
    // Resizing the frame makes it lay out its bars again.
    SetWindowPos(frame.m_hWnd, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    PumpPastPosted();
    RECT client{};
    GetClientRect(frame.m_hWnd, &client);
    const RECT top = PlaceOf(bar.m_hWnd), bottom = PlaceOf(status.m_hWnd);
    // The tool bar fills the top strip across the whole width and is at least 22 pixels tall; the
    // status bar fills the bottom strip.
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.right, client.right);
    EXPECT_GE(top.bottom, 22);
    EXPECT_EQ(bottom.bottom, client.bottom);
    EXPECT_EQ(bottom.right, client.right);
    EXPECT_GE(bottom.bottom - bottom.top, 20) << "at least the minimum height";
}

TEST_F(ControlBarTest, StatusBarPanesFromIndicatorStringsWithTheIdlePrompt)
{
    ASSERT_TRUE(status.Create(&frame));
    ASSERT_TRUE(status.SetIndicators(kIndicators, 4));
    EXPECT_EQ(status.GetCount(), 4);
    // Pane 0 starts with the idle prompt, and pane 1 with its indicator string.
    EXPECT_EQ(PaneText(0), L"レディ");
    EXPECT_EQ(status.GetPaneText(1), L"CAP");
    UINT id = 0, style = 0;
    int width = 0;
    status.GetPaneInfo(1, id, style, width);
    // Width 80 has to come back when read, and it makes pane 1 wider than pane 2.
    status.SetPaneInfo(1, id, style, 80);
    status.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_EQ(width, 80);
    RECT one{}, two{};
    status.GetItemRect(1, &one);
    status.GetItemRect(2, &two);
    EXPECT_GT(one.right - one.left, two.right - two.left);

    // 12345 has no string resource, so SetIndicators must fail.
    const UINT missing[] = {ID_SEPARATOR, 12345};
    EXPECT_FALSE(status.SetIndicators(missing, 2)) << "an indicator without its string";
}

TEST_F(ControlBarTest, IdleUpdateAsksTheFrameForEveryButtonAndPane)
{
    ASSERT_TRUE(bar.CreateEx(&frame));
    ASSERT_TRUE(bar.LoadToolBar(310));
    ASSERT_TRUE(status.Create(&frame));
    ASSERT_TRUE(status.SetIndicators(kIndicators, 4));
    // The frame handles 40201, and its update handler enables 40202 and CAPS; nothing handles
    // anything else.
    frame.handledCommands = {40201};
    frame.enabledUpdates = {40202, ID_INDICATOR_CAPS};
    PumpPastPosted();
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, 40201)) << "a handler keeps it enabled";
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, 40202)) << "its update handler enables it";
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, 40203)) << "nobody handles it";
    EXPECT_EQ(PaneText(1), L"CAP");
    // CAPS is enabled and shows its text; NUM has no update handler, so it is disabled and blank.
    EXPECT_EQ(PaneText(2), L"") << "a disabled indicator shows nothing";
    EXPECT_EQ(PaneText(0), L"レディ");
}

TEST_F(ControlBarTest, ACommandOfABandsBarReachesTheFrame)
{
    CReBarEx rebar;
    ASSERT_TRUE(rebar.Create(&frame));
    ASSERT_TRUE(bar.CreateEx(&frame));
    ASSERT_TRUE(bar.LoadToolBar(310));
    // One band on a row of its own, at least 40 by 22, asking for the largest width.
    rebar.AddBand(&bar, nullptr, RBBS_BREAK, 40, 22, 0x7FFFFFFF);
    frame.handledCommands = {40201};
    PumpPastPosted();
    RECT button{};
    bar.GetItemRect(0, &button);
    // The click is aimed at the centre of the first button, and RunDriven sends it from the driver
    // thread.
    const POINT at = CenterOf(bar.m_hWnd, button);
    RunDriven(frame.m_hWnd, [&] {
        Click(at);
        WaitFor([&] { return !frame.Commands().empty(); });
    });
    // Exactly one command, the button's own, reaches the frame from a bar that sits in a band.
    EXPECT_EQ(frame.Commands(), (std::vector<UINT>{40201}));
}

}  // namespace
}  // namespace winkit_tests
