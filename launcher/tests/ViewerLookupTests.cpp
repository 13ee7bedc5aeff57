// The viewer lookups against real registry contents, under test-only names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LauncherTestSupport.h"
#include "ViewerLookup.h"

using namespace launcher_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct QuotedCase {
    const wchar_t* commandLine;
    const wchar_t* expected;
};

class ExtractFirstQuotedPartTest : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(ExtractFirstQuotedPartTest, GivesTheTextBetweenTheFirstTwoQuotes)
{
    EXPECT_EQ(ExtractFirstQuotedPart(GetParam().commandLine), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ExtractFirstQuotedPartTest,
    ::testing::Values(QuotedCase{LR"("C:\Tools\Viewer.exe" "%1")", LR"(C:\Tools\Viewer.exe)"},
                      QuotedCase{LR"("C:\Program Files\V\v.exe" /n "%1")", LR"(C:\Program Files\V\v.exe)"},
                      QuotedCase{LR"(start "C:\a b\v.exe" -x)", LR"(C:\a b\v.exe)"},
                      QuotedCase{LR"(a"b"c"d")", L"b"}, QuotedCase{LR"(C:\Tools\Viewer.exe %1)", L""},
                      QuotedCase{LR"(C:\Tools\Viewer.exe ")", L""},
                      QuotedCase{LR"("C:\Tools\Viewer.exe)", L""}, QuotedCase{LR"("" "C:\v.exe")", L""},
                      QuotedCase{L"\"", L""}, QuotedCase{L"", L""}));

// Every test starts and ends without the test-only keys.
class ViewerLookupTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveTestKeys({kProgram}); }
    void TearDown() override
    {
        RemoveTestKeys({kProgram});
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, FileExtsKey(kExtension)));
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kExtension));
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, std::wstring(L"Applications\\") + kProgram));
    }

    static void SetOpenWith(const std::wstring& name, const std::wstring& text)
    {
        SetText(HKEY_CURRENT_USER, OpenWithListKey(kExtension), name, text);
    }
    static void SetAppCommand(const std::wstring& command)
    {
        SetText(HKEY_CLASSES_ROOT, ApplicationVerbKey(kProgram, kVerb), L"", command);
    }
    static void SetAssociation(const std::wstring& openCommand)
    {
        SetText(HKEY_CLASSES_ROOT, kExtension, L"", kFileClass);
        SetText(HKEY_CLASSES_ROOT, std::wstring(kFileClass) + L"\\shell\\open\\command", L"", openCommand);
    }
};

TEST_F(ViewerLookupTest, OpenWithListFollowsTheMruLetters)
{
    SetOpenWith(L"a", L"First.exe");
    SetOpenWith(L"b", L"Second.exe");
    SetOpenWith(L"c", L"Third.exe");
    SetOpenWith(L"MRUList", L"cab");
    EXPECT_THAT(ReadOpenWithMruList(kExtension), ElementsAre(L"Third.exe", L"First.exe", L"Second.exe"));
}

TEST_F(ViewerLookupTest, OpenWithListStopsAtTheFirstUnreadableLetter)
{
    SetOpenWith(L"a", L"First.exe");
    SetOpenWith(L"b", L"Second.exe");
    SetOpenWith(L"d", L"Fourth.exe");
    SetOpenWith(L"MRUList", L"baxd");
    EXPECT_THAT(ReadOpenWithMruList(kExtension), ElementsAre(L"Second.exe", L"First.exe"));

    // A value longer than the 520-byte buffer counts as missing, too.
    SetOpenWith(L"x", std::wstring(260, L'x'));
    EXPECT_THAT(ReadOpenWithMruList(kExtension), ElementsAre(L"Second.exe", L"First.exe"));
    SetOpenWith(L"x", std::wstring(259, L'x'));
    EXPECT_THAT(ReadOpenWithMruList(kExtension),
                ElementsAre(L"Second.exe", L"First.exe", std::wstring(259, L'x'), L"Fourth.exe"));
}

TEST_F(ViewerLookupTest, OpenWithListIsEmptyWithoutKeyOrMruList)
{
    EXPECT_THAT(ReadOpenWithMruList(kExtension), IsEmpty());
    SetOpenWith(L"a", kProgram);
    EXPECT_THAT(ReadOpenWithMruList(kExtension), IsEmpty());
    SetOpenWith(L"MRUList", L"");
    EXPECT_THAT(ReadOpenWithMruList(kExtension), IsEmpty());
}

