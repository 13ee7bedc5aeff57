/*
 * Drives KorvelClientModule against scripted sample modules that the ModuleTest fixture installs
 * beside the program or in its library folder. Each test may set a script that shapes the sample's
 * answers or makes one entry point fail. It then runs one operation and compares the logged
 * library calls, in order, with the expected lines: Calls() holds the entry-point lines, and Log()
 * also holds the attach and detach lines. Parameterized rows cover a failure at each entry point
 * and the conversion of answer bytes to UTF-16.
 */
#include "ClientSetup.h"
#include "ModuleVersionInfo.h"
#include "KorvelClientModule.h"
#include "ModuleTestFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace korvel_client;

namespace {

// The handle text that every expected call after TVX_CreateClient carries.
const std::string kHandle = "handle=257";

// Turns each byte into two lowercase hex digits, high half first, so a zero byte becomes "00" and
// the output is twice as long as the input.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The "ClientId" record as the library receives it, the BSTR pointer's bytes shown as ee.
std::string ClientIdRecord()
{
    // The record is 88 bytes: the name padded with zeros to 64, eight bytes holding 08 00 and then
    // zeros, an eight-byte pointer field, and eight zero bytes.
    std::string record = "ClientId";
    record.resize(64, '\0');
    record += std::string("\x08\x00", 2) + std::string(6, '\0');
    // The pointer field always takes 16 hex characters: on 64-bit it is 16 e's and no zeros, on
    // 32-bit it is 8 e's followed by 8 zeros.
    return Hex(record) + std::string(2 * sizeof(void*), 'e') + std::string(2 * (8 - sizeof(void*)), '0') +
           Hex(std::string(8, '\0')) + " text=Quillnote.exe 1, 0, 2, 14";
}

std::vector<std::string> SetUpLines(const std::string& module, const char* language = "ja")
{
    // Every module is expected to open with these two calls. lang is "ja" unless a test names
    // another language.
    return {module + " TVX_CreateClient lang=" + language + " preset=0",
            module + " TVX_SetProperties " + kHandle + " count=1 record0=" + ClientIdRecord()};
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    // a is taken by value, so the caller's vector stays as it was.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ModuleTest, ProgramFoldersFollowTheProgramFile)
{
    const std::wstring exe = GetModuleFilePath(nullptr);
    // ExeDir is the program path cut after its last backslash, so it keeps that backslash.
    EXPECT_EQ(ExeDir(), exe.substr(0, exe.find_last_of(L'\\') + 1));
    // bin\engine_module\A\B\x.exe: the file and two folders up, then Lib.
    std::wstring up = ExeDir();
    for (int i = 0; i < 2; ++i)
        up = up.substr(0, up.find_last_of(L'\\', up.size() - 2) + 1);
    EXPECT_EQ(LibDir(), up + L"Lib\\");
}

TEST_F(ModuleTest, EngineTestCallsInOrder)
{
    Install(L"Fast");
    {
        KorvelClientModule module(L"Fast");
        EXPECT_TRUE(module.IsEngineAvailable(L"EJ"));
    }
    // The module's scope ends before the log is read, so that the detach line is already there.
    EXPECT_EQ(clients.Log(), Join(Join({"Fast attach"}, SetUpLines("Fast")),
                                  {"Fast TVX_SetEngine " + kHandle + " id=EJ flag=1",
                                   "Fast TVX_DestroyClient " + kHandle, "Fast detach"}));
}

TEST_F(ModuleTest, TranslationCallsInOrderAndSkipsEmptyTexts)
{
    Install(L"Fast");
    clients.SetScript("answer-text\tok\n");
    std::vector<std::wstring> results{L"stale"};
    {
        KorvelClientModule module(L"Fast");
        // The empty first text makes no library call but still takes a place in results, and the
        // old "stale" entry is gone.
        EXPECT_EQ(module.Translate(L"EJ", {L"", L"x<b>"}, results, 3, L"extra"), S_OK);
    }
    EXPECT_EQ(results, (std::vector<std::wstring>{L"", L"ok"}));
    // bytes=8 is the UTF-16 size of "x<b>", four characters of two bytes each. count=1 reflects
    // the one text sent, and mode=3 and third=extra come from the arguments.
    EXPECT_EQ(
        clients.Calls(),
        Join(SetUpLines("Fast"), {"Fast TVX_SetEngine " + kHandle + " id=EJ flag=0",
                                  "Fast TVX_TranslateHtml " + kHandle +
                                      " enc=Unicode second= third=extra mode=3 ranges={0,0} count=1 bytes=8 "
                                      "preset=null,0 text=x<b>",
                                  "Fast TVX_FreeMemory ptr=answer1", "Fast TVX_DestroyClient " + kHandle}));
}

TEST_F(ModuleTest, TranslationWithoutTextsStillSelectsTheEngine)
{
    Install(L"Fast");
    std::vector<std::wstring> results{L"stale"};
    KorvelClientModule module(L"Fast");
    // With no texts, no TVX_TranslateHtml call is made. The engine is still set and results is
    // emptied.
    EXPECT_EQ(module.Translate(L"EJ", {}, results, 0, L""), S_OK);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"TVX_CreateClient", "TVX_SetProperties", "TVX_SetEngine",
                                                     "TVX_DestroyClient"}));
}

