/*
 * Checks the helpers that join and split engine keys and display texts, the TranslateEngine value
 * type, and two searches over a real Win32 menu tree built by the MenuSearch fixture. The last
 * test also covers the CMenu owner: reading texts and states by command, and moving its handle so
 * that only one object destroys it.
 */
#include "EngineMenuSearch.h"
#include "Menu.h"
#include "TranslateEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineKey, JoinsAndSplitsAtTheFirstColon)
{
    EXPECT_EQ(MakeEngineKey(L"Fast", L"EJ"), L"Fast:EJ");
    // Only the first colon splits: "Fast:EJ:2" gives module "Fast" and id "EJ:2". Without any
    // colon, both parts are empty.
    EXPECT_EQ(GetEngineModuleName(L"Fast:EJ:2"), L"Fast");
    EXPECT_EQ(GetEngineId(L"Fast:EJ:2"), L"EJ:2");
    EXPECT_EQ(GetEngineModuleName(L"NoColon"), L"");
    EXPECT_EQ(GetEngineId(L"NoColon"), L"");
    EXPECT_EQ(GetEngineId(L"Fast:"), L"");
}

TEST(EngineDisplayText, SplitsAtTheFirstGroupSeparator)
{
    EXPECT_EQ(GetEngineGroupName(L"英語 - 標準 \t[S]"), L"英語");
    // The separator is " - " with its spaces. The item part keeps everything after the first
    // separator, tab and tag included.
    EXPECT_EQ(GetEngineItemName(L"英語 - 標準 \t[S]"), L"標準 \t[S]");
    EXPECT_EQ(GetEngineItemName(L"A - B - C \t[T]"), L"B - C \t[T]");
    // A dash without spaces around it is no separator, so both parts come out empty.
    EXPECT_EQ(GetEngineGroupName(L"A-B \t[T]"), L"");
    EXPECT_EQ(GetEngineItemName(L"A-B \t[T]"), L"");
    EXPECT_EQ(GetEngineGroupName(L" - x"), L"");
    EXPECT_EQ(GetEngineItemName(L"A - "), L"");
}

TEST(TranslateEngine, EmptyAndCopied)
{
    const TranslateEngine none;
    EXPECT_TRUE(none.IsEmpty());
    const TranslateEngine one(L"M:E", L"G - I \t[T]");
    const TranslateEngine copy = one;
    EXPECT_FALSE(copy.IsEmpty());
    EXPECT_EQ(copy.GetKey(), L"M:E");
    EXPECT_EQ(copy.GetDisplayText(), L"G - I \t[T]");
}

// A menu: "A" with 1, 2; a plain item "Plain" (3); "B" with 4 and a nested "C" with 5.
class MenuSearch : public ::testing::Test {
protected:
    // Once appended as popups, a, b and c belong to menu, and destroying menu takes them along. c
    // hangs under b, two levels below menu.
    void SetUp() override
    {
        ASSERT_TRUE(menu.CreatePopupMenu());
        HMENU a = CreatePopupMenu(), b = CreatePopupMenu(), c = CreatePopupMenu();
        AppendMenuW(a, MF_STRING, 1, L"one");
        AppendMenuW(a, MF_STRING, 2, L"two \t[T]");
        AppendMenuW(c, MF_STRING, 5, L"five");
        AppendMenuW(b, MF_STRING, 4, L"four");
        AppendMenuW(b, MF_POPUP, reinterpret_cast<UINT_PTR>(c), L"C");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(a), L"A");
        menu.AppendMenu(MF_STRING, 3, L"Plain");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(b), L"B");
    }
    CMenu menu;
};

TEST_F(MenuSearch, FindsTopLevelItemsByTheirWholeText)
{
    // Matching uses the whole, case-sensitive text of top-level items only, and the result is the
    // item's position.
    EXPECT_EQ(FindMenuItemByText(menu, L"A"), 0);
    EXPECT_EQ(FindMenuItemByText(menu, L"Plain"), 1);
    EXPECT_EQ(FindMenuItemByText(menu, L"B"), 2);
    EXPECT_EQ(FindMenuItemByText(menu, L"a"), -1);
    EXPECT_EQ(FindMenuItemByText(menu, L"one"), -1);
    EXPECT_EQ(FindMenuItemByText(nullptr, L"A"), -1);
}

TEST_F(MenuSearch, SubMenuTitleComesFromOneLevelOnly)
{
    // Only a popup directly under menu gives its title. Command 5 lies in C inside B, so it gets
    // none.
    EXPECT_EQ(GetSubMenuTitleOfCommand(menu, 2), L"A");
    EXPECT_EQ(GetSubMenuTitleOfCommand(menu, 4), L"B");
    EXPECT_EQ(GetSubMenuTitleOfCommand(menu, 3), L"");
    EXPECT_EQ(GetSubMenuTitleOfCommand(menu, 5), L"");
    EXPECT_EQ(GetSubMenuTitleOfCommand(nullptr, 1), L"");
}

TEST_F(MenuSearch, MenuOwnerReadsTextsAndStatesAndMovesItsHandle)
{
    CString text;
    // The count is the text's length in characters: t, w, o, a space, a tab, [, T and ] make 8.
    EXPECT_EQ(menu.GetMenuString(2, text, MF_BYCOMMAND), 8);
    EXPECT_EQ(text, L"two \t[T]");
    EXPECT_EQ(menu.GetMenuString(99, text, MF_BYCOMMAND), 0);
    // Only the three top-level entries are counted.
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    menu.CheckMenuItem(4, MF_BYCOMMAND | MF_CHECKED);
    // A lookup by command reaches into submenus: command 4 lies in B.
    EXPECT_TRUE(menu.GetMenuState(4, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(menu.GetMenuState(99, MF_BYCOMMAND), static_cast<UINT>(-1));

    const HMENU handle = menu.GetSafeHmenu();
    // The move leaves the source empty, so only moved can destroy the handle.
    CMenu moved(std::move(menu));
    EXPECT_EQ(menu.GetSafeHmenu(), nullptr);
    EXPECT_EQ(moved.GetSafeHmenu(), handle);
    HMENU spare = CreatePopupMenu();
    EXPECT_FALSE(moved.Attach(spare));  // one is held already
    ::DestroyMenu(spare);
    EXPECT_TRUE(moved.DestroyMenu());
    EXPECT_FALSE(IsMenu(handle));
}

}  // namespace
