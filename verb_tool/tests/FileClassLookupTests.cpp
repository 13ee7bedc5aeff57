/*
 * Checks how an extension's file class is found, using a registry sandbox that each test fills
 * with its own values. The order is the per-user choice, then the per-machine choice, then the
 * class named under HKEY_CLASSES_ROOT, where a CurVer default replaces that class once. It also
 * checks what GetShellKey, HasFileClass and HasVerbCommand make of the result. Each parameterised
 * row writes its values first, then compares every lookup with the row's expectations. A fresh
 * sandbox per test removes the tests' keys before and after.
 */
#include "FileClassLookup.h"
#include "RegistrySandbox.h"

#include <gtest/gtest.h>

using namespace regtest;

namespace {

// This extension is among the keys VerbTestKeys lists, so every value the tests write under it is
// removed again.
const std::wstring kExt = L".qxtest1";

// One registry value to write. REG_SZ writes text, REG_DWORD makes the test write the number 1
// whatever the text, and REG_BINARY makes the verb test write the first four bytes of the text.
struct Value {
    HKEY root;
    std::wstring key;
    std::wstring name;
    std::wstring text;
    DWORD type = REG_SZ;
};

// The user's choice is read from the value named Progid under the extension's UserChoice key.
// Passing REG_DWORD stores a number there instead of text.
Value UserChoice(const std::wstring& progId, DWORD type = REG_SZ)
{
    return {HKEY_CURRENT_USER, ChoiceKey(kExt), L"Progid", progId, type};
}
Value MachineChoice(const std::wstring& progId)
{
    return {HKEY_LOCAL_MACHINE, ChoiceKey(kExt), L"Progid", progId};
}
// An empty value name sets the key's default value, which is where a class name is expected.
Value ClassOf(const std::wstring& key, const std::wstring& progId)
{
    return {HKEY_CLASSES_ROOT, key, L"", progId};
}

struct ClassCase {
    const char* name;
    std::vector<Value> values;
    // What each of the three sources should give on its own, and the class GetProgId should settle
    // on. An empty string means nothing was found.
    std::wstring fromUser, fromMachine, fromClassesRoot, progId;
};

class FileClassLookup : public ::testing::TestWithParam<ClassCase> {
protected:
    RegistrySandbox sandbox{VerbTestKeys()};
};

TEST_P(FileClassLookup, TakesTheFirstSourceThatNamesAClass)
{
    const ClassCase& c = GetParam();
    for (const Value& v : c.values) {
        if (v.type == REG_DWORD) {
            ASSERT_TRUE(SetDword(v.root, v.key, v.name, 1));
        } else {
            ASSERT_TRUE(SetText(v.root, v.key, v.name, v.text));
        }
    }
    EXPECT_EQ(GetProgIdFromUserChoiceCU(kExt), c.fromUser);
    EXPECT_EQ(GetProgIdFromUserChoiceLM(kExt), c.fromMachine);
    EXPECT_EQ(GetProgIdFromClassesRoot(kExt), c.fromClassesRoot);
    EXPECT_EQ(GetProgId(kExt), c.progId);

    // Both outputs start with values a lookup would never give, so the checks below show that
    // GetShellKey overwrites them even when it fails.
    HKEY root = HKEY_CURRENT_USER;
    std::wstring key = L"stale";
    if (c.progId.empty()) {
        // With no class found the call gives E_FAIL and still clears the root to null and the key
        // to empty.
        EXPECT_EQ(GetShellKey(kExt, root, key, true), E_FAIL);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(key, L"");
        EXPECT_FALSE(HasFileClass(kExt));
    } else {
        EXPECT_EQ(GetShellKey(kExt, root, key, true), S_OK);
        EXPECT_EQ(root, HKEY_CLASSES_ROOT);
        EXPECT_EQ(key, c.progId + L"\\shell\\");
        EXPECT_EQ(GetShellKey(kExt, root, key, false), S_OK);
        EXPECT_EQ(key, c.progId + L"\\shell");
        EXPECT_TRUE(HasFileClass(kExt));
    }
}

// A user choice beats a machine choice, which beats HKEY_CLASSES_ROOT. An empty or non-text user
// choice counts as none. A class's CurVer default replaces the class once, not again for the class
// it names, and only when it is non-empty text. A choice may name a key path rather than a plain
// class. An extension key holding only other values names no class.
INSTANTIATE_TEST_SUITE_P(
    Sources, FileClassLookup,
    ::testing::Values(
        ClassCase{
            "UserChoiceFirst",
            {UserChoice(L"QxTestClassA"), MachineChoice(L"QxTestClassC"), ClassOf(kExt, L"QxTestClassB")},
            L"QxTestClassA",
            L"QxTestClassC",
            L"QxTestClassB",
            L"QxTestClassA"},
        ClassCase{"MachineChoiceWithoutUserChoice",
                  {MachineChoice(L"QxTestClassC"), ClassOf(kExt, L"QxTestClassB")},
                  L"",
                  L"QxTestClassC",
                  L"QxTestClassB",
                  L"QxTestClassC"},
        ClassCase{"EmptyUserChoiceCountsAsNone",
                  {UserChoice(L""), MachineChoice(L"QxTestClassC")},
                  L"",
                  L"QxTestClassC",
                  L"",
                  L"QxTestClassC"},
        ClassCase{"UserChoiceOfAnotherType",
                  {UserChoice(L"", REG_DWORD), ClassOf(kExt, L"QxTestClassB")},
                  L"",
                  L"",
                  L"QxTestClassB",
                  L"QxTestClassB"},
        ClassCase{
            "ClassesRootOnly", {ClassOf(kExt, L"QxTestClassB")}, L"", L"", L"QxTestClassB", L"QxTestClassB"},
        ClassCase{"CurrentVersion",
                  {ClassOf(kExt, L"QxTestClassB"), ClassOf(L"QxTestClassB\\CurVer", L"QxTestClassC")},
                  L"",
                  L"",
                  L"QxTestClassC",
                  L"QxTestClassC"},
        ClassCase{"CurrentVersionTakenOnce",
                  {ClassOf(kExt, L"QxTestClassB"), ClassOf(L"QxTestClassB\\CurVer", L"QxTestClassC"),
                   ClassOf(L"QxTestClassC\\CurVer", L"QxTestClassA")},
                  L"",
                  L"",
                  L"QxTestClassC",
                  L"QxTestClassC"},
        ClassCase{"EmptyCurrentVersion",
                  {ClassOf(kExt, L"QxTestClassB"), ClassOf(L"QxTestClassB\\CurVer", L"")},
                  L"",
                  L"",
                  L"QxTestClassB",
                  L"QxTestClassB"},
        ClassCase{
            "CurrentVersionKeyWithoutDefault",
            {ClassOf(kExt, L"QxTestClassB"), Value{HKEY_CLASSES_ROOT, L"QxTestClassB\\CurVer", L"x", L"y"}},
            L"",
            L"",
            L"QxTestClassB",
            L"QxTestClassB"},
        ClassCase{"ChoiceNamingAKeyPath",
                  {UserChoice(L"QxTestApps\\qxtest.exe")},
                  L"QxTestApps\\qxtest.exe",
                  L"",
                  L"",
                  L"QxTestApps\\qxtest.exe"},
        ClassCase{"NoSource", {}, L"", L"", L"", L""},
        ClassCase{"ExtensionKeyWithoutDefault",
                  {Value{HKEY_CLASSES_ROOT, kExt, L"Content Type", L"text/x"}},
                  L"",
                  L"",
                  L"",
                  L""}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

// The values to add under QxTestClassA, the verb to ask for, and whether that verb should count as
// having a command.
struct VerbCase {
    const char* name;
    std::vector<Value> values;
    std::wstring verb;
    bool hasCommand;
};

class VerbCommand : public ::testing::TestWithParam<VerbCase> {
protected:
    RegistrySandbox sandbox{VerbTestKeys()};
};

TEST_P(VerbCommand, CountsOnlyANonEmptyCommandText)
{
    // Every row shares this link from the extension to its class, so only the verb keys differ
    // between rows.
    ASSERT_TRUE(SetText(HKEY_CLASSES_ROOT, kExt, L"", L"QxTestClassA"));
    for (const Value& v : GetParam().values) {
        if (v.type == REG_BINARY) {
            // The four bytes are the two wide characters of the text without a terminator. Stored
            // as REG_BINARY, the command value exists but is not text.
            ASSERT_TRUE(SetRaw(v.root, v.key, v.name, REG_BINARY, v.text.c_str(), 4));
        } else {
            ASSERT_TRUE(SetText(v.root, v.key, v.name, v.text));
        }
    }
    EXPECT_EQ(HasVerbCommand(kExt, GetParam().verb), GetParam().hasCommand);
}

// Verb keys lie under the class's shell key, the same path GetShellKey gives.
const std::wstring kVerbKey = L"QxTestClassA\\shell\\QxVerb";

// Only a command key whose default value is non-empty text counts. A verb key with just a menu
// text, another verb's command, or an empty verb name counts as none.
INSTANTIATE_TEST_SUITE_P(
    Verbs, VerbCommand,
    ::testing::Values(
        VerbCase{"WithCommand", {ClassOf(kVerbKey + L"\\command", L"x.exe /d \"%1\"")}, L"QxVerb", true},
        VerbCase{"EmptyCommand",
                 {ClassOf(kVerbKey, L"menu"), ClassOf(kVerbKey + L"\\command", L"")},
                 L"QxVerb",
                 false},
        VerbCase{"NoCommandKey", {ClassOf(kVerbKey, L"menu")}, L"QxVerb", false},
        VerbCase{"CommandOfAnotherType",
                 {Value{HKEY_CLASSES_ROOT, kVerbKey + L"\\command", L"", L"ab", REG_BINARY}},
                 L"QxVerb",
                 false},
        VerbCase{"OtherVerb", {ClassOf(kVerbKey + L"\\command", L"x.exe")}, L"QxOther", false},
        VerbCase{"EmptyVerbName", {ClassOf(kVerbKey + L"\\command", L"x.exe")}, L"", false}),
    [](const ::testing::TestParamInfo<VerbCase>& info) { return std::string(info.param.name); });

// Runs without a sandbox because it writes nothing. An empty extension is expected to name no
// class and no verb, whatever the registry holds.
TEST(FileClassLookupWithoutExtension, EmptyExtensionHasNothing)
{
    HKEY root = HKEY_CURRENT_USER;
    std::wstring key = L"stale";
    EXPECT_EQ(GetProgId(L""), L"");
    EXPECT_EQ(GetShellKey(L"", root, key, true), E_FAIL);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(key, L"");
    EXPECT_FALSE(HasFileClass(L""));
    EXPECT_FALSE(HasVerbCommand(L"", L"QxVerb"));
}

}  // namespace