TEST_F(ModuleTest, EngineListingCopiesTheRecordsAndFreesTheList)
{
    Install(L"Fast");
    clients.SetScript("engine\tEJ\t英語 - 標準\tS\nengine\tJE\t日本語 - 標準\tT\n");
    EngineInfo filter{};
    // The filter must reach the library: it is logged as eight hex digits, and its zero-filled
    // remainder as rest=zero.
    filter.filter = 0xC01;
    std::vector<EngineInfo> engines;
    {
        KorvelClientModule module(L"Fast");
        EXPECT_EQ(module.GetEngineList(&filter, engines), S_OK);
    }
    ASSERT_EQ(engines.size(), 2u);
    // The records keep the order the script gave them.
    EXPECT_STREQ(engines[1].engineId, "JE");
    EXPECT_STREQ(engines[0].engineName, L"英語 - 標準");
    EXPECT_STREQ(engines[0].engineTag, L"S");
    EXPECT_EQ(clients.Calls(), Join(SetUpLines("Fast"),
                                    {"Fast TVX_GetEngineList " + kHandle + " filter=00000c01 rest=zero",
                                     "Fast TVX_FreeMemory ptr=list1", "Fast TVX_DestroyClient " + kHandle}));
}

TEST_F(ModuleTest, EngineCountWithoutAListGivesNoEngines)
{
    Install(L"Fast");
    clients.SetScript("engines-null\t50\n");
    std::vector<EngineInfo> engines(3);
    KorvelClientModule module(L"Fast");
    // A null list with a count of 50 still empties the three entries that were there.
    EXPECT_EQ(module.GetEngineList(nullptr, engines), S_OK);
    EXPECT_TRUE(engines.empty());
}

TEST_F(ModuleTest, ModuleFromTheLibraryFolder)
{
    // Installed in the library folder instead of beside the program, the module is still found.
    clients.Install(L"Sample", LibDir(), L"Far");
    KorvelClientModule module(L"Far");
    EXPECT_TRUE(module.IsEngineAvailable(L"EJ"));
}

TEST_F(ModuleTest, MissingModuleFailsEveryOperationWithoutAnyCall)
{
    KorvelClientModule module(L"Gone");
    // After a failed load, every operation below answers E_FAIL or false, leaves its output
    // untouched, and writes not even an attach line.
    EXPECT_EQ(module.Load(L"Gone"), E_FAIL);
    std::vector<std::wstring> results{L"kept"};
    std::vector<EngineInfo> engines;
    std::wstring result = L"kept";
    EXPECT_FALSE(module.IsEngineAvailable(L"EJ"));
    EXPECT_EQ(module.Translate(L"EJ", {L"x"}, results, 0, L""), E_FAIL);
    EXPECT_EQ(results, (std::vector<std::wstring>{L"kept"}));
    EXPECT_EQ(module.TranslateText(L"EJ", L"x", result, 0, L""), E_FAIL);
    EXPECT_EQ(result, L"kept");
    EXPECT_EQ(module.GetEngineList(nullptr, engines), E_FAIL);
    EXPECT_TRUE(clients.Log().empty());
}

enum class Operation { EngineTest, Translate, List };

// One row: name names the test, doubleName picks the sample to install, script makes one entry
// point fail, and calls lists the entry points expected in order.
struct FailureCase {
    const char* name;
    const wchar_t* doubleName;
    const char* script;
    Operation operation;
    std::vector<std::string> calls;
};

