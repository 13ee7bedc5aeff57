/*
 * Tests how the engine menu builds its catalogue and menus from scripted client modules, filtered
 * by an allow-list file. Each test installs sample modules, writes the allow list and a script of
 * engines, then calls Load. It checks the catalogue, keyed and ordered by display text, and the
 * menu built from it. A display text "group - item" is split at its first " - " into submenu title
 * and item text, and command ids go out from 32843 in catalogue order. Selecting and checking
 * engines is tested against those ids, including the end of the command range and entries with no
 * item.
 */
#include "AnsiText.h"
#include "ClientLibrary.h"
#include "EngineMenuSearch.h"
#include "KQAelFile.h"
#include "ModuleTestFixture.h"
#include "TranslateEngineMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace korvel_client;

namespace {

// Runs with this program's own allow-list file, written by each test and removed after.
class EngineMenu : public ModuleTest {
protected:
    void TearDown() override
    {
        // Deleted after each test so a list written by one test never reaches the next.
        DeleteFileW(aelPath.c_str());
        ModuleTest::TearDown();
    }
    void AllowList(const std::string& bytes)
    {
        // Truncates so each test's list fully replaces any earlier one.
        std::ofstream(aelPath.c_str(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The item text of a command and the title of its submenu.
    std::pair<std::wstring, std::wstring> Item(UINT id) const
    {
        // The pair holds the submenu title first and the item text second, the order the tests
        // compare against.
        return {GetSubMenuTitleOfCommand(menu, id), GetMenuItemText(menu, id, MF_BYCOMMAND).str()};
    }
    std::vector<std::wstring> Titles() const
    {
        std::vector<std::wstring> titles;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            titles.push_back(GetMenuItemText(menu, i, MF_BYPOSITION).str());
        return titles;
    }
    std::vector<UINT> Checked() const
    {
        std::vector<UINT> ids;
        // Looks five ids past the last engine command, so items numbered beyond the range, like
        // the 102nd entry's, are still seen.
        for (UINT id = kFirstEngineCommand; id <= kLastEngineCommand + 5; ++id) {
            const UINT state = menu.GetMenuState(id, MF_BYCOMMAND);
            // GetMenuState gives -1 for an id with no item; those ids are skipped.
            if (state != static_cast<UINT>(-1) && (state & MF_CHECKED))
                ids.push_back(id);
        }
        return ids;
    }

    const std::wstring aelPath = GetAelFilePath(nullptr);
    TranslateEngineMenu menu;
};

TEST_F(EngineMenu, CatalogueIsOrderedByDisplayTextAndTheIdsFollowIt)
{
    Install(L"Fast");
    AllowList("*:*\n");
    // Each line gives an engine id, its display text and a tag; the tag is appended as " \t[tag]".
    clients.SetScript("engine\tZ1\t英語 - 高速\tF\n"
                      "engine\tA1\t日本語 - 標準\tS\n"
                      "engine\tB1\t英語 - 標準\tS\n");
    ASSERT_EQ(menu.Load(), S_OK);
    std::vector<std::wstring> texts;
    for (const auto& [text, engine] : menu.GetCatalogue())
        texts.push_back(text);
    // Sorted by whole display text, not script order; ids 32843 to 32845 follow this order, and
    // entries sharing a group land in one submenu.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"日本語 - 標準 \t[S]", L"英語 - 標準 \t[S]",
                                                L"英語 - 高速 \t[F]"}));
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"日本語", L"英語"}));
    EXPECT_EQ(Item(32843), std::make_pair(std::wstring(L"日本語"), std::wstring(L"標準 \t[S]")));
    EXPECT_EQ(Item(32844), std::make_pair(std::wstring(L"英語"), std::wstring(L"標準 \t[S]")));
    EXPECT_EQ(Item(32845), std::make_pair(std::wstring(L"英語"), std::wstring(L"高速 \t[F]")));
    // The key joins module name and engine id with a colon.
    EXPECT_EQ(menu.GetCatalogue().at(L"英語 - 高速 \t[F]").GetKey(), L"Fast:Z1");
    // The third logged call is the engine-list request, compared as the module logs its arguments.
    EXPECT_EQ(clients.Calls().at(2), "Fast TVX_GetEngineList handle=257 filter=00000c01 rest=zero");
}

