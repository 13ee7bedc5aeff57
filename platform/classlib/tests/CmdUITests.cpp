/*
 * Tests that CCmdUI::UpdateMenu sets each menu item's grey and check state from a target's update
 * and command handlers, and that a probe through OnCmdMsg finds a handler without running it.
 */
#include "classlib.h"

#include <gtest/gtest.h>

namespace {

// Command 10 has both a command handler and an update handler, whose state the test sets through
// checked and enabled; command 11 has only a command handler.
class Target : public CCmdTarget {
public:
    bool checked = false;
    bool enabled = true;

private:
    void OnRun() {}
    // The update handler decides both states of item 10, so the two flags map straight to
    // MF_GRAYED and MF_CHECKED.
    void OnUpdateRun(CCmdUI* ui)
    {
        ui->Enable(enabled);
        ui->SetCheck(checked);
    }
    void OnPlain() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Target, CCmdTarget)
    ON_COMMAND(10, OnRun)
    ON_UPDATE_COMMAND_UI(10, OnUpdateRun)
    ON_COMMAND(11, OnPlain)
END_MESSAGE_MAP()

class Counting : public CCmdTarget {
public:
    int runs = 0;
    void OnRun() { ++runs; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Counting, CCmdTarget)
    ON_COMMAND(10, OnRun)
END_MESSAGE_MAP()

UINT StateOf(HMENU menu, UINT id)
{
    // The tests mask this state down to the grey and check bits before comparing.
    return GetMenuState(menu, id, MF_BYCOMMAND);
}

TEST(CmdUI, MenuItemsFollowTheirUpdateHandlersAndHandlers)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 10, L"run");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 11, L"plain");
    menu.AppendMenu(MF_STRING, 12, L"nobody");
    Target target;

    target.checked = true;
    CCmdUI::UpdateMenu(menu, &target, TRUE);
    EXPECT_EQ(StateOf(menu, 10) & (MF_GRAYED | MF_CHECKED), UINT(MF_CHECKED));
    EXPECT_EQ(StateOf(menu, 11) & MF_GRAYED, 0u) << "a command handler keeps the item enabled";
    EXPECT_EQ(StateOf(menu, 12) & MF_GRAYED, UINT(MF_GRAYED)) << "no handler at all greys it";

    target.checked = false;
    target.enabled = false;
    // With target.enabled now false, item 10 must come out grey and unchecked.
    CCmdUI::UpdateMenu(menu, &target, FALSE);
    EXPECT_EQ(StateOf(menu, 10) & (MF_GRAYED | MF_CHECKED), UINT(MF_GRAYED));
}

TEST(CmdUI, ProbingACommandDoesNotRunIt)
{
    Counting target;
    // With kCommandProbe, OnCmdMsg only reports whether a handler exists: TRUE for 10, FALSE for
    // 99, and runs stays 0 until the real call with nullptr.
    EXPECT_TRUE(target.OnCmdMsg(10, CN_COMMAND, &kCommandProbe));
    EXPECT_FALSE(target.OnCmdMsg(99, CN_COMMAND, &kCommandProbe));
    EXPECT_EQ(target.runs, 0);
    EXPECT_TRUE(target.OnCmdMsg(10, CN_COMMAND, nullptr));
    EXPECT_EQ(target.runs, 1);
}

}  // namespace