class LibraryFailures : public ModuleTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LibraryFailures, EndInFalseOrEFailWithTheCallsOfTheirRow)
{
    const FailureCase& c = GetParam();
    Install(L"Fast", c.doubleName);
    clients.SetScript(c.script);
    {
        KorvelClientModule module(L"Fast");
        std::vector<std::wstring> results{L"before"};
        std::vector<EngineInfo> engines;
        switch (c.operation) {
        case Operation::EngineTest:
            EXPECT_FALSE(module.IsEngineAvailable(L"EJ"));
            break;
        case Operation::Translate: {
            EXPECT_EQ(module.Translate(L"EJ", {L"a", L"b"}, results, 0, L""), E_FAIL);
            std::wstring result = L"kept";
            // The log is cleared between the two calls, so calls describes TranslateText alone.
            // Since that list starts again at TVX_CreateClient, TranslateText sets up a client of
            // its own.
            clients.ClearLog();
            EXPECT_EQ(module.TranslateText(L"EJ", L"a", result, 0, L""), E_FAIL);
            EXPECT_EQ(result, L"kept");
            break;
        }
        case Operation::List:
            EXPECT_EQ(module.GetEngineList(nullptr, engines), E_FAIL);
            break;
        }
    }
    EXPECT_EQ(CallNames(), c.calls);
}

// The two calls that every row getting past set-up starts with.
const std::vector<std::string> kSetUp{"TVX_CreateClient", "TVX_SetProperties"};

