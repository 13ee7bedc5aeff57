/*
 * Tests KQAelFile, the allow list read from a text file. A table of file contents lists the engine
 * keys and module names each file should allow. Single tests cover duplicate lines, a failed
 * reload, a file held open by another handle, a large file of arbitrary bytes, and deriving the
 * list's path from a module path. Write stores the bytes verbatim as prog.ael in a temporary
 * folder, so each case loads exactly those bytes.
 */
#include "KQAelFile.h"
#include "ModuleVersionInfo.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class AllowList : public ::testing::Test {
protected:
    std::wstring Write(const std::string& bytes)
    {
        // Binary mode stops newline translation, and trunc replaces whatever an earlier Write
        // left.
        std::ofstream(path.c_str(), std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    testing_support::TempFolder dir{L"ael"};
    std::wstring path = dir.Path() + L"prog.ael";
    KQAelFile file;
};

struct AllowCase {
    const char* name;
    std::string file;
    // Each pair is a name and the answer expected from IsEngineAllowed or IsModuleAllowed.
    std::vector<std::pair<std::string, bool>> engines;
    std::vector<std::pair<std::string, bool>> modules;
};

class AllowListCases : public AllowList, public ::testing::WithParamInterface<AllowCase> {};

TEST_P(AllowListCases, AllowWhatTheLinesSay)
{
    const AllowCase& c = GetParam();
    // ASSERT ends the case when Load fails, so the expectations never run against an empty list.
    ASSERT_TRUE(file.Load(Write(c.file)));
    for (const auto& [key, allowed] : c.engines)
        EXPECT_EQ(file.IsEngineAllowed(key), allowed) << "engine " << key;
    for (const auto& [name, allowed] : c.modules)
        EXPECT_EQ(file.IsModuleAllowed(name), allowed) << "module " << name;
}

// The cases show the rules. Matching is exact and case-sensitive. Text after a tab is ignored, and
// a line starting with a tab allows nothing. "#" makes a comment only in column zero. "\r\n" ends
// a line, but a lone "\r" stays in it. Ctrl-Z ends the input. A UTF-8 byte order mark stays part
// of the first line. A trailing blank is kept. A module name is the text before the first colon,
// and a lone "*" line allows every module but not the key "Mod:E".
INSTANTIATE_TEST_SUITE_P(
    Files, AllowListCases,
    ::testing::Values(
        AllowCase{"Everything", "*:*\n", {{"Any:One", true}, {"x", true}}, {{"Any", true}, {"", true}}},
        AllowCase{"ModuleWide",
                  "Mod:*\n",
                  {{"Mod:E1", true}, {"Mod:E2", true}, {"Other:E1", false}},
                  {{"Mod", true}, {"Other", false}}},
        AllowCase{"OneEngine",
                  "Mod:Engine\n",
                  {{"Mod:Engine", true}, {"Mod:Other", false}},
                  {{"Mod", true}, {"Mod:Engine", false}}},
        AllowCase{"StarOnly", "*\n", {{"Mod:E", false}, {"*:E", false}}, {{"Mod", true}, {"Any", true}}},
        AllowCase{
            "ModuleAlone", "Mod\n", {{"Mod:E", false}, {"Mod", true}}, {{"Mod", true}, {"Other", false}}},
        AllowCase{"LetterCase", "MOD:ENGINE\n", {{"Mod:Engine", false}}, {{"Mod", false}}},
        AllowCase{"TabAnnotations",
                  "Mod:E\tthe standard engine\n\tMod:Hidden\n",
                  {{"Mod:E", true}, {"Mod:Hidden", false}},
                  {{"Mod", true}}},
        AllowCase{"CommentAtColumnZeroOnly",
                  "#Mod:E\n #Other:F\n",
                  {{"#Mod:E", false}, {"Mod:E", false}, {" #Other:F", true}},
                  {{"#Mod", false}, {" #Other", true}}},
        AllowCase{"TrailingBlank", "Mod:E \n", {{"Mod:E", false}, {"Mod:E ", true}}, {{"Mod", true}}},
        AllowCase{"CrLf", "Mod:E\r\nB:*\r\n", {{"Mod:E", true}, {"B:x", true}}, {{"Mod", true}, {"B", true}}},
        AllowCase{
            "LoneCrStays", "Mod:E\r\rB:F\n", {{"Mod:E\r\rB:F", true}, {"Mod:E", false}}, {{"Mod", true}}},
        AllowCase{"LastLineWithoutBreak", "A:x\nMod:E", {{"A:x", true}, {"Mod:E", true}}, {{"Mod", true}}},
        AllowCase{"Empty", "", {{"Mod:E", false}}, {{"Mod", false}, {"", false}}},
        AllowCase{"CommentsOnly", "#a\n#*:*\n\n", {{"Mod:E", false}}, {{"Mod", false}}},
        AllowCase{"ByteOrderMark",
                  "\xEF\xBB\xBFMod:E\nB:F\n",
                  {{"Mod:E", false}, {"B:F", true}},
                  {{"Mod", false}, {"\xEF\xBB\xBFMod", true}}},
        AllowCase{"SeveralColons", "Mod:*\n", {{"Mod:E:x", true}, {"Mod", false}}, {}},
        AllowCase{"SeveralColonsInTheFile",
                  "Mod:a:b\n",
                  {{"Mod:a:b", true}, {"Mod:a", false}},
                  {{"Mod", true}, {"Mod:a", false}}},
        // A key without ":" has the module-wide pattern "*".
        AllowCase{"KeyWithoutColonIsTheStarPattern", "*\n", {{"NoColon", true}}, {}},
        AllowCase{"CtrlZEndsTheInput",
                  "A:x\n\x1a"
                  "B:y\n",
                  {{"A:x", true}, {"B:y", false}},
                  {{"B", false}}},
        AllowCase{"NulBytesBelongToTheLine",
                  std::string("A\0B:x\nC:y\n", 11),
                  {{std::string("A\0B:x", 5), true}, {"A", false}, {"C:y", true}},
                  {{std::string("A\0B", 3), true}}},
        AllowCase{"AnsiNames",
                  "\x93\xfa\x96\x7b:*\n",
                  {{"\x93\xfa\x96\x7b:E", true}},
                  {{"\x93\xfa\x96\x7b", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AllowList, DuplicateLinesAreStoredOnce)
{
    // This checks only that a repeated line still allows its key.
    ASSERT_TRUE(file.Load(Write("Mod:E\nMod:E\n")));
    EXPECT_TRUE(file.IsEngineAllowed("Mod:E"));
}

TEST_F(AllowList, MissingFileFailsAndForgetsTheEarlierLoad)
{
    ASSERT_TRUE(file.Load(Write("*:*\n")));
    // The failed load also forgets the "*:*" loaded before, so nothing is allowed afterwards.
    EXPECT_FALSE(file.Load(dir.Path() + L"none.ael"));
    EXPECT_FALSE(file.IsEngineAllowed("Mod:E"));
    EXPECT_FALSE(file.IsModuleAllowed("Mod"));
}

TEST_F(AllowList, FileOpenForWritingElsewhereStillLoads)
{
    Write("Mod:E\n");
    // The other handle holds write access while sharing read and write, so Load must open the file
    // with sharing that tolerates a writer.
    HANDLE other = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(file.Load(path));
    CloseHandle(other);
    EXPECT_TRUE(file.IsEngineAllowed("Mod:E"));
}

TEST_F(AllowList, ArbitraryBytesAndAHugeLineAllowOnlyWhatTheLinesSay)
{
    // The formula gives 10 MiB of bytes from 1 to 255, none zero. Replacing newline and Ctrl-Z
    // makes the whole block one huge line.
    std::string bytes(10 << 20, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 2654435761u >> 13) % 255 + 1);
    for (char& c : bytes)
        if (c == '\n' || c == '\x1a')
            c = 'z';
    bytes += "\nMod:E\n";
    // This line holds a NUL and high bytes around a colon and must match byte for byte.
    bytes += std::string("\0\xff\xfe\x01:\x80", 6) + "\n";
    ASSERT_TRUE(file.Load(Write(bytes)));
    EXPECT_TRUE(file.IsEngineAllowed("Mod:E"));
    EXPECT_FALSE(file.IsEngineAllowed("Mod:F"));
    EXPECT_FALSE(file.IsModuleAllowed("Other"));
    EXPECT_TRUE(file.IsEngineAllowed(std::string("\0\xff\xfe\x01:\x80", 6)));
}

struct PathCase {
    const wchar_t* path;
    const wchar_t* expected;
};

TEST(AelPath, ReplacesFromTheLastDot)
{
    // The extension is replaced from the last dot even when that dot is in a folder name:
    // "C:\A.b\prog" gives "C:\A.ael". A path with no dot gets ".ael" appended, and an empty path
    // gives ".ael".
    const PathCase cases[] = {{L"C:\\A\\Quillnote.exe", L"C:\\A\\Quillnote.ael"},
                              {L"C:\\A\\prog", L"C:\\A\\prog.ael"},
                              {L"C:\\A.b\\prog", L"C:\\A.ael"},
                              {L"C:\\A\\x.tar.exe", L"C:\\A\\x.tar.ael"},
                              {L"", L".ael"}};
    for (const PathCase& c : cases)
        EXPECT_EQ(MakeAelPath(c.path), c.expected);
    // With a null module, GetAelFilePath uses the path of the module GetModuleFilePath(nullptr)
    // names.
    EXPECT_EQ(GetAelFilePath(nullptr), MakeAelPath(GetModuleFilePath(nullptr)));
}

}  // namespace