TEST_F(ViewerLookupTest, ValueTypesPlayNoPart)
{
    // MRUList as binary data without a NUL, an entry as REG_EXPAND_SZ, read as text.
    SetBytes(HKEY_CURRENT_USER, OpenWithListKey(kExtension), L"MRUList", REG_BINARY, Utf16Bytes(L"ba"));
    SetText(HKEY_CURRENT_USER, OpenWithListKey(kExtension), L"a", L"%First%.exe", REG_EXPAND_SZ);
    SetBytes(HKEY_CURRENT_USER, OpenWithListKey(kExtension), L"b", REG_BINARY, Utf16Bytes(L"Second.exe"));
    EXPECT_THAT(ReadOpenWithMruList(kExtension), ElementsAre(L"Second.exe", L"%First%.exe"));

    // A DWORD is taken as the UTF-16 text of its bytes; an odd last byte is dropped.
    SetBytes(HKEY_CURRENT_USER, OpenWithListKey(kExtension), L"MRUList", REG_DWORD, {'a', 0, 0, 0});
    EXPECT_THAT(ReadOpenWithMruList(kExtension), ElementsAre(L"%First%.exe"));
    SetBytes(HKEY_CURRENT_USER, OpenWithListKey(kExtension), L"MRUList", REG_BINARY, {'b', 0, 'a'});
    EXPECT_THAT(ReadOpenWithMruList(kExtension), ElementsAre(L"Second.exe"));
}

TEST_F(ViewerLookupTest, ApplicationCommandFitsTheBufferOrIsMissing)
{
    EXPECT_EQ(ReadApplicationVerbCommand(kProgram, kVerb), L"");
    SetAppCommand(LR"("C:\Tools\QgTestViewer.exe" "%1")");
    EXPECT_EQ(ReadApplicationVerbCommand(kProgram, kVerb), LR"("C:\Tools\QgTestViewer.exe" "%1")");
    EXPECT_EQ(ReadApplicationVerbCommand(kProgram, L"open"), L"");

    const std::wstring fits = L"\"C:\\" + std::wstring(254, L'v') + L"\"";  // 259 units and the NUL
    SetAppCommand(fits);
    EXPECT_EQ(ReadApplicationVerbCommand(kProgram, kVerb), fits);
    SetAppCommand(fits + L" ");
    EXPECT_EQ(ReadApplicationVerbCommand(kProgram, kVerb), L"");

    // Data that fills the buffer without a NUL is cut, never read beyond it.
    SetBytes(HKEY_CLASSES_ROOT, ApplicationVerbKey(kProgram, kVerb), L"", REG_BINARY,
             Utf16Bytes(std::wstring(260, L'w')));
    EXPECT_EQ(ReadApplicationVerbCommand(kProgram, kVerb), std::wstring(259, L'w'));
}

TEST_F(ViewerLookupTest, OpenWithListFindsTheProgramByItsApplicationCommand)
{
    SetOpenWith(L"a", L"Other.exe");
    SetOpenWith(L"b", kProgram);
    SetOpenWith(L"MRUList", L"ab");
    EXPECT_EQ(FindProgramInOpenWithList(kExtension, kProgram, kVerb), L"");  // no command yet

    SetAppCommand(LR"("C:\Tools\QgTestViewer.exe" "%1")");
    EXPECT_EQ(FindProgramInOpenWithList(kExtension, kProgram, kVerb), LR"(C:\Tools\QgTestViewer.exe)");
    EXPECT_EQ(FindProgramInOpenWithList(kExtension, kProgram, L"print"), L"");
    EXPECT_EQ(FindProgramInOpenWithList(L".qgtestother", kProgram, kVerb), L"");

    // A program registered unquoted is never found: the first quoted part is another.
    SetAppCommand(LR"(C:\Tools\QgTestViewer.exe "%1")");
    EXPECT_EQ(FindProgramInOpenWithList(kExtension, kProgram, kVerb), L"%1");
    SetAppCommand(LR"(C:\Tools\QgTestViewer.exe %1)");
    EXPECT_EQ(FindProgramInOpenWithList(kExtension, kProgram, kVerb), L"");
}

TEST_F(ViewerLookupTest, OpenWithListMatchesWholeNamesInTheirCase)
{
    SetAppCommand(LR"("C:\Tools\QgTestViewer.exe" "%1")");
    SetOpenWith(L"MRUList", L"abc");
    SetOpenWith(L"a", L"qgtestviewer.exe");
    SetOpenWith(L"b", L"QgTestViewer");
    SetOpenWith(L"c", L"QgTestViewer.exe ");
    EXPECT_EQ(FindProgramInOpenWithList(kExtension, kProgram, kVerb), L"");
}