// 0x80004005 is E_FAIL. A failure before a client exists makes no further call. Later failures ask
// TVX_GetLastError only after E_FAIL and end in TVX_DestroyClient. The RequiredOnly sample has no
// TVX_TranslateHtml, so that step is skipped without an error text. Each row's test takes its name
// field as its name.
INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryFailures,
    ::testing::Values(
        // No client yet: nothing to ask for an error text, nothing to destroy.
        FailureCase{"CreateClient",
                    L"Sample",
                    "hr\tTVX_CreateClient\t0x80004005\n",
                    Operation::EngineTest,
                    {"TVX_CreateClient"}},
        FailureCase{"SetProperties",
                    L"Sample",
                    "hr\tTVX_SetProperties\t0x80004005\n",
                    Operation::Translate,
                    {"TVX_CreateClient", "TVX_SetProperties", "TVX_GetLastError", "TVX_DestroyClient"}},
        FailureCase{"SetEngine", L"Sample", "hr\tTVX_SetEngine\t0x80004005\n", Operation::EngineTest,
                    Join(kSetUp, {"TVX_SetEngine", "TVX_GetLastError", "TVX_DestroyClient"})},
        // Only E_FAIL asks for the library's text.
        FailureCase{"SetEngineOther", L"Sample", "hr\tTVX_SetEngine\t0x80070057\n", Operation::EngineTest,
                    Join(kSetUp, {"TVX_SetEngine", "TVX_DestroyClient"})},
        FailureCase{
            "TranslateHtml", L"Sample", "hr\tTVX_TranslateHtml\t0x80004005\n", Operation::Translate,
            Join(kSetUp, {"TVX_SetEngine", "TVX_TranslateHtml", "TVX_GetLastError", "TVX_DestroyClient"})},
        FailureCase{"NoTranslateHtml", L"RequiredOnly", "", Operation::Translate,
                    Join(kSetUp, {"TVX_SetEngine", "TVX_DestroyClient"})},
        FailureCase{"GetEngineList", L"Sample", "hr\tTVX_GetEngineList\t0x80004005\n", Operation::List,
                    Join(kSetUp, {"TVX_GetEngineList", "TVX_GetLastError", "TVX_DestroyClient"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleTest, FailureKeepsTheResultsOfTheTextsBefore)
{
    Install(L"Fast");
    // The script makes TVX_TranslateHtml fail at the second text, so results keeps only the first
    // text's answer and the stale entry is gone.
    clients.SetScript("answer-text\tok\nhr-from\tTVX_TranslateHtml\t2\t0x80004005\n");
    std::vector<std::wstring> results{L"stale"};
    KorvelClientModule module(L"Fast");
    EXPECT_EQ(module.Translate(L"EJ", {L"a", L"b", L"c"}, results, 0, L""), E_FAIL);
    EXPECT_EQ(results, (std::vector<std::wstring>{L"ok"}));
}

// freed is the pointer text expected in the TVX_FreeMemory line.
struct AnswerCase {
    const char* name;
    const char* script;
    std::wstring expected;
    const char* freed;
};

class Answers : public ModuleTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, BecomeUtf16Text)
{
    Install(L"Fast");
    clients.SetScript(GetParam().script);
    KorvelClientModule module(L"Fast");
    std::wstring result = L"stale";
    EXPECT_EQ(module.TranslateText(L"EJ", L"in", result, 0, L""), S_OK);
    EXPECT_EQ(result, GetParam().expected);
    // There are six calls: the two set-up calls, TVX_SetEngine, TVX_TranslateHtml, TVX_FreeMemory
    // and TVX_DestroyClient, so index 4 is the free.
    ASSERT_EQ(clients.Calls().size(), 6u);
    EXPECT_EQ(clients.Calls()[4], "Fast TVX_FreeMemory ptr=" + std::string(GetParam().freed));
}

// The answer ends at its first zero byte, so in NulInside only the byte before it remains. A null
// answer with a count of 4096 gives "" and is still passed to TVX_FreeMemory as null.
INSTANTIATE_TEST_SUITE_P(Bytes, Answers,
                         ::testing::Values(AnswerCase{"Empty", "answer-hex\t\n", L"", "answer1"},
                                           AnswerCase{"Katakana", "answer-hex\tE38386E382B9E38388\n",
                                                      L"\u30C6\u30B9\u30C8", "answer1"},
                                           AnswerCase{"NulInside", "answer-hex\t41004243\n", L"A", "answer1"},
                                           AnswerCase{"Html",
                                                      "answer-text\t<span class=\"ZLHTML_TXN\">訳</span>\n",
                                                      L"<span class=\"ZLHTML_TXN\">訳</span>", "answer1"},
                                           // A count without an answer is no answer.
                                           AnswerCase{"NullWithCount", "answer-null\t4096\n", L"", "null"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleTest, InvalidUtf8AnswerNeitherCrashesNorReadsPastTheBuffer)
{
    Install(L"Fast");
    clients.SetScript("answer-hex\tFF41C3E3\n");
    KorvelClientModule module(L"Fast");
    std::wstring result;
    const HRESULT hr = module.TranslateText(L"EJ", L"in", result, 0, L"");
    // Whatever replaces the bad bytes, four input bytes can give at most four UTF-16 units.
    if (SUCCEEDED(hr)) {
        EXPECT_LE(result.size(), 4u);
    }
}

// Without COM on the thread MLang cannot be created: a non-empty answer fails, an empty
// one needs neither streams nor MLang.
TEST_F(ModuleTest, WithoutMLangOnlyEmptyAnswersSucceed)
{
    Install(L"Fast");
    KorvelClientModule module(L"Fast");
    HRESULT empty = S_FALSE, nonEmpty = S_FALSE;
    // The fixture's CoInitializeEx ran on the test thread, so this new thread has no COM.
    std::thread([&] {
        std::wstring result;
        clients.SetScript("answer-hex\t\n");
        empty = module.TranslateText(L"EJ", L"in", result, 0, L"");
        clients.SetScript("answer-hex\tE38386\n");
        nonEmpty = module.TranslateText(L"EJ", L"in", result, 0, L"");
    }).join();
    EXPECT_EQ(empty, S_OK);
    EXPECT_EQ(nonEmpty, E_FAIL);
}

TEST_F(ModuleTest, SampleEngineAnswersEachSentenceAsTwoSpans)
{
    Install(L"Fast");
    KorvelClientModule module(L"Fast");
    std::wstring result;
    ASSERT_EQ(module.TranslateText(L"EJ-STD", L"<div>One. Two</div>", result, 0, L""), S_OK);
    // Each sentence becomes an original span and a translated span, and the space between
    // sentences stays outside them.
    EXPECT_EQ(result,
              L"<div><span class=\"ZLHTML_ORG\">One.</span><span class=\"ZLHTML_TXN\">【訳】One.</span> "
              L"<span class=\"ZLHTML_ORG\">Two</span><span class=\"ZLHTML_TXN\">【訳】Two</span></div>");
}

struct LanguageCase {
    LANGID id;
    const char* expected;
};

TEST(DisplayLanguage, JapaneseInJapanOnly)
{
    const LanguageCase cases[] = {
        {0x0411, "ja"}, {0x0409, "en"}, {0x0011, "en"}, {0x0407, "en"}, {0x0000, "en"}};
    for (const LanguageCase& c : cases)
        EXPECT_STREQ(DisplayLanguageFor(c.id), c.expected) << std::hex << c.id;
}

TEST_F(ModuleTest, ClientIsCreatedInTheUsersLanguage)
{
    Install(L"Fast");
    // The temporary module ends with the statement. The check holds only where the user's language
    // is Japanese.
    KorvelClientModule(L"Fast").IsEngineAvailable(L"EJ");
    EXPECT_EQ(clients.Calls().at(0), "Fast TVX_CreateClient lang=ja preset=0");
}

class DisplayLanguage_enUS : public ModuleTest {};

TEST_F(DisplayLanguage_enUS, ClientIsCreatedInEnglish)
{
    // The test holds only where the user's language is English (United States).
    ASSERT_EQ(GetUserDefaultLangID(), 0x0409);
    Install(L"Fast");
    KorvelClientModule(L"Fast").IsEngineAvailable(L"EJ");
    EXPECT_EQ(clients.Calls().at(0), "Fast TVX_CreateClient lang=en preset=0");
}

}  // namespace