TEST_F(EngineMenu, EqualDisplayTextsMergeAndTheLaterEngineWins)
{
    Install(L"One");
    Install(L"Two");
    AllowList("*:*\n");
    // Both modules read the same script, so "G - Same" is reported four times in all.
    clients.SetScript(
        "engine\tFIRST\tG - Same\tT\nengine\tSECOND\tG - Same\tT\nengine\tOTHER\tG - Other\tT\n");
    ASSERT_EQ(menu.Load(), S_OK);
    std::vector<std::wstring> modules;
    ASSERT_EQ(ListClientModuleNames(modules), S_OK);
    ASSERT_EQ(modules.size(), 2u);
    // Equal display texts collapse into one catalogue entry, leaving two.
    ASSERT_EQ(menu.GetCatalogue().size(), 2u);
    // The module listed later, and within it the engine listed later.
    EXPECT_EQ(menu.GetCatalogue().at(L"G - Same \t[T]").GetKey(), modules[1] + L":SECOND");
}

TEST_F(EngineMenu, EntriesWithoutGroupOrItemUseUpTheirId)
{
    Install(L"Fast");
    AllowList("*:*\n");
    clients.SetScript("engine\t1\tA - x\tT\nengine\t2\tB-nogroup\tT\nengine\t3\tC - two - parts\tT\n"
                      "engine\t4\tD - \tT\n");
    ASSERT_EQ(menu.Load(), S_OK);
    // Order: "A - x", "B-nogroup", "C - two - parts", "D - " (its item is " \t[T]", not empty).
    EXPECT_EQ(Item(32843).second, L"x \t[T]");
    // B-nogroup has no " - " and gets no item, yet its id 32844 is used up, so C takes 32845.
    EXPECT_EQ(menu.GetMenuState(32844, MF_BYCOMMAND), static_cast<UINT>(-1));
    // Only the first " - " splits; the rest stays in the item text.
    EXPECT_EQ(Item(32845), std::make_pair(std::wstring(L"C"), std::wstring(L"two - parts \t[T]")));
    EXPECT_EQ(Item(32846), std::make_pair(std::wstring(L"D"), std::wstring(L" \t[T]")));
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"A", L"C", L"D"}));
}

TEST_F(EngineMenu, ExactlyOneEngineGivesOneSubmenuWithOneItem)
{
    Install(L"Fast");
    // Allows only engine EJ of module Fast; JE from the same script is left out.
    AllowList("Fast:EJ\n");
    clients.SetScript("engine\tEJ\t英語 - 標準\tS\nengine\tJE\t日本語 - 標準\tS\n");
    ASSERT_EQ(menu.Load(), S_OK);
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"英語"}));
    EXPECT_EQ(GetMenuItemCount(menu.GetSubMenu(0)), 1);
    EXPECT_EQ(GetMenuItemID(menu.GetSubMenu(0), 0), 32843u);
}

TEST_F(EngineMenu, CommandRangeEndsWithTheHundredAndFirstEntry)
{
    Install(L"Fast");
    AllowList("*:*\n");
    // The script directive yields 102 engines of group G, so all items go into one submenu.
    clients.SetScript("engines-repeat\t102\tE\tG - \tT\n");
    ASSERT_EQ(menu.Load(), S_OK);
    ASSERT_EQ(menu.GetCatalogue().size(), 102u);
    // nth counts from 1 in catalogue order.
    auto nth = [&](size_t n) { return std::next(menu.GetCatalogue().begin(), n - 1)->second; };
    // Entry 101 takes 32843 + 100 = 32943, the last id selection accepts; entry 102 still gets an
    // item at 32944.
    EXPECT_EQ(Item(32943).second, GetEngineItemName(nth(101).GetDisplayText()));
    EXPECT_EQ(Item(32944).second, GetEngineItemName(nth(102).GetDisplayText()));  // beyond the view's range
    EXPECT_EQ(menu.SelectEngine(nth(101).GetKey().c_str()), S_OK);
    EXPECT_EQ(menu.GetCheckedEngineId(), 32943);
    // Outside the range selection fails and the check on 32943 stays.
    EXPECT_EQ(menu.SelectEngine(nth(102).GetKey().c_str()), E_FAIL);
    EXPECT_EQ(Checked(), (std::vector<UINT>{32943}));
    // Checking an id beyond the range clears the old check without checking the new item, so
    // nothing is checked.
    menu.CheckEngine(32944);
    EXPECT_EQ(Checked(), (std::vector<UINT>{}));
    EXPECT_EQ(menu.GetCheckedEngineId(), -1);
}

