// The menu bar under the real mouse.
#include "MenuBarFixture.h"

namespace winkit_tests {
namespace {

// A click opens popup 0, and hovering over button 2 switches to its popup with mode 2 and button 2
// hot; clicking that pressed button closes the popup and leaves mode 0.
TEST_F(MenuBarTest, SlidingTheMouseSwitchesPopupsAndClickingTheOpenButtonCloses)
{
    RunDriven(frame.m_hWnd, [&] {
        ASSERT_TRUE(Click(ButtonCenter(0)));
        ASSERT_TRUE(WaitPopup(57607));
        MoveMouse(ButtonCenter(2));
        EXPECT_TRUE(WaitPopup(32772)) << "the popup follows the mouse";
        EXPECT_TRUE(WaitMode(2, 2));
        Click(ButtonCenter(2));
        EXPECT_TRUE(WaitClosed());
        EXPECT_TRUE(WaitFor([&] { return Mode() == 0; }));
        EXPECT_FALSE(IsPressed(bar.m_hWnd, 2));
        // A key after the click: once it reaches the frame, the click's work is done.
        Xdotool("key z");
        EXPECT_TRUE(WaitFor([&] { return !frame.KeyMessages().empty(); })) << "the key went to a menu";
        EXPECT_EQ(OpenPopupWindow(), nullptr) << "no popup opens again";
    });
    // Only popups 0 and 2 opened, and closing a popup by clicking chose no command.
    EXPECT_EQ(bar.Opened(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(frame.Commands().empty());
}

TEST_F(MenuBarTest, AClickOutsideTheBarEndsButtonMode)
{
    RunDriven(frame.m_hWnd, [&] {
        Xdotool("key alt");
        ASSERT_TRUE(WaitMode(1, 0));
        RECT client{};
        GetClientRect(frame.m_hWnd, &client);
        // A point in the bottom 40 pixels of the client area, well away from the bar at the top.
        client.top = client.bottom - 40;
        Click(CenterOf(frame.m_hWnd, client));
        EXPECT_TRUE(WaitMode(0, -1));
    });
}

}  // namespace
}  // namespace winkit_tests
