/*
 * Tests how DirectFileTranFileAction and ShellFileAction place the "DreskelTran" verb in
 * HKEY_CLASSES_ROOT, inside a RegistrySandbox built from VerbTestKeys. Registration finds the
 * extension's class through the UserChoice ProgId, the extension key's default value and a CurVer
 * redirect, in that order of preference. When none of these names a class, it makes "<ext>file"
 * with an Open command. Removal deletes only the verb key and leaves classes and Open commands in
 * place. Lists of extensions stop at the first failing entry, and invalid or too-long input writes
 * nothing. The last test checks how RegistrySandbox cleans up parent keys it found missing.
 */
#include "DirectFileTranFileAction.h"
#include "RegistrySandbox.h"
#include "ShellFileAction.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

using namespace regtest;

namespace {

const std::wstring kMenu = L"ダイレクト翻訳(&Z)";
const std::wstring kDreskel = L"C:\\KD\\Dreskel.exe";
// The program path has no blank, so it stays unquoted; only the %1 argument is quoted.
const std::wstring kCommand = L"C:\\KD\\Dreskel.exe /d \"%1\"";
const HKEY kRoot = HKEY_CLASSES_ROOT;

std::wstring VerbKey(const std::wstring& progId)
{
    // The verb key sits below a class, either a ProgId or a key path such as
    // "QxTestApps\\qxtest.exe".
    return progId + L"\\shell\\DreskelTran";
}

class ShellVerb : public ::testing::Test {
protected:
    // Covers the test extensions and classes under HKEY_CLASSES_ROOT and the UserChoice keys used
    // below.
    RegistrySandbox sandbox{VerbTestKeys()};
    DirectFileTranFileAction action;
};

struct CommandCase {
    std::wstring dreskelPath;
    std::wstring stored;
};

class StoredCommand : public ShellVerb, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(StoredCommand, QuotesTheProgramOnlyWhenItHoldsABlank)
{
    const CommandCase& c = GetParam();
    // qxtest1 is given an existing class before registration; qxtest2 is left without one.
    ASSERT_TRUE(SetText(kRoot, L".qxtest1", L"", L"QxTestClassA"));
    // Extensions are passed without their leading dot.
    ASSERT_TRUE(action.Register({L"qxtest1", L"qxtest2"}, c.dreskelPath));

    // An extension with a class gets the verb below it, and nothing else changes.
    EXPECT_EQ(GetText(kRoot, VerbKey(L"QxTestClassA")), kMenu);
    EXPECT_EQ(GetText(kRoot, VerbKey(L"QxTestClassA") + L"\\command"), c.stored);
    EXPECT_EQ(GetText(kRoot, L".qxtest1"), L"QxTestClassA");
    // An extension that already has a class gets no fallback "<ext>file" class.
    EXPECT_FALSE(KeyExists(kRoot, L"qxtest1file"));
    // One without gets a class of its own whose Open verb runs the same command.
    EXPECT_EQ(GetText(kRoot, L".qxtest2"), L"qxtest2file");
    EXPECT_EQ(GetText(kRoot, L"qxtest2file\\shell\\Open\\command"), c.stored);
    EXPECT_EQ(GetText(kRoot, VerbKey(L"qxtest2file")), kMenu);
    EXPECT_EQ(GetText(kRoot, VerbKey(L"qxtest2file") + L"\\command"), c.stored);