TEST_F(EngineMenu, SelectingTheThirdEntryChecksItAlone)
{
    Install(L"Fast");
    AllowList("*:*\n");
    clients.SetScript("engine\ta\tG - 1\tT\nengine\tb\tG - 2\tT\nengine\tc\tH - 3\tT\nengine\td\tH - 4\tT\n");
    ASSERT_EQ(menu.Load(), S_OK);
    // A check set beforehand on the first entry must be removed by the selection.
    menu.CheckEngine(32843);
    EXPECT_EQ(menu.SelectEngine(L"Fast:c"), S_OK);
    EXPECT_EQ(Checked(), (std::vector<UINT>{32845}));
    EXPECT_EQ(menu.GetCheckedEngineId(), 32845);
    EXPECT_EQ(menu.GetCurrentEngine().GetKey(), L"Fast:c");
    // Keys match exactly and with case: a wrong case, an empty key, an unknown engine or a bare
    // module name all fail and leave the check alone.
    for (const wchar_t* key : {L"Fast:C", L"", L"Fast:z", L"Fast"})
        EXPECT_EQ(menu.SelectEngine(key), E_FAIL);
    EXPECT_EQ(Checked(), (std::vector<UINT>{32845}));
}

TEST_F(EngineMenu, CheckedSearchStopsAtAnIdWithoutItem)
{
    Install(L"Fast");
    AllowList("*:*\n");
    // "A - 1", "B" (no item), "C - 3": the check on 32845 is not found behind 32844.
    clients.SetScript("engine\t1\tA - 1\tT\nengine\t2\tB\tT\nengine\t3\tC - 3\tT\n");
    ASSERT_EQ(menu.Load(), S_OK);
    // The search for the checked item walks ids from the first and stops at 32844, which has no
    // item, so the check on 32845 is never reached.
    menu.CheckEngine(32845);
    EXPECT_EQ(Checked(), (std::vector<UINT>{32845}));
    EXPECT_EQ(menu.GetCheckedEngineId(), -1);
    // Nothing found checked: the first entry without " - " matches the empty title and text.
    EXPECT_EQ(menu.GetCurrentEngine().GetKey(), L"Fast:2");
    // Entry B has no item, so selecting it by key fails as well.
    EXPECT_EQ(menu.SelectEngine(L"Fast:2"), E_FAIL);
}

TEST_F(EngineMenu, NothingCheckedGivesTheEmptyEngine)
{
    Install(L"Fast");
    AllowList("*:*\n");
    clients.SetScript("engines-sample\n");
    ASSERT_EQ(menu.Load(), S_OK);
    EXPECT_EQ(menu.GetCheckedEngineId(), -1);
    EXPECT_TRUE(menu.GetCurrentEngine().IsEmpty());
}

TEST_F(EngineMenu, NoAllowListFileLoadsNoModuleAndLeavesNoMenu)
{
    Install(L"Fast");
    // Without the allow-list file, Load fails before any module loads: the log, attach lines
    // included, stays empty.
    EXPECT_EQ(menu.Load(), E_FAIL);
    EXPECT_EQ(menu.GetSafeHmenu(), nullptr);
    EXPECT_EQ(menu.GetCheckedEngineId(), -1);
    EXPECT_TRUE(menu.GetCurrentEngine().IsEmpty());
    EXPECT_EQ(menu.SelectEngine(L"Fast:EJ-STD"), E_FAIL);
    EXPECT_TRUE(clients.Log().empty());
}

