// The menu bar under real key presses.
#include "MenuBarFixture.h"

namespace winkit_tests {
namespace {

constexpr UINT kFirstOf[] = {57607, 57643, 32772, 57664};  // first command of each popup

// The bar replaces the frame's menu: there is one button for each popup, its ID is its index, and
// its text is the menu text.
TEST_F(MenuBarTest, ShowsTheMenuItemsAsButtonsAndTakesTheFrameMenuAway)
{
    EXPECT_EQ(GetMenu(frame.m_hWnd), nullptr);
    ASSERT_EQ(bar.GetCount(), 4);
    const wchar_t* texts[] = {L"ファイル(&F)", L"編集(&E)", L"ツール(&T)", L"ヘルプ(&H)"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar.GetItemID(i), static_cast<UINT>(i));
        EXPECT_EQ(bar.GetButtonText(i), texts[i]);
    }
    EXPECT_EQ(GetWindowLongW(bar.m_hWnd, GWL_STYLE) & 0x9800, 0x9800);
}

// Alt or F10 enters mode 1 with button 0 hot; Alt again or Escape leaves, with mode 0 and no hot
// button.
TEST_F(MenuBarTest, AltAloneEntersAndLeavesButtonMode)
{
    RunDriven(frame.m_hWnd, [&] {
        Xdotool("key alt");
        EXPECT_TRUE(WaitMode(1, 0)) << "first button hot";
        Xdotool("key alt");
        EXPECT_TRUE(WaitMode(0, -1));
        Xdotool("key F10");
        EXPECT_TRUE(WaitMode(1, 0));
        Xdotool("key Escape");
        EXPECT_TRUE(WaitMode(0, -1));
    });
    // Escape used in button mode never reaches the frame.
    for (UINT key : frame.KeyMessages())
        EXPECT_NE(key, static_cast<UINT>(VK_ESCAPE)) << "Escape in button mode is the bar's";
}

TEST_F(MenuBarTest, ArrowKeysInButtonModeWrapAround)
{
    RunDriven(frame.m_hWnd, [&] {
        Xdotool("key alt");
        ASSERT_TRUE(WaitMode(1, 0));
        Xdotool("key Left");
        EXPECT_TRUE(WaitMode(1, 3)) << "Left on the first goes to the last";
        Xdotool("key Right");
        EXPECT_TRUE(WaitMode(1, 0)) << "Right on the last goes to the first";
        // Two presses from button 0 give button 2.
        Xdotool("key Right Right");
        EXPECT_TRUE(WaitMode(1, 2));
        Xdotool("key Escape");
    });
}

// Each case opens a popup with an Alt chord, with Alt and then a letter, or with F10 and then a
// letter. The first Escape closes the popup, and the second one leaves button mode.
TEST_F(MenuBarTest, MnemonicsOpenTheirPopupAndEscapeReturnsToButtonMode)
{
    struct Case {
        const char* keys;
        int button;
    } cases[] = {{"key alt+e", 1}, {"key alt+h", 3}, {"key alt e", 1}, {"key F10 t", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RunDriven(frame.m_hWnd, [&] {
            Xdotool(c.keys);
            ASSERT_TRUE(WaitPopup(kFirstOf[c.button]));
            EXPECT_EQ(Mode(), 2);
            EXPECT_EQ(Hot(), c.button);
            EXPECT_TRUE(IsPressed(bar.m_hWnd, c.button));
            Xdotool("key Escape");
            EXPECT_TRUE(WaitClosed());
            EXPECT_TRUE(WaitMode(1, c.button)) << "that button stays hot";
            EXPECT_FALSE(IsPressed(bar.m_hWnd, c.button));
            Xdotool("key Escape");
            EXPECT_TRUE(WaitMode(0, -1));
        });
        // The popup opened last is the one for that case's button.
        EXPECT_EQ(bar.Opened().back(), c.button);
    }
}

TEST_F(MenuBarTest, ALetterThatIsNoMnemonicIsEatenInButtonModeOnly)
{
    RunDriven(frame.m_hWnd, [&] {
        Xdotool("key z");
        // Outside button mode, the letter reaches the frame.
        WaitFor([&] { return !frame.KeyMessages().empty(); });
        Xdotool("key alt");
        ASSERT_TRUE(WaitMode(1, 0));
        Xdotool("key z");
        EXPECT_TRUE(WaitMode(1, 0)) << "the bar stays in button mode";
        EXPECT_EQ(OpenPopupWindow(), nullptr);
        Xdotool("key Escape");
        EXPECT_TRUE(WaitMode(0, -1));
    });
    int keyDowns = 0;
    for (UINT key : frame.KeyMessages())
        keyDowns += key == 'Z';
    // Only the Z press made outside button mode is counted.
    EXPECT_EQ(keyDowns, 1) << "only the press outside button mode reached the frame";
    EXPECT_TRUE(bar.Opened().empty());
}

TEST_F(MenuBarTest, LeftAndRightMoveBetweenOpenPopups)
{
    RunDriven(frame.m_hWnd, [&] {
        Xdotool("key alt+f");
        ASSERT_TRUE(WaitPopup(kFirstOf[0]));
        // Right moves from popup 0 to popup 1.
        Xdotool("key Right");
        EXPECT_TRUE(WaitPopup(kFirstOf[1]));
        EXPECT_TRUE(WaitMode(2, 1));
        Xdotool("key Left");
        EXPECT_TRUE(WaitPopup(kFirstOf[0]));
        Xdotool("key Left");
        // Left from popup 0 wraps round to popup 3.
        EXPECT_TRUE(WaitPopup(kFirstOf[3])) << "Left on the first popup opens the last";
        Xdotool("key Escape");
        EXPECT_TRUE(WaitMode(1, 3));
        Xdotool("key Escape");
    });
    EXPECT_EQ(bar.Opened(), (std::vector<int>{0, 1, 0, 3}));
}

// Enter chooses the item selected when the popup opens, and that item is its first command.
TEST_F(MenuBarTest, ThePopupSelectsItsFirstItemSoEnterChoosesIt)
{
    RunDriven(frame.m_hWnd, [&] {
        Xdotool("key alt+t");
        ASSERT_TRUE(WaitPopup(kFirstOf[2]));
        Screenshot("winkit_menubar_popup");
        Xdotool("key Return");
        EXPECT_TRUE(WaitClosed());
        EXPECT_TRUE(WaitMode(0, -1)) << "a chosen command leaves no mode";
    });
    // Lets the chosen command reach the frame before the check.
    PumpPastPosted();
    EXPECT_EQ(frame.Commands(), (std::vector<UINT>{32772}));
}

TEST_F(MenuBarTest, MenusThatBreakTheAssumptionsLoadWithoutCrashing)
{
    struct Case {
        UINT menu;
        std::vector<UINT> ids;
    } cases[] = {{200, {0, 2}}, {999, {}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(bar.LoadMenuResource(c.menu));
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetItemID(i));
        EXPECT_EQ(ids, c.ids) << "an item without text gets no button";
        RunDriven(frame.m_hWnd, [&] {
            // These keys only have to run without a crash; their results are not checked.
            Xdotool("key alt Right Down");
            WaitClosed();
            Xdotool("key Escape Escape");
        });
    }
}

// Menu 220 has a first popup whose selected item opens a submenu.
TEST_F(MenuBarTest, InACascadedSubmenuLeftOnlyClosesTheSubmenu)
{
    ASSERT_TRUE(bar.LoadMenuResource(220));
    RunDriven(frame.m_hWnd, [&] {
        Xdotool("key alt+x");
        ASSERT_TRUE(WaitFor([&] { return Mode() == 2 && OpenPopupWindow(); }));
        Xdotool("key Right");  // the selected item opens a submenu: the menu opens it
        ASSERT_TRUE(WaitFor([] { return OpenPopupCount() == 2; }));
        Xdotool("key Left");  // inside the submenu: only the submenu closes
        EXPECT_TRUE(WaitFor([] { return OpenPopupCount() == 1; }));
        EXPECT_EQ(bar.Opened(), (std::vector<int>{0}));
        EXPECT_EQ(Mode(), 2);
        Xdotool("key Down Right");  // a plain item: Right goes to the next popup
        // 40033 is the first command of popup 1.
        EXPECT_TRUE(WaitPopup(40033));
        Xdotool("key Escape Escape");
    });
    EXPECT_EQ(bar.Opened(), (std::vector<int>{0, 1}));
}

// A system colour change sent to the frame puts the bar back on DEFAULT_GUI_FONT, whatever font it
// was given before.
TEST_F(MenuBarTest, AColourChangeOnTheFrameGivesTheBarTheDefaultFontAgain)
{
    HFONT other = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"IPAPGothic");
    bar.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(other), FALSE);
    frame.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(bar.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
    DeleteObject(other);
}

// No frame handler covers commands 0 to 3, yet after an idle update every menu button stays
// enabled.
TEST_F(MenuBarTest, IdleUpdateKeepsTheMenuButtonsEnabled)
{
    PumpPastPosted();
    // i works as the command here because each button's ID equals its index.
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, i)) << i;
}

}  // namespace
}  // namespace winkit_tests
