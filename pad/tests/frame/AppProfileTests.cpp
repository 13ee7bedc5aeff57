// The application object in this process: where its profile lives and how the
// recent-file list shows in a menu.
#include "QuillnoteApp.h"
#include "RegistryGuard.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One application object shared by every test in this file; each test sets the registry location,
// profile name or recent list it depends on, and the fixture's destructor drops the list it
// loaded.
QuillnoteApp app;

constexpr wchar_t kRecentKey[] = L"Software\\KorvelDariroza\\Quillnote\\Recent File List";

struct LocationCase {
    const wchar_t *company, *secondSubKey, *product, *firstSubKey;
    const wchar_t *registryKey, *profileName;
};

class RegistryLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(RegistryLocation, SetsTheKeyAndJoinsTheProfileName)
{
    // The fields that start with "Old" are set first, so a case that passes nullptr shows which
    // value is left as it was: a null company keeps "OldCompany", and a null product keeps
    // "OldProfile" even when subkeys are given.
    const LocationCase& c = GetParam();
    app.m_strRegistryKey = L"OldCompany";
    app.m_strProfileName = L"OldProfile";
    app.SetRegistryLocation(c.company, c.secondSubKey, c.product, c.firstSubKey);
    EXPECT_EQ(app.m_strRegistryKey, c.registryKey);
    EXPECT_EQ(app.m_strProfileName, c.profileName);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RegistryLocation,
    ::testing::Values(LocationCase{L"KorvelDariroza", nullptr, L"Quillnote", nullptr, L"KorvelDariroza",
                                   L"Quillnote"},
                      LocationCase{L"Co", L"Second", L"Product", L"First", L"Co", L"Product\\First\\Second"},
                      LocationCase{L"Co", L"Second", L"Product", nullptr, L"Co", L"Product\\Second"},
                      LocationCase{L"Co", nullptr, L"Product", L"First", L"Co", L"Product\\First"},
                      LocationCase{L"Co", L"Second", nullptr, L"First", L"Co", L"OldProfile"},
                      LocationCase{nullptr, nullptr, L"Product", nullptr, L"OldCompany", L"Product"},
                      LocationCase{nullptr, nullptr, nullptr, nullptr, L"OldCompany", L"OldProfile"}));

// A recent-file list of three under the pad's key, put back afterwards.
class RecentFiles : public ::testing::Test {
protected:
    // By the time this body runs, the members have been initialised in declaration order: folder
    // comes before existing and missing, so folder.Path() is ready for them. Each value is saved
    // and then deleted, so every test starts with an empty list.
    RecentFiles()
    {
        for (const wchar_t* name : {L"File1", L"File2", L"File3"}) {
            saved.push_back(std::make_unique<SavedRegistryValue>(HKEY_CURRENT_USER, kRecentKey, name));
            DeleteRawValue(HKEY_CURRENT_USER, kRecentKey, name);
        }
        app.SetRegistryLocation(L"KorvelDariroza", nullptr, L"Quillnote", nullptr);
        testing_support::WriteFileBytes(existing, "<p>x</p>");
        menu = CreatePopupMenu();
        // The tests rely on these positions: the recent-file placeholder at position 1, with one
        // item before it and one after it.
        AppendMenuW(menu, MF_STRING, ID_FILE_OPEN, L"開く");
        AppendMenuW(menu, MF_STRING, ID_FILE_MRU_FILE1, L"最近使ったファイル");
        AppendMenuW(menu, MF_STRING, ID_APP_ABOUT, L"バージョン情報");
    }
    ~RecentFiles() override
    {
        DestroyMenu(menu);
        // The list is dropped here so the shared app does not carry this test's entries into the
        // next test.
        app.m_pRecentFileList.reset();
    }
    static void Store(const wchar_t* name, const std::wstring& path)
    {
        // The byte count includes the terminating null: a path of 10 characters is stored as 22
        // bytes.
        SetRawValue(HKEY_CURRENT_USER, kRecentKey, name, REG_SZ, path.c_str(),
                    static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    }
    std::wstring Text(int position) const
    {
        wchar_t text[512] = {};
        GetMenuStringW(menu, position, text, 512, MF_BYPOSITION);
        return text;
    }
    bool Greyed(UINT id) const { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

    SavedKeyAbsence key{HKEY_CURRENT_USER, kRecentKey};
    std::vector<std::unique_ptr<SavedRegistryValue>> saved;
    testing_support::TempFolder folder{L"quillnote_recent"};
    std::wstring existing = folder.Path() + L"recent.html", missing = folder.Path() + L"gone.html";
    HMENU menu = nullptr;
};

TEST_F(RecentFiles, EntriesWhoseFileIsGoneAreGreyed)
{
    Store(L"File1", missing);
    Store(L"File2", existing);
    Store(L"File3", missing);
    app.LoadStdProfileSettings(3);
    CCmdUI::UpdateMenu(menu, &app, TRUE);
    // The three stored entries take the place of the single placeholder, so the three items become
    // five, each labelled "&N path".
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_EQ(Text(1), L"&1 " + missing);
    EXPECT_EQ(Text(2), L"&2 " + existing);
    EXPECT_EQ(Text(3), L"&3 " + missing);
    EXPECT_TRUE(Greyed(ID_FILE_MRU_FILE1));
    EXPECT_FALSE(Greyed(ID_FILE_MRU_FILE1 + 1));
    EXPECT_TRUE(Greyed(ID_FILE_MRU_FILE1 + 2));
    // The items after the list are updated as before.
    EXPECT_EQ(GetMenuItemID(menu, 4), static_cast<UINT>(ID_APP_ABOUT));
    EXPECT_FALSE(Greyed(ID_APP_ABOUT));

    // A file that comes back is enabled at the next opening.
    testing_support::WriteFileBytes(missing, "<p>y</p>");
    CCmdUI::UpdateMenu(menu, &app, TRUE);
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_FALSE(Greyed(ID_FILE_MRU_FILE1));
    DeleteFileW(missing.c_str());
}

TEST_F(RecentFiles, AnEmptyListLeavesItsItemGreyed)
{
    app.LoadStdProfileSettings(3);
    CCmdUI::UpdateMenu(menu, &app, TRUE);
    // With nothing stored, the placeholder stays as it was, with its original text and greyed.
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(Text(1), L"最近使ったファイル");
    EXPECT_TRUE(Greyed(ID_FILE_MRU_FILE1));
}

TEST_F(RecentFiles, TheListOfThreeIsKeptUnderThePadsKey)
{
    Store(L"File1", missing);
    app.LoadStdProfileSettings(3);
    for (int i = 0; i < 4; ++i)
        app.AddToRecentFileList((existing + std::to_wstring(i)).c_str());
    app.AddToRecentFileList(existing.c_str());
    app.AddToRecentFileList((existing + L"2").c_str());  // moves up again
    app.SaveStdProfileSettings();
    auto stored = [](const wchar_t* name) {
        return ReadRegistryString(HKEY_CURRENT_USER, kRecentKey, name, L"<none>");
    };
    EXPECT_EQ(stored(L"File1"), (existing + L"2").c_str());
    EXPECT_EQ(stored(L"File2"), existing.c_str());
    EXPECT_EQ(stored(L"File3"), (existing + L"3").c_str());
    // There is no File4 because the list holds at most three entries.
    EXPECT_EQ(stored(L"File4"), L"<none>");
}

}  // namespace
