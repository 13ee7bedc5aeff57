// Verbsmith.exe from a folder of its own: the switches, the libraries beside it and the
// messages of a switch run.
#include "VerbState.h"
#include "VerbsmithRun.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <memory>
#include <string>
#include <vector>

using namespace verbui;

namespace {

// Every test holds a RegistrySandbox over regtest::VerbTestKeys() for its whole run.
class VerbsmithStart : public ::testing::Test {
protected:
    regtest::RegistrySandbox sandbox{regtest::VerbTestKeys()};
};

// Answers the program's one message box and checks its text.
void ExpectMessage(VerbsmithRun& run, const std::wstring& text)
{
    const HWND box = run.WaitForWindow(kAppTitle);
    // ASSERT_NE in a void helper returns only from the helper. The caller then goes on to
    // WaitForExit, which fails if the box never came.
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(ui_driver::GetControlText(box, 0xFFFF), text);
    // The message is posted rather than sent, so the test does not block on the program while the
    // box closes.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(VerbsmithStart, RegisterSwitchAddsTheVerbForEverySupportedExtensionSilently)
{
    ProgramFolder folder;
    // QXTEST2 is given in capitals while the check below looks for qxtest2, so case handling is
    // covered as well.
    folder.AddScripted(L"ZelvorQa", "qxtest1;QXTEST2");
    folder.AddScripted(L"ZelvorQb", "qxtest3");
    ASSERT_TRUE(folder.IsReady());

    VerbsmithRun run(folder, L"/reg");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForExit()) << "a switch run that succeeds shows nothing";

    for (const wchar_t* extension : {L"qxtest1", L"qxtest2", L"qxtest3"}) {
        const std::wstring command = VerbCommand(extension);
        // The command must name Dreskel.exe in the program's own folder. It must also end with the
        // eight characters space, /, d, space, quote, %, 1, quote.
        EXPECT_NE(command.find(folder.Path() + L"Dreskel.exe"), std::wstring::npos) << command;
        EXPECT_EQ(command.substr(command.size() - 8), L" /d \"%1\"") << command;
    }
}

TEST_F(VerbsmithStart, UnregisterSwitchRemovesTheVerbInAnyCase)
{
    ProgramFolder folder;
    folder.AddScripted(L"ZelvorQa", "qxtest1;qxtest2");
    ASSERT_TRUE(folder.IsReady());
    ASSERT_TRUE(PutVerb(L"qxtest1"));
    ASSERT_TRUE(PutVerb(L"qxtest2"));
    // No library lists qxtest3; it is put in place to show that removal only touches extensions
    // some library answers.
    ASSERT_TRUE(PutVerb(L"qxtest3"));

    // A leading dash and capitals are accepted for the switch.
    VerbsmithRun run(folder, L"-UNREG");
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_FALSE(HasVerb(L"qxtest1"));
    EXPECT_FALSE(HasVerb(L"qxtest2"));
    EXPECT_TRUE(HasVerb(L"qxtest3")) << "not supported by any library";
    // Only the verb goes; the qxtest1file key itself is expected to remain.
    EXPECT_TRUE(regtest::KeyExists(HKEY_CLASSES_ROOT, L"qxtest1file"));
}

TEST_F(VerbsmithStart, RegisterWinsOverUnregister)
{
    // Both orders are tried with mixed case; when both switches are given, registration is
    // expected.
    for (const wchar_t* arguments : {L"/reg /unreg", L"/Unreg -Reg"}) {
        ProgramFolder folder;
        folder.AddScripted(L"ZelvorQa", "qxtest1");
        ASSERT_TRUE(folder.IsReady());
        // The keys are deleted before each round, so a verb found afterwards can only come from
        // this run.
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L".qxtest1");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L"qxtest1file");
        ASSERT_FALSE(HasVerb(L"qxtest1"));

        VerbsmithRun run(folder, arguments);
        ASSERT_TRUE(run.WaitForExit()) << arguments;
        EXPECT_TRUE(HasVerb(L"qxtest1")) << arguments;
    }
}

