// The settings file reader and the launcher's paths, through the real profile and
// path functions.
#include <gtest/gtest.h>

#include "IniSettings.h"
#include "LauncherPaths.h"
#include "LauncherTestSupport.h"
#include "TestSupport.h"

using namespace launcher_test;

namespace {

// Here the running program is the test executable. Its folder, without BinDir's trailing
// backslash, is what the launcher's path functions join to.
std::wstring TestProgramFolder()
{
    std::wstring bin = testing_support::BinDir();
    return bin.substr(0, bin.size() - 1);
}

TEST(IniSettingsTest, WithoutPathEveryKeyIsEmpty)
{
    // A null path reads nothing: every key comes back empty, while the section name stays Setting.
    const IniSettings settings(nullptr);
    EXPECT_EQ(settings.section, L"Setting");
    EXPECT_EQ(settings.path, L"");
    EXPECT_EQ(settings.Read(L"Extension"), L"");
}

TEST(IniSettingsTest, ReadsSectionSettingOnly)
{
    testing_support::TempFolder folder;
    const std::wstring path = folder.Path() + L"Guidestart.ini";
    // The other section holds the same names and must not leak in. Blanks around key and value are
    // dropped, and exename shows that key names ignore case.
    WriteUtf16File(path,
                   L"[Other]\r\nExeName=Wrong.exe\r\nUrl=x\r\n"
                   L"[Setting]\r\nExtension=.pdf\r\nExeName=Viewer.exe\r\nMessage=ビューアがありません。\r\n"
                   L"Empty=\r\nOpenFilePath = manual\\guide one.pdf \r\n");
    const IniSettings settings(path.c_str());
    EXPECT_EQ(settings.path, path);
    EXPECT_EQ(settings.Read(L"Extension"), L".pdf");
    EXPECT_EQ(settings.Read(L"exename"), L"Viewer.exe");
    EXPECT_EQ(settings.Read(L"Message"), L"ビューアがありません。");
    EXPECT_EQ(settings.Read(L"OpenFilePath"), L"manual\\guide one.pdf");
    EXPECT_EQ(settings.Read(L"Empty"), L"");
    EXPECT_EQ(settings.Read(L"Url"), L"");
    // A missing file reads as empty.
    EXPECT_EQ(IniSettings((folder.Path() + L"Missing.ini").c_str()).Read(L"Extension"), L"");
}

TEST(IniSettingsTest, LongValuesAreCutTo1023Characters)
{
    testing_support::TempFolder folder;
    const std::wstring path = folder.Path() + L"Guidestart.ini";
    // 1023 characters are kept whole, one more drops the trailing c, and 5000 are cut to the same
    // 1023.
    const std::wstring v1023(1023, L'a'), v1024 = std::wstring(1023, L'b') + L"c", v5000(5000, L'd');
    WriteUtf16File(path, L"[Setting]\r\nA=" + v1023 + L"\r\nB=" + v1024 + L"\r\nD=" + v5000 + L"\r\n");
    const IniSettings settings(path.c_str());
    EXPECT_EQ(settings.Read(L"A"), v1023);
    EXPECT_EQ(settings.Read(L"B"), std::wstring(1023, L'b'));
    EXPECT_EQ(settings.Read(L"D"), std::wstring(1023, L'd'));
}

TEST(IniSettingsTest, FilesOfAnyShapeReadWithoutHarm)
{
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 7919 + 13) & 0xFF));
    // Only the bounded length and a normal return are checked for these. The first shape, without
    // a section, is checked for an empty value below.
    const std::string shapes[] = {
        "Extension=.pdf\r\nExeName=Viewer.exe\r\n",           // no section
        "[Setting\r\nExtension=.pdf\r\n",                     // broken section line
        binary,                                               // random bytes, NULs included
        "[Setting]\r\nExtension=" + std::string(70000, 'e'),  // one huge line without an end
        std::string("\xEF\xBB\xBF[Setting]\r\nExtension=.pdf\r\n"),
        "",
    };
    testing_support::TempFolder folder;
    const std::wstring path = folder.Path() + L"Guidestart.ini";
    for (const std::string& content : shapes) {
        testing_support::WriteFileBytes(path, content);
        const std::wstring value = IniSettings(path.c_str()).Read(L"Extension");
        EXPECT_LE(value.size(), 1023u);
    }
    testing_support::WriteFileBytes(path, shapes[0]);
    EXPECT_EQ(IniSettings(path.c_str()).Read(L"Extension"), L"");
}

TEST(LauncherPathsTest, SettingsFileLiesBesideTheProgram)
{
    EXPECT_EQ(GetSettingsFilePath(), TestProgramFolder() + L"\\Guidestart.ini");
}

TEST(LauncherPathsTest, DocumentPathIsJoinedToTheProgramFolder)
{
    const std::wstring folder = TestProgramFolder();
    // The .. path resolves to the parent folder, and a file need not exist to be joined.
    const std::wstring parent = folder.substr(0, folder.find_last_of(L'\\'));
    EXPECT_EQ(GetAbsoluteDocumentPath(L"manual\\guide.pdf"), folder + L"\\manual\\guide.pdf");
    EXPECT_EQ(GetAbsoluteDocumentPath(L"a b\\guide.pdf"), folder + L"\\a b\\guide.pdf");
    EXPECT_EQ(GetAbsoluteDocumentPath(L"..\\guide.pdf"), parent + L"\\guide.pdf");
    EXPECT_EQ(GetAbsoluteDocumentPath(L"no-such-file.pdf"), folder + L"\\no-such-file.pdf");
}

TEST(LauncherPathsTest, DocumentPathTooLongForItsBufferIsEmpty)
{
    // The folder, one backslash and the name must fit in MAX_PATH - 1 characters. With a
    // 40-character folder, room is 259 - 41 = 218, which gives a 259-character path; 219 gives "".
    const size_t room = MAX_PATH - 1 - (TestProgramFolder().size() + 1);
    EXPECT_EQ(GetAbsoluteDocumentPath(std::wstring(room, L'x')).size(), MAX_PATH - 1);
    EXPECT_EQ(GetAbsoluteDocumentPath(std::wstring(room + 1, L'x')), L"");
    // 1023 characters is the longest value the settings file gives.
    EXPECT_EQ(GetAbsoluteDocumentPath(std::wstring(1023, L'x')), L"");
}

TEST(LauncherPathsTest, QuotesOnlyPathsWithBlanks)
{
    const std::wstring longWithBlank = L"C:\\a b\\" + std::wstring(300, L'x');
    // Quoting takes it to 261 characters, beyond MAX_PATH, and the length is not limited: the
    // 307-character path is quoted too. A tab is not a blank, and "" stays "".
    const std::wstring nearLimit = L"C:\\a b\\" + std::wstring(MAX_PATH - 1 - 7, L'x');  // 259 units
    struct Case {
        std::wstring path, expected;
    } const cases[] = {
        {L"C:\\Manual\\guide.pdf", L"C:\\Manual\\guide.pdf"},
        {L"C:\\My Manual\\guide.pdf", L"\"C:\\My Manual\\guide.pdf\""},
        {L"C:\\Manual\\guide\t.pdf", L"C:\\Manual\\guide\t.pdf"},
        {L"", L""},
        {nearLimit, L"\"" + nearLimit + L"\""},
        {longWithBlank, L"\"" + longWithBlank + L"\""},
        {std::wstring(300, L'y'), std::wstring(300, L'y')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuotePathIfSpaces(c.path), c.expected) << c.path.size();
}

}  // namespace
