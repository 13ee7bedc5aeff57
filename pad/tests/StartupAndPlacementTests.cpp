/*
 * Tests the text form of a WINDOWPLACEMENT and the startup entry under the Run key.
 * ParseWindowPlacement reads up to eight comma-separated integers, in the order showCmd, flags,
 * minimised x and y, then the normal rectangle. It stops at the first field that fails to match
 * and leaves the rest zero. FormatWindowPlacement writes those eight fields back, so a full text
 * survives a parse and format. The startup tests, on the EmptySettings fixture, check that
 * registering writes the program path, quoted when it holds a blank, and that unregistering
 * deletes the value.
 */
#include "SettingsFixture.h"
#include "TestSupport.h"
#include "WindowPlacementText.h"

using testing_support::BinDir;

namespace {

struct PlacementCase {
    const wchar_t* text;
    // Fields the initializer leaves out are zero, so {1, 2} expects six trailing zeros.
    int fields[8];  // showCmd, flags, min x, min y, left, top, right, bottom
};

class PlacementText : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementText, ParsesUpToTheFirstFieldThatDoesNotMatch)
{
    const PlacementCase& c = GetParam();
    const WINDOWPLACEMENT p = ParseWindowPlacement(c.text);
    // 44 is sizeof(WINDOWPLACEMENT): three UINTs, two POINTs and a RECT, in 4-byte fields.
    EXPECT_EQ(p.length, 44u);
    const int got[8] = {static_cast<int>(p.showCmd), static_cast<int>(p.flags), p.ptMinPosition.x,
                        p.ptMinPosition.y,           p.rcNormalPosition.left,   p.rcNormalPosition.top,
                        p.rcNormalPosition.right,    p.rcNormalPosition.bottom};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(got[i], c.fields[i]) << "field " << i;
    // The maximised position is not among the eight text fields, so it always stays zero.
    EXPECT_EQ(p.ptMaxPosition.x, 0);
    EXPECT_EQ(p.ptMaxPosition.y, 0);
}

// 2147483648 is one past INT_MAX, so in "1,2147483648,3" only the 1 is kept. -2147483647 - 1
// spells INT_MIN without an overflowing literal.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlacementText,
    ::testing::Values(PlacementCase{L"1,0,-1,-1,100,100,600,600", {1, 0, -1, -1, 100, 100, 600, 600}},
                      PlacementCase{L"3,2", {3, 2}}, PlacementCase{L"", {}}, PlacementCase{nullptr, {}},
                      PlacementCase{L"maximized", {}}, PlacementCase{L"1,2,x,4,5,6,7,8", {1, 2}},
                      PlacementCase{L"1,2,,4", {1, 2}},
                      // Like "%d", white space before a number is skipped, not before a comma.
                      PlacementCase{L" 1,\t2, 3", {1, 2, 3}}, PlacementCase{L"1 ,2", {1}},
                      PlacementCase{L"1;2", {1}}, PlacementCase{L"-5,+6,7x,8", {-5, 6, 7}},
                      PlacementCase{L"1,2,3,4,5,6,7,8,9,10", {1, 2, 3, 4, 5, 6, 7, 8}},
                      PlacementCase{L"2147483647,-2147483648,1", {2147483647, -2147483647 - 1, 1}},
                      // A number out of range does not match.
                      PlacementCase{L"1,2147483648,3", {1}}, PlacementCase{L"99999999999999999999999", {}},
                      PlacementCase{L"１,２", {}}));

TEST(PlacementText, FormattingTheParsedDefaultGivesItBack)
{
    // The third text checks that INT_MAX, INT_MIN and negative coordinates survive the round trip.
    const wchar_t* texts[] = {L"1,0,-1,-1,100,100,600,600", L"3,2,0,0,0,0,0,0",
                              L"2147483647,0,-2147483648,0,-32000,-32000,-31840,-31972"};
    for (const wchar_t* text : texts)
        EXPECT_EQ(FormatWindowPlacement(ParseWindowPlacement(text)), text);
}

TEST(PlacementText, FormatLeavesOutTheMaximisedPosition)
{
    WINDOWPLACEMENT p = {};
    p.length = sizeof(p);
    // SW_SHOWMAXIMIZED is 3. The {7, 8} maximised point must not appear in the output.
    p.showCmd = SW_SHOWMAXIMIZED;
    p.ptMaxPosition = {7, 8};
    p.rcNormalPosition = {10, 20, 30, 40};
    EXPECT_EQ(FormatWindowPlacement(p), L"3,0,0,0,10,20,30,40");
}

using Startup = EmptySettings;

std::wstring ReadRunValue()
{
    return ReadRegistryString(HKEY_CURRENT_USER, kRunKey, kStartupValueName, L"<none>").str();
}

TEST_F(Startup, OnWritesTheBarePathOffDeletesIt)
{
    // The bare path is only expected when it holds no blank; a path with a blank would be written
    // quoted.
    ASSERT_EQ(GetProgramFilePath().Find(L' '), -1) << "the build path holds a blank";
    EXPECT_FALSE(IsStartupRegistered());
    SetStartupRegistration(true);
    EXPECT_EQ(ReadRunValue(), GetProgramFilePath().str());
    EXPECT_TRUE(IsStartupRegistered());
    SetStartupRegistration(false);
    EXPECT_EQ(ReadRunValue(), L"<none>");
    EXPECT_FALSE(IsStartupRegistered());
    // Off again with nothing there changes nothing.
    SetStartupRegistration(false);
    EXPECT_EQ(ReadRunValue(), L"<none>");
}

TEST_F(Startup, OnlyANonEmptyTextCountsAsRegistered)
{
    // An empty text, then a DWORD, then "x": only the last is a non-empty text.
    SetRawValue(HKEY_CURRENT_USER, kRunKey, kStartupValueName, REG_SZ, L"", sizeof(wchar_t));
    EXPECT_FALSE(IsStartupRegistered());
    const DWORD one = 1;
    SetRawValue(HKEY_CURRENT_USER, kRunKey, kStartupValueName, REG_DWORD, &one, sizeof(one));
    EXPECT_FALSE(IsStartupRegistered());
    SetRawValue(HKEY_CURRENT_USER, kRunKey, kStartupValueName, REG_SZ, L"x", 2 * sizeof(wchar_t));
    EXPECT_TRUE(IsStartupRegistered());
}

// A copy of the probe in a folder with a blank in its name, removed again at the end.
struct ProbeCopy {
    // `copied` stays false when the copy fails, so the test stops at its assert instead of running
    // a missing file.
    ProbeCopy()
    {
        copied = CopyFileW((BinDir() + L"pad_core_probe.exe").c_str(), path.c_str(), FALSE) != FALSE;
    }

    // Declared before `path`, so the folder exists and is named when `path` is built from it.
    testing_support::TempFolder folder{L"quill note"};
    std::wstring path = folder.Path() + L"pad_core_probe.exe";
    bool copied = false;
};

TEST_F(Startup, APathWithABlankIsQuoted)
{
    ProbeCopy probe;
    ASSERT_TRUE(probe.copied);
    // Running the copy makes its own blank-holding path the program path that gets registered.
    const std::wstring run = L"\"" + probe.path + L"\" startup ";
    ASSERT_EQ(testing_support::RunChild(run + L"on").exitCode, 0u);
    EXPECT_EQ(ReadRunValue(), L"\"" + probe.path + L"\"");
    EXPECT_TRUE(IsStartupRegistered());
    ASSERT_EQ(testing_support::RunChild(run + L"off").exitCode, 0u);
    EXPECT_EQ(ReadRunValue(), L"<none>");
}

}  // namespace