// Near misses of the switches are ignored without a word: the dialog opens, and closing
// it changes nothing.
TEST_F(VerbsmithStart, IgnoredArgumentsShowTheDialog)
{
    // qxtest1 is present and qxtest2 absent beforehand. If both are unchanged after each run,
    // neither registration nor removal happened.
    ASSERT_TRUE(PutVerb(L"qxtest1"));
    for (const wchar_t* arguments :
         {L"reg", L"/register", L"/reg:", L"--reg", L"unreg /unregister -", L"\"/ reg\""}) {
        ProgramFolder folder;
        folder.AddScripted(L"ZelvorQa", "qxtest1;qxtest2");
        ASSERT_TRUE(folder.IsReady());

        VerbsmithRun run(folder, arguments);
        const HWND dialog = run.WaitForWindow(kDialogCaption);
        ASSERT_NE(dialog, nullptr) << arguments;
        ui_driver::PressButton(dialog, IDCANCEL);
        ASSERT_TRUE(run.WaitForExit()) << arguments;
        EXPECT_TRUE(HasVerb(L"qxtest1")) << arguments;
        EXPECT_FALSE(HasVerb(L"qxtest2")) << arguments;
    }
}

// Without a usable library the program says so and does nothing else, in every mode.
TEST_F(VerbsmithStart, NoLibraryShowsTheLoadMessageAndEnds)
{
    // Empty folders and folders holding only failing samples are each tried with no switch and
    // with each switch in different case. Every case must show the same message and never open the
    // dialog.
    const struct {
        std::vector<std::wstring> samples;
        const wchar_t* arguments;
    } cases[] = {
        {{}, L""},
        {{}, L"/reg"},
        {{}, L"-unreg"},
        {{L"ZelvorNoExport.dll", L"ZelvorNullInstance.dll", L"ZelvorRefusing.dll"}, L""},
        {{L"ZelvorNoExport.dll"}, L"/REG"},
    };
    for (const auto& c : cases) {
        ProgramFolder folder(c.samples);
        ASSERT_TRUE(folder.IsReady());
        VerbsmithRun run(folder, c.arguments);
        ExpectMessage(run, L"ファイル翻訳ライブラリのロードに失敗しました。");
        ASSERT_TRUE(run.WaitForExit()) << c.arguments;
        // A timeout of 0 makes this a single look after the program has ended.
        EXPECT_EQ(run.WaitForWindow(kDialogCaption, 0), nullptr);
    }
}

// A switch run stops at the first extension that fails, keeps what it did and says so once.
TEST_F(VerbsmithStart, FailingSwitchRunShowsItsMessageOnce)
{
    {
        ProgramFolder folder;
        // The doubled semicolon leaves an empty piece between the two extensions. qxtest1, done
        // before it, stays registered, and qxtest2 after it is never reached.
        folder.AddScripted(L"ZelvorQa", "qxtest1;;qxtest2");
        ASSERT_TRUE(folder.IsReady());
        VerbsmithRun run(folder, L"/reg");
        ExpectMessage(run, L"登録に失敗しました。管理者権限で実行しているかどうか確認してください。");
        ASSERT_TRUE(run.WaitForExit());
        EXPECT_TRUE(HasVerb(L"qxtest1"));
        EXPECT_FALSE(HasVerb(L"qxtest2"));
    }
    {
        ProgramFolder folder;
        folder.AddScripted(L"ZelvorQa", "qxtest1;;qxtest2");
        ASSERT_TRUE(folder.IsReady());
        // qxtest2 is put in beforehand and must survive, because removal stops at the empty piece
        // before reaching it.
        ASSERT_TRUE(PutVerb(L"qxtest2"));
        VerbsmithRun run(folder, L"/unreg");
        ExpectMessage(run, L"登録解除に失敗しました。管理者権限で実行しているかどうか確認してください。");
        ASSERT_TRUE(run.WaitForExit());
        EXPECT_FALSE(HasVerb(L"qxtest1"));
        EXPECT_TRUE(HasVerb(L"qxtest2"));
    }
}

