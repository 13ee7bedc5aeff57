/*
 * Checks the path helpers: normalising in place, splitting and joining at a separator, taking the
 * folder part, and appending with normalising.
 */
#include "PathUtil.h"

#include <gtest/gtest.h>

namespace {

struct NormalizeCase {
    const wchar_t* input;
    const wchar_t* expected;
};

class NormalizePathCases : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizePathCases, RemovesDotsAndCancelledPieces)
{
    std::wstring path = GetParam().input;
    NormalizePath(path);
    EXPECT_EQ(path, GetParam().expected);
}

// A ".." cancels the piece before it only when that piece is a real name. A leading or surplus
// ".." stays, the empty piece from a doubled backslash is not cancelled, and "..." is a plain
// name. The leading empty piece of "\a" and a trailing backslash both survive.
INSTANTIATE_TEST_SUITE_P(
    Paths, NormalizePathCases,
    ::testing::Values(NormalizeCase{L"", L""}, NormalizeCase{L"a\\.\\b", L"a\\b"},
                      NormalizeCase{L".\\.\\a", L"a"}, NormalizeCase{L"a\\b\\..\\..\\c", L"c"},
                      NormalizeCase{L"..\\x", L"..\\x"}, NormalizeCase{L"a\\..\\..\\x", L"..\\x"},
                      NormalizeCase{L"\\a\\..\\b", L"\\b"}, NormalizeCase{L"a\\\\..\\b", L"a\\\\..\\b"},
                      NormalizeCase{L"a\\...\\b", L"a\\...\\b"}, NormalizeCase{L"a\\b\\", L"a\\b\\"},
                      NormalizeCase{L"C:\\A\\B\\C\\prog.exe\\..\\..\\..\\Lib\\", L"C:\\A\\Lib\\"}));

TEST(SplitString, KeepsEmptyPiecesInOrder)
{
    EXPECT_EQ(SplitString(L"a\\\\b\\", L'\\'), (std::vector<std::wstring>{L"a", L"", L"b", L""}));
    // A lone separator gives two empty pieces, but an empty string gives none at all.
    EXPECT_EQ(SplitString(L"\\", L'\\'), (std::vector<std::wstring>{L"", L""}));
    EXPECT_TRUE(SplitString(L"", L'\\').empty());
    EXPECT_EQ(SplitStringBy(L"a - b - c", L" - "), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // An empty separator leaves the string whole.
    EXPECT_EQ(SplitStringBy(L"abc", L""), (std::vector<std::wstring>{L"abc"}));
}

TEST(JoinStrings, PutsTheSeparatorBetweenPieces)
{
    // Joining undoes SplitString: empty pieces give doubled and trailing separators.
    EXPECT_EQ(JoinStrings({L"a", L"", L"b", L""}, L'\\'), L"a\\\\b\\");
    EXPECT_EQ(JoinStrings({}, L'\\'), L"");
    EXPECT_EQ(JoinStringsBy({L"x"}, L"--"), L"x");
}

TEST(StripFileName, KeepsUpToTheLastBackslash)
{
    EXPECT_EQ(GetDirectoryPart(L"C:\\A\\prog.exe"), L"C:\\A\\");
    EXPECT_EQ(GetDirectoryPart(L"C:\\A\\"), L"C:\\A\\");
    EXPECT_EQ(GetDirectoryPart(L"prog.exe"), L"");
}

TEST(AppendPath, AppendsAndNormalises)
{
    // The file name counts as a piece, so the three ".." remove prog.exe, C and B.
    EXPECT_EQ(AppendPathString(L"C:\\A\\B\\C\\prog.exe", L"\\..\\..\\..\\Lib\\"), L"C:\\A\\Lib\\");
    EXPECT_EQ(AppendPathString(L"C:\\A\\.\\b", nullptr), L"C:\\A\\b");
    std::wstring path = L"x";
    EXPECT_EQ(AppendPath(path, L"\\y"), L"x\\y");
    EXPECT_EQ(path, L"x\\y");
}

}  // namespace