    for (const wchar_t* extension : {L"qxtest1", L"qxtest2"}) {
        EXPECT_TRUE(action.IsRegistered(extension));
        std::wstring menu, command;
        // Query fills both the menu text and the command from the verb key that the class lookup
        // finds.
        EXPECT_TRUE(ShellFileAction(extension, L"DreskelTran").Query(menu, command));
        EXPECT_EQ(menu, kMenu);
        EXPECT_EQ(command, c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StoredCommand,
    ::testing::Values(CommandCase{kDreskel, kCommand},
                      CommandCase{L"C:\\Program Files\\Korvel Dariroza\\Dreskel.exe",
                                  L"\"C:\\Program Files\\Korvel Dariroza\\Dreskel.exe\" /d \"%1\""}));

TEST_F(ShellVerb, RemovalLeavesTheClassThatRegistrationMade)
{
    // qxtest2 has no class at first, so registration creates "qxtest2file" along with its Open
    // command.
    ASSERT_TRUE(action.Register({L"qxtest2"}, kDreskel));
    ASSERT_TRUE(action.Unregister({L"qxtest2"}));
    EXPECT_FALSE(action.IsRegistered(L"qxtest2"));
    EXPECT_FALSE(KeyExists(kRoot, VerbKey(L"qxtest2file")));
    // Removal deletes only the verb key; the class and the extension's link to it survive.
    EXPECT_EQ(GetText(kRoot, L".qxtest2"), L"qxtest2file");
    EXPECT_EQ(GetText(kRoot, L"qxtest2file\\shell\\Open\\command"), kCommand);
    // The class now exists, so registering again only writes the verb.
    ASSERT_TRUE(action.Register({L"qxtest2"}, L"C:\\Other\\Dreskel.exe"));
    // The Open command keeps the first path, because the class already exists when the second
    // registration runs.
    EXPECT_EQ(GetText(kRoot, L"qxtest2file\\shell\\Open\\command"), kCommand);
    // Only the verb's own command takes the new program path.
    EXPECT_EQ(GetText(kRoot, VerbKey(L"qxtest2file") + L"\\command"), L"C:\\Other\\Dreskel.exe /d \"%1\"");
}

struct PlaceCase {
    const char* name;
    // Each pair is written as the default value of that key under HKEY_CLASSES_ROOT before
    // registering.
    std::vector<std::pair<std::wstring, std::wstring>> classesRoot;  // key, default value
    std::wstring userChoice;
    std::wstring verbBelow;
};

class VerbPlace : public ShellVerb, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(VerbPlace, GoesBelowTheClassTheLookupFinds)
{
    const PlaceCase& c = GetParam();
    for (const auto& [key, text] : c.classesRoot)
        ASSERT_TRUE(SetText(kRoot, key, L"", text));
    // An empty userChoice means no UserChoice ProgId is written.
    if (!c.userChoice.empty()) {
        ASSERT_TRUE(SetText(HKEY_CURRENT_USER, ChoiceKey(L".qxtest3"), L"Progid", c.userChoice));
    }
    ASSERT_TRUE(action.Register({L"qxtest3"}, kDreskel));
    EXPECT_EQ(GetText(kRoot, VerbKey(c.verbBelow) + L"\\command"), kCommand);
    // No fallback class is made in any case, because each case names a class somewhere.
    EXPECT_FALSE(KeyExists(kRoot, L"qxtest3file"));
    if (c.classesRoot.empty()) {
        // With only a UserChoice, registration does not create the ".qxtest3" key itself.
        EXPECT_FALSE(KeyExists(kRoot, L".qxtest3"));
    }
    EXPECT_TRUE(action.IsRegistered(L"qxtest3"));
    ASSERT_TRUE(action.Unregister({L"qxtest3"}));
    EXPECT_FALSE(KeyExists(kRoot, VerbKey(c.verbBelow)));
    // Removal deletes only the verb key, and the "shell" key above it stays.
    EXPECT_TRUE(KeyExists(kRoot, c.verbBelow + L"\\shell"));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, VerbPlace,
    ::testing::Values(
        PlaceCase{"OnlyAUserChoice", {}, L"QxTestClassC", L"QxTestClassC"},
        PlaceCase{"UserChoiceNamingAKeyPath", {}, L"QxTestApps\\qxtest.exe", L"QxTestApps\\qxtest.exe"},
        PlaceCase{
            "UserChoiceOverClassesRoot", {{L".qxtest3", L"QxTestClassB"}}, L"QxTestClassC", L"QxTestClassC"},
        PlaceCase{"CurrentVersion",
                  {{L".qxtest3", L"QxTestClassB"}, {L"QxTestClassB\\CurVer", L"QxTestClassA"}},
                  L"",
                  L"QxTestClassA"}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST_F(ShellVerb, VerbWithoutCommandIsNotRegisteredAndStaysOnRemoval)
{
    ASSERT_TRUE(SetText(kRoot, L".qxtest1", L"", L"QxTestClassA"));
    ASSERT_TRUE(SetText(kRoot, VerbKey(L"QxTestClassA"), L"", L"menu only"));
    ShellFileAction verb(L"qxtest1", L"DreskelTran");
    std::wstring menu = L"stale", command = L"stale";
    // Without a command, Query returns false but still reports the menu text and clears command.
    EXPECT_FALSE(verb.Query(menu, command));
    EXPECT_EQ(menu, L"menu only");
    EXPECT_EQ(command, L"");
    EXPECT_FALSE(action.IsRegistered(L"qxtest1"));

    // Counts as success even though the verb key stays, since the extension was not registered.
    EXPECT_TRUE(action.Unregister({L"qxtest1"}));
    EXPECT_EQ(GetText(kRoot, VerbKey(L"QxTestClassA")), L"menu only");

    ASSERT_TRUE(action.Register({L"qxtest1"}, kDreskel));
    EXPECT_TRUE(action.IsRegistered(L"qxtest1"));
    // Registering over the command-less verb replaces its menu text with the tool's.
    EXPECT_EQ(GetText(kRoot, VerbKey(L"QxTestClassA")), kMenu);
}

TEST_F(ShellVerb, QueryNamesTheKeyWhenTheMenuTextIsMissing)
{
    ASSERT_TRUE(SetText(kRoot, L".qxtest1", L"", L"QxTestClassA"));
    ASSERT_TRUE(SetText(kRoot, VerbKey(L"QxTestClassA") + L"\\command", L"", L"x.exe /d"));
    std::wstring menu, command;
    EXPECT_TRUE(ShellFileAction(L"qxtest1", L"DreskelTran").Query(menu, command));
    // When the verb key has no default text, the menu falls back to the verb's own name.
    EXPECT_EQ(menu, L"DreskelTran");
    EXPECT_EQ(command, L"x.exe /d");
    // Values of another type read as missing.
    const DWORD number = 1;
    // Both values are changed to REG_DWORD, so the menu and the command read as missing.
    ASSERT_TRUE(SetRaw(kRoot, VerbKey(L"QxTestClassA"), L"", REG_DWORD, &number, sizeof(number)));
    ASSERT_TRUE(
        SetRaw(kRoot, VerbKey(L"QxTestClassA") + L"\\command", L"", REG_DWORD, &number, sizeof(number)));
    // With no command, Query returns false, while the menu still falls back to the verb name.
    EXPECT_FALSE(ShellFileAction(L"qxtest1", L"DreskelTran").Query(menu, command));
    EXPECT_EQ(menu, L"DreskelTran");
    EXPECT_FALSE(action.IsRegistered(L"qxtest1"));
}

TEST_F(ShellVerb, ExtensionKeyOfAnotherTypeCountsAsNoClass)
{
    // The extension key's default value is a number, not text, so no class name can be read from
    // it.
    ASSERT_TRUE(SetDword(kRoot, L".qxtest4", L"", 5));
    EXPECT_FALSE(action.IsRegistered(L"qxtest4"));
    ASSERT_TRUE(action.Register({L"qxtest4"}, kDreskel));
    // Registration overwrites that number with the text of the fallback class name.
    EXPECT_EQ(GetText(kRoot, L".qxtest4"), L"qxtest4file");
    EXPECT_TRUE(action.IsRegistered(L"qxtest4"));
}

struct ExistingClassCase {
    const char* name;
    DWORD type;  // of the class's Open command; REG_NONE: the class has none
    std::wstring command;
};

class ExistingClass : public ShellVerb, public ::testing::WithParamInterface<ExistingClassCase> {};

// The extension names no class, but a class of the name registration would make is
// there: its Open command belongs to whichever program opens such files, registration
// and removal leave it as it was, and only a class without one gets the tool's.
TEST_P(ExistingClass, KeepsTheOpenCommandOfAnotherProgram)
{
    const ExistingClassCase& c = GetParam();
    const std::wstring open = L"qxtest4file\\shell\\Open\\command";
    // Unrelated content of the class that must survive both registration and removal.
    ASSERT_TRUE(SetText(kRoot, L"qxtest4file\\DefaultIcon", L"", L"C:\\Editor\\edit.exe,0"));
    if (c.type != REG_NONE) {
        // The stored size counts the terminator: (size + 1) characters of two bytes each.
        ASSERT_TRUE(SetRaw(kRoot, open, L"", c.type, c.command.c_str(),
                           static_cast<DWORD>((c.command.size() + 1) * sizeof(wchar_t))));
    }
    const RawValue before = GetRaw(kRoot, open, L"");

    ASSERT_TRUE(action.Register({L"qxtest4"}, kDreskel));
    EXPECT_EQ(GetText(kRoot, L".qxtest4"), L"qxtest4file");
    EXPECT_EQ(GetText(kRoot, VerbKey(L"qxtest4file") + L"\\command"), kCommand);
    EXPECT_TRUE(action.IsRegistered(L"qxtest4"));
    const RawValue registered = GetRaw(kRoot, open, L"");
    // Only a missing or empty Open command is replaced by the tool's command.
    if (c.type == REG_NONE || c.command.empty()) {
        EXPECT_EQ(GetText(kRoot, open), kCommand);
    } else {
        EXPECT_EQ(registered.type, before.type);
        EXPECT_EQ(registered.bytes, before.bytes);
    }

    ASSERT_TRUE(action.Unregister({L"qxtest4"}));
    EXPECT_FALSE(KeyExists(kRoot, VerbKey(L"qxtest4file")));
    const RawValue removed = GetRaw(kRoot, open, L"");
    // Removal leaves the Open command exactly as registration left it.
    EXPECT_EQ(removed.type, registered.type);
    EXPECT_EQ(removed.bytes, registered.bytes);
    EXPECT_EQ(GetText(kRoot, L"qxtest4file\\DefaultIcon"), L"C:\\Editor\\edit.exe,0");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ExistingClass,
    ::testing::Values(ExistingClassCase{"PlainString", REG_SZ, L"C:\\Editor\\edit.exe \"%1\""},
                      ExistingClassCase{"ExpandableString", REG_EXPAND_SZ,
                                        L"%SystemRoot%\\system32\\edit.exe %1"},
                      ExistingClassCase{"EmptyCommand", REG_SZ, L""},
                      ExistingClassCase{"NoOpenCommand", REG_NONE, L""}),
    [](const ::testing::TestParamInfo<ExistingClassCase>& info) { return std::string(info.param.name); });

TEST_F(ShellVerb, RemovingWhatWasNeverThereSucceedsAndWritesNothing)
{
    ASSERT_TRUE(SetText(kRoot, L".qxtest1", L"", L"QxTestClassA"));
    // qxtest1 has a class but no verb, and qxtest5 has no key at all; both count as nothing to
    // remove.
    EXPECT_TRUE(action.Unregister({L"qxtest1", L"qxtest5"}));
    // Removal does not create the class that ".qxtest1" names.
    EXPECT_FALSE(KeyExists(kRoot, L"QxTestClassA"));
    EXPECT_FALSE(KeyExists(kRoot, L".qxtest5"));
    EXPECT_FALSE(action.IsRegistered(L"qxtest5"));
    // Empty lists succeed without touching the registry.
    EXPECT_TRUE(action.Register({}, kDreskel));
    EXPECT_TRUE(action.Unregister({}));
    EXPECT_FALSE(KeyExists(kRoot, L"QxTestClassA"));
}

TEST_F(ShellVerb, ListsStopAtTheFirstFailure)
{
    // The empty entry at index 2 fails, so qxtest1 and qxtest2 are registered and qxtest3 is never
    // reached.
    EXPECT_FALSE(action.Register({L"qxtest1", L"qxtest2", L"", L"qxtest3"}, kDreskel));
    EXPECT_TRUE(action.IsRegistered(L"qxtest1"));
    EXPECT_TRUE(action.IsRegistered(L"qxtest2"));
    EXPECT_FALSE(action.IsRegistered(L""));
    EXPECT_FALSE(KeyExists(kRoot, L".qxtest3"));

    // qxtest1 is removed, the empty entry fails, and qxtest2 keeps its verb.
    EXPECT_FALSE(action.Unregister({L"qxtest1", L"", L"qxtest2"}));
    EXPECT_FALSE(action.IsRegistered(L"qxtest1"));
    EXPECT_TRUE(action.IsRegistered(L"qxtest2"));
}

TEST_F(ShellVerb, DreskelPathTooLongForTheCommandWritesNothing)
{
    // 3 + 240 + 12 = 255 characters; with " /d \"%1\"" added the command reaches 263, past
    // MAX_PATH (260).
    const std::wstring longPath = L"C:\\" + std::wstring(240, L'd') + L"\\Dreskel.exe";
    EXPECT_FALSE(action.Register({L"qxtest2"}, longPath));
    // The refusal comes before anything is written, so not even the extension key appears.
    EXPECT_FALSE(KeyExists(kRoot, L".qxtest2"));
    EXPECT_FALSE(KeyExists(kRoot, L"qxtest2file"));
}

struct RefusedCase {
    const char* name;
    std::wstring extension, verb, menu, commandLine;
};

class RefusedRegistration : public ShellVerb, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRegistration, WritesNothing)
{
    const RefusedCase& c = GetParam();
    // Each case uses ShellFileAction::Register directly, with a menu text and a full command line.
    EXPECT_FALSE(ShellFileAction(c.extension, c.verb).Register(c.menu, c.commandLine));
    // Every case uses the extension qxtest6 or none, so these two keys show whether anything was
    // written.
    EXPECT_FALSE(KeyExists(kRoot, L".qxtest6"));
    EXPECT_FALSE(KeyExists(kRoot, L"qxtest6file"));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedRegistration,
    ::testing::Values(RefusedCase{"NoArguments", L"qxtest6", L"QxVerb", L"menu", L"C:\\KD\\Dreskel.exe"},
                      RefusedCase{"QuotedProgramWithoutArguments", L"qxtest6", L"QxVerb", L"menu",
                                  L"\"C:\\Program Files\\Dreskel.exe\""},
                      RefusedCase{"EmptyCommand", L"qxtest6", L"QxVerb", L"menu", L""},
                      RefusedCase{"EmptyMenu", L"qxtest6", L"QxVerb", L"", kCommand},
                      RefusedCase{"EmptyVerb", L"qxtest6", L"", L"menu", kCommand},
                      RefusedCase{"EmptyExtension", L"", L"QxVerb", L"menu", kCommand},
                      RefusedCase{"CommandBeyondThePathBuffer", L"qxtest6", L"QxVerb", L"menu",
                                  std::wstring(MAX_PATH, L'x') + L" /d"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace

// Other tests write below a parent key that was missing when a sandbox began: the sandbox
// takes its own keys away and leaves the parent with theirs.
TEST(RegistrySandboxTest, LeavesAMissingParentThatOthersFilledMeanwhile)
{
    const std::wstring parent = L"Software\\QxSandboxTest";
    const std::wstring own = parent + L"\\Own\\Deeper", other = parent + L"\\Other";
    // Ensures that the parent is missing when the first sandbox begins.
    SHDeleteKeyW(HKEY_CURRENT_USER, parent.c_str());
    {
        RegistrySandbox sandbox({{HKEY_CURRENT_USER, own}});
        ASSERT_TRUE(SetText(HKEY_CURRENT_USER, own, L"v", L"x"));
        // Written outside the sandbox's own key, standing for another test's data under the shared
        // parent.
        ASSERT_TRUE(SetText(HKEY_CURRENT_USER, other, L"v", L"y"));
    }
    // The sandbox removed its own branch but kept the parent, because the parent still holds
    // "Other".
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, parent + L"\\Own"));
    EXPECT_EQ(GetText(HKEY_CURRENT_USER, other, L"v"), L"y");
    // The parent now exists but is empty, and the next sandbox finds it present.
    SHDeleteKeyW(HKEY_CURRENT_USER, other.c_str());
    {
        RegistrySandbox sandbox({{HKEY_CURRENT_USER, own}});
        ASSERT_TRUE(SetText(HKEY_CURRENT_USER, own, L"v", L"x"));
    }
    // The parent existed before the second sandbox began, so the sandbox leaves it in place.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, parent)) << "the parent existed when this sandbox began";
    SHDeleteKeyW(HKEY_CURRENT_USER, parent.c_str());
    {
        RegistrySandbox sandbox({{HKEY_CURRENT_USER, own}});
        ASSERT_TRUE(SetText(HKEY_CURRENT_USER, own, L"v", L"x"));
    }
    // A parent that was missing at the start and is empty at the end is removed as well.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, parent))
        << "an emptied parent that the sandbox found missing goes";
}