// An extension that is no single key name (a path separator in it) is left out: nothing is
// written for it, and removal leaves nothing of it behind either.
TEST_F(VerbsmithStart, AnExtensionWithAPathSeparatorIsSkipped)
{
    // The keys that the skipped extensions could produce get a sandbox of their own for the length
    // of this test.
    const regtest::RegistrySandbox strays({{HKEY_CLASSES_ROOT, L"qxtest2"},
                                           {HKEY_CLASSES_ROOT, L".qxtest3/x"},
                                           {HKEY_CLASSES_ROOT, L"qxtest3/xfile"},
                                           {HKEY_CLASSES_ROOT, L".qxtest4:"},
                                           {HKEY_CLASSES_ROOT, L"qxtest4:file"}});
    ProgramFolder folder;
    // qxtest2\sub holds a backslash, qxtest3/x a slash and qxtest4: a colon; only qxtest1 and
    // qxtest5 are plain names.
    folder.AddScripted(L"ZelvorQa", "qxtest1;qxtest2\\sub;qxtest3/x;qxtest4:;qxtest5");
    ASSERT_TRUE(folder.IsReady());
    const wchar_t* const skippedKeys[] = {L".qxtest2",      L"qxtest2",         L".qxtest3/x",
                                          L"qxtest3/xfile", L".qxtest4:",       L"qxtest4:file",
                                          L".qxtest2\\sub", L"qxtest2\\subfile"};
    // /unreg runs second in the same folder, so it has to remove what /reg added.
    for (const wchar_t* arguments : {L"/reg", L"/unreg"}) {
        SCOPED_TRACE(testing::Message()
                     << "Verbsmith " << std::string(arguments, arguments + wcslen(arguments)));
        VerbsmithRun run(folder, arguments);
        ASSERT_TRUE(run.WaitForExit()) << "a message is shown";
        // arguments[1] is 'r' for /reg and 'u' for /unreg, so these verbs must exist after the
        // first run and be gone after the second.
        EXPECT_EQ(HasVerb(L"qxtest1"), arguments[1] == L'r');
        EXPECT_EQ(HasVerb(L"qxtest5"), arguments[1] == L'r');
        for (const wchar_t* key : skippedKeys)
            EXPECT_FALSE(regtest::KeyExists(HKEY_CLASSES_ROOT, key)) << std::string(key, key + wcslen(key));
    }
}

// Two removals at once: the one that finds the verb gone already has nothing left to do.
TEST_F(VerbsmithStart, RemovalsAtTheSameTimeBothSucceed)
{
    ProgramFolder folder;
    folder.AddScripted(L"ZelvorQa", "qxtest1;qxtest2;qxtest3;qxtest4;qxtest5;qxtest6");
    ASSERT_TRUE(folder.IsReady());
    // Several rounds give the three runs more chances to overlap on the same keys.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (int n = 1; n <= 6; ++n)
            ASSERT_TRUE(PutVerb(L"qxtest" + std::to_wstring(n)));
        std::vector<std::unique_ptr<VerbsmithRun>> runs;
        // Three removals start at once on the same folder and race over the same six verbs.
        for (int i = 0; i < 3; ++i)
            runs.push_back(std::make_unique<VerbsmithRun>(folder, L"/unreg"));
        bool message = false;
        // Each WaitForWindow or WaitForExit with 0 takes a single look. message stays true once
        // any box has been seen, which ends the wait early as a failure. Otherwise the wait lasts
        // until all three runs have ended.
        const bool ended = testing_support::WaitUntil([&] {
            bool all = true;
            for (const auto& run : runs) {
                message = message || run->WaitForWindow(kAppTitle, 0) != nullptr;
                all = all && run->WaitForExit(0);
            }
            return all || message;
        });
        EXPECT_FALSE(message) << "a removal reported a failure";
        EXPECT_TRUE(ended);
        for (int n = 1; n <= 6; ++n)
            EXPECT_FALSE(HasVerb(L"qxtest" + std::to_wstring(n))) << n;
    }
}

}  // namespace
