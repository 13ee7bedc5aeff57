/*
 * Checks the helpers that build registry key paths and take shell command lines apart. JoinKeyPath
 * is held row by row to the append rule of Boost's Windows path. The copies of the shell's path
 * functions are checked on quoted and unquoted command lines, and on texts that reach the end of a
 * MAX_PATH buffer.
 */
#include <windows.h>

#include "KeyPath.h"
#include "ShellPathCopies.h"

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

namespace {

struct JoinCase {
    const wchar_t* first;
    const wchar_t* second;
    const wchar_t* joined;
};

class JoinKeyPathRule : public ::testing::TestWithParam<JoinCase> {};

// The rule is Boost's: each row is checked against boost::filesystem::path itself as
// well as against JoinKeyPath.
TEST_P(JoinKeyPathRule, FollowsTheAppendOfBoostsWindowsPath)
{
    const JoinCase& c = GetParam();
    boost::filesystem::path appended(c.first);
    appended /= c.second;
    EXPECT_EQ(appended.native(), c.joined);
    EXPECT_EQ(JoinKeyPath(c.first, c.second), c.joined);
}

// A separator is added only when the first part is non-empty, neither side has one at the join,
// and the first part does not end in a colon. Two backslashes meeting at the join are both kept,
// and a slash counts as a separator.
INSTANTIATE_TEST_SUITE_P(
    Rows, JoinKeyPathRule,
    ::testing::Values(JoinCase{L"a", L"b", L"a\\b"}, JoinCase{L"a", L"\\b", L"a\\b"},
                      JoinCase{L"a\\", L"b", L"a\\b"}, JoinCase{L"a\\", L"\\b", L"a\\\\b"},
                      JoinCase{L"", L"b", L"b"}, JoinCase{L"a:", L"b", L"a:b"}, JoinCase{L"a", L"", L"a"},
                      JoinCase{L"a", L"/b", L"a/b"}, JoinCase{L"a/", L"b", L"a/b"}, JoinCase{L"", L"", L""},
                      JoinCase{L"a\\", L"", L"a\\"},
                      JoinCase{L"qxClass\\shell\\", L"DreskelTran", L"qxClass\\shell\\DreskelTran"},
                      JoinCase{L"Applications\\q.exe", L"shell", L"Applications\\q.exe\\shell"},
                      JoinCase{L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts", L".qx",
                               L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.qx"}));

struct CommandCase {
    const wchar_t* commandLine;
    const wchar_t* program;    // PathRemoveArgsCopy
    const wchar_t* unquoted;   // PathUnquoteSpacesCopy of the program
    const wchar_t* arguments;  // PathGetArgsCopy
    const wchar_t* requoted;   // PathQuoteSpacesCopy of the unquoted program
};

class CommandLineApart : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineApart, TakesProgramAndArgumentsApart)
{
    const CommandCase& c = GetParam();
    EXPECT_EQ(PathRemoveArgsCopy(c.commandLine), c.program);
    EXPECT_EQ(PathUnquoteSpacesCopy(c.program), c.unquoted);
    EXPECT_EQ(PathGetArgsCopy(c.commandLine), c.arguments);
    EXPECT_EQ(PathQuoteSpacesCopy(c.unquoted), c.requoted);
}

// The second row shows that requoting adds quotes only when the unquoted program holds a space.
// The arguments lose the blank that split them from the program.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineApart,
    ::testing::Values(
        CommandCase{L"\"C:\\Program Files\\KD\\Dreskel.exe\" /d \"%1\"",
                    L"\"C:\\Program Files\\KD\\Dreskel.exe\"", L"C:\\Program Files\\KD\\Dreskel.exe",
                    L"/d \"%1\"", L"\"C:\\Program Files\\KD\\Dreskel.exe\""},
        CommandCase{L"\"C:\\KD\\Dreskel.exe\" /d \"%1\"", L"\"C:\\KD\\Dreskel.exe\"", L"C:\\KD\\Dreskel.exe",
                    L"/d \"%1\"", L"C:\\KD\\Dreskel.exe"},
        CommandCase{L"C:\\KD\\Dreskel.exe /d \"%1\"", L"C:\\KD\\Dreskel.exe", L"C:\\KD\\Dreskel.exe",
                    L"/d \"%1\"", L"C:\\KD\\Dreskel.exe"},
        CommandCase{L"\"C:\\Program Files\\KD\\Dreskel.exe\"", L"\"C:\\Program Files\\KD\\Dreskel.exe\"",
                    L"C:\\Program Files\\KD\\Dreskel.exe", L"", L"\"C:\\Program Files\\KD\\Dreskel.exe\""},
        CommandCase{L"", L"", L"", L"", L""}));

TEST(ShellPathCopies, TextsBeyondTheBufferGiveNothing)
{
    // MAX_PATH - 1 characters plus the terminator fill the buffer exactly. One more character no
    // longer fits, and each helper then gives an empty string.
    const std::wstring fits(MAX_PATH - 1, L'x');
    const std::wstring tooLong(MAX_PATH, L'x');
    EXPECT_EQ(PathQuoteSpacesCopy(fits), fits);
    EXPECT_EQ(PathUnquoteSpacesCopy(fits), fits);
    EXPECT_EQ(PathRemoveArgsCopy(fits), fits);
    EXPECT_EQ(PathQuoteSpacesCopy(tooLong), L"");
    EXPECT_EQ(PathUnquoteSpacesCopy(tooLong), L"");
    EXPECT_EQ(PathRemoveArgsCopy(tooLong), L"");
    // The arguments alone would fit, but the whole line must fit, so this result is empty too.
    EXPECT_EQ(PathGetArgsCopy(tooLong + L" /d"), L"");

    // A path with a blank and no room left for its quotes is never handed back bare.
    const std::wstring roomForQuotes = L"C:\\a b" + std::wstring(MAX_PATH - 5 - 6, L'x');
    // The six-character prefix plus the filler make MAX_PATH - 5 characters. Two quotes and the
    // terminator bring that to MAX_PATH - 2, which is within the buffer.
    EXPECT_EQ(PathQuoteSpacesCopy(roomForQuotes), L"\"" + roomForQuotes + L"\"");
    // At MAX_PATH - 2 characters, the quoted form plus its terminator needs MAX_PATH + 1, one more
    // than the buffer holds.
    const std::wstring noRoom = roomForQuotes + L"xxx";
    EXPECT_EQ(PathQuoteSpacesCopy(noRoom), L"");
}

}  // namespace