TEST_F(EngineMenu, RefusedModulesAreNeverLoadedAndFailingOnesAreSkipped)
{
    Install(L"Refused");
    Install(L"Failing");
    Install(L"Good");
    // Broken is made from the NoFreeProperties sample and adds nothing to the catalogue either.
    Install(L"Broken", L"NoFreeProperties");
    AllowList("Good:*\nFailing:*\nBroken:*\n");
    // The engine line serves every module, while the lines after [Failing] make only that module's
    // TVX_GetEngineList fail.
    clients.SetScript("engine\tE\tG - e\tT\n[Failing]\nhr\tTVX_GetEngineList\t0x80004005\n");
    ASSERT_EQ(menu.Load(), S_OK);
    ASSERT_EQ(menu.GetCatalogue().size(), 1u);
    EXPECT_EQ(menu.GetCatalogue().begin()->second.GetKey(), L"Good:E");
    // A module missing from the allow list must not write even an attach line.
    for (const std::string& line : clients.Log())
        EXPECT_NE(line.rfind("Refused ", 0), 0u) << line;
}

TEST_F(EngineMenu, NoAllowedEngineFails)
{
    Install(L"Fast");
    // A line without a colon allows no engine, so the catalogue stays empty and Load reports
    // E_FAIL with no menu.
    AllowList("*\n");
    EXPECT_EQ(menu.Load(), E_FAIL);
    EXPECT_TRUE(menu.GetCatalogue().empty());
    EXPECT_EQ(menu.GetSafeHmenu(), nullptr);
}

TEST_F(EngineMenu, UnterminatedFieldsAreReadWithinTheirLength)
{
    Install(L"Fast");
    AllowList("*:*\n");
    // The script fills each field with X and no terminator, so reads must stop at the field sizes:
    // 96 for the id, 256 for the name and 32 for the tag.
    clients.SetScript("engine-unterminated\tX\n");
    ASSERT_EQ(menu.Load(), S_OK);
    ASSERT_EQ(menu.GetCatalogue().size(), 1u);
    const TranslateEngine& engine = menu.GetCatalogue().begin()->second;
    EXPECT_EQ(engine.GetKey(), L"Fast:" + std::wstring(96, L'X'));
    EXPECT_EQ(engine.GetDisplayText(), std::wstring(256, L'X') + L" \t[" + std::wstring(32, L'X') + L"]");
}

TEST_F(EngineMenu, ThousandsOfEnginesLoad)
{
    Install(L"Fast");
    AllowList("*:*\n");
    // 3000 entries share group G and one submenu, far past the command range, and none are
    // dropped.
    clients.SetScript("engines-repeat\t3000\tE\tG - \tT\n");
    ASSERT_EQ(menu.Load(), S_OK);
    EXPECT_EQ(menu.GetCatalogue().size(), 3000u);
    EXPECT_EQ(GetMenuItemCount(menu.GetSubMenu(0)), 3000);
}

TEST_F(EngineMenu, ModulesComeFromTheLibraryFolderWhenTheProgramFolderHasNone)
{
    // The only module sits in the library folder under the name Far, not beside the program.
    clients.Install(L"Sample", LibDir(), L"Far");
    AllowList("*:*\n");
    clients.SetScript("engines-sample\n");
    std::vector<std::wstring> modules;
    EXPECT_EQ(ListClientModuleNames(modules), S_OK);
    EXPECT_EQ(modules, (std::vector<std::wstring>{L"Far"}));
    ASSERT_EQ(menu.Load(), S_OK);
    EXPECT_EQ(menu.SelectEngine(L"Far:EJ-STD"), S_OK);
    EXPECT_EQ(menu.GetCurrentEngine().GetDisplayText(), L"英語 - 英日 標準 \t[EJ]");
}

}  // namespace