TEST_F(ViewerLookupTest, OpenWithListStopsAtTheFirstMatchWithoutCommand)
{
    // The matching entry has no command for the verb: nothing after it is tried,
    // although a later letter names a program that has one.
    SetText(HKEY_CLASSES_ROOT, ApplicationVerbKey(L"QgTestOther.exe", kVerb), L"",
            LR"("C:\Other\QgTestOther.exe")");
    SetOpenWith(L"a", kProgram);
    SetOpenWith(L"b", L"QgTestOther.exe");
    SetOpenWith(L"MRUList", L"ab");
    EXPECT_EQ(FindProgramInOpenWithList(kExtension, kProgram, kVerb), L"");
    EXPECT_EQ(FindProgramInOpenWithList(kExtension, L"QgTestOther.exe", kVerb),
              LR"(C:\Other\QgTestOther.exe)");
    RemoveTestKeys({L"QgTestOther.exe"});
}

TEST_F(ViewerLookupTest, DefaultAssociationNeedsTheProgramInTheOpenCommand)
{
    EXPECT_EQ(FindProgramByDefaultAssociation(kExtension, kProgram), L"");
    SetText(HKEY_CLASSES_ROOT, kExtension, L"", kFileClass);
    EXPECT_EQ(FindProgramByDefaultAssociation(kExtension, kProgram), L"");  // class without command

    struct Case {
        const wchar_t* openCommand;
        const wchar_t* program;
        const wchar_t* expected;
    } const cases[] = {
        {LR"("C:\Tools\QgTestViewer.exe" "%1")", kProgram, LR"(C:\Tools\QgTestViewer.exe)"},
        {LR"("C:\Tools\QgTestViewer.exe" "%1")", L"Viewer.exe", LR"(C:\Tools\QgTestViewer.exe)"},
        {LR"("C:\Tools\qgtestviewer.exe" "%1")", kProgram, L""},
        {LR"("C:\Tools\Other.exe" "%1" QgTestViewer.exe)", kProgram, L""},
        {LR"(C:\Tools\QgTestViewer.exe "%1")", kProgram, L""},
        {LR"("" C:\Tools\QgTestViewer.exe)", kProgram, L""},
    };
    for (const Case& c : cases) {
        SetAssociation(c.openCommand);
        EXPECT_EQ(FindProgramByDefaultAssociation(kExtension, c.program), c.expected) << c.openCommand;
    }
}

TEST_F(ViewerLookupTest, DefaultAssociationUsesTheOpenVerbAndAnyValueType)
{
    // Only "open" counts, not the configured verb.
    SetText(HKEY_CLASSES_ROOT, kExtension, L"", kFileClass);
    SetText(HKEY_CLASSES_ROOT, std::wstring(kFileClass) + L"\\shell\\" + kVerb + L"\\command", L"",
            LR"("C:\Tools\QgTestViewer.exe" "%1")");
    EXPECT_EQ(FindProgramByDefaultAssociation(kExtension, kProgram), L"");

    SetAssociation(LR"("C:\Tools\QgTestViewer.exe" "%1")");
    SetBytes(HKEY_CLASSES_ROOT, kExtension, L"", REG_BINARY, Utf16Bytes(kFileClass));
    EXPECT_EQ(FindProgramByDefaultAssociation(kExtension, kProgram), LR"(C:\Tools\QgTestViewer.exe)");
    SetBytes(HKEY_CLASSES_ROOT, kExtension, L"", REG_DWORD, {'Q', 0, 'g', 0});
    EXPECT_EQ(FindProgramByDefaultAssociation(kExtension, kProgram), L"");
    SetText(HKEY_CLASSES_ROOT, kExtension, L"", std::wstring(300, L'Q'));
    EXPECT_EQ(FindProgramByDefaultAssociation(kExtension, kProgram), L"");
}

TEST_F(ViewerLookupTest, ApplicationsKeyGivesTheQuotedProgramPath)
{
    EXPECT_EQ(FindProgramByApplicationsKey(kProgram, kVerb), L"");
    SetAppCommand(LR"("C:\Program Files\QgTest\QgTestViewer.exe" /s "%1")");
    EXPECT_EQ(FindProgramByApplicationsKey(kProgram, kVerb), LR"(C:\Program Files\QgTest\QgTestViewer.exe)");
    EXPECT_EQ(FindProgramByApplicationsKey(L"qgtestviewer.exe_", kVerb), L"");
    SetAppCommand(LR"(C:\QgTest\QgTestViewer.exe "%1)");
    EXPECT_EQ(FindProgramByApplicationsKey(kProgram, kVerb), L"");
}

}  // namespace
