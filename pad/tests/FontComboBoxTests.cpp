#include "FontComboBox.h"
#include "FontSizeComboBox.h"
#include "SheetDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using sheet_driver::ComboItems;

namespace {

// A drop-down list without sorting inside a hidden window, bound to `combo`.
class ComboHost {
public:
    explicit ComboHost(CComboBox& combo)
    {
        parent.CreateEx(0, nullptr, L"combo host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr);
        control = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL,
                                  0, 0, 200, 200, parent.m_hWnd, nullptr, GetModuleHandleW(nullptr), nullptr);
        combo.SubclassWindow(control);
    }
    CWnd parent;
    HWND control = nullptr;
};

struct Family {
    std::wstring name;
    DWORD type;
};

// Every family as the system lists it, in its order.
std::vector<Family> SystemFamilies()
{
    std::vector<Family> families;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesW(
        dc, nullptr,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM lp) CALLBACK -> int {
            reinterpret_cast<std::vector<Family>*>(lp)->push_back({font->lfFaceName, type});
            return 1;
        },
        reinterpret_cast<LPARAM>(&families));
    ReleaseDC(nullptr, dc);
    return families;
}

std::wstring Text(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

TEST(FontComboBox, ListsEachTrueTypeFamilyOnceInSystemOrderWithoutVerticalForms)
{
    FontComboBox combo;
    ComboHost host(combo);
    ASSERT_EQ(combo.FillFaceNames(), S_OK);
    std::vector<std::wstring> expected;
    bool sawVertical = false, sawRepeat = false;
    for (const Family& f : SystemFamilies()) {
        sawVertical |= f.name[0] == L'@';
        if (!(f.type & TRUETYPE_FONTTYPE) || f.name[0] == L'@')
            continue;
        if (std::find(expected.begin(), expected.end(), f.name) == expected.end())
            expected.push_back(f.name);
        else
            sawRepeat = true;
    }
    // Vertical forms and families reported once per character set exist here, so the
    // test shows both left out (other kinds than TrueType are not installed:
    // EnumFaceNameProc's own test covers them).
    EXPECT_TRUE(sawVertical);
    EXPECT_TRUE(sawRepeat);
    // Filling again starts from an empty list.
    ASSERT_EQ(combo.FillFaceNames(), S_OK);
    EXPECT_EQ(ComboItems(host.control), expected);
}

TEST(FontComboBox, WithoutAWindowThereIsNoDeviceContextAndNothingIsListed)
{
    FontComboBox combo;
    EXPECT_EQ(combo.FillFaceNames(), E_FAIL);
    combo.SelectFaceName(L"IPAPGothic");  // no window, no alias search: nothing happens
}

TEST(FontComboBox, FaceNamesAreCutAfter31Characters)
{
    FontComboBox combo;
    ComboHost host(combo);
    LOGFONTW font{};
    for (wchar_t& c : font.lfFaceName)
        c = L'W';  // 32 characters and no terminator
    EXPECT_EQ(
        FontComboBox::EnumFaceNameProc(&font, nullptr, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&combo)),
        1);
    font.lfFaceName[0] = L'@';
    FontComboBox::EnumFaceNameProc(&font, nullptr, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&combo));
    font.lfFaceName[0] = L'R';
    FontComboBox::EnumFaceNameProc(&font, nullptr, RASTER_FONTTYPE, reinterpret_cast<LPARAM>(&combo));
    EXPECT_EQ(
        FontComboBox::EnumFaceNameProc(nullptr, nullptr, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&combo)),
        1);
    EXPECT_EQ(ComboItems(host.control), std::vector<std::wstring>{std::wstring(31, L'W')});
}

// A family comes once for each character set; the first report keeps its place, and a
// name the system would take for the same family (another case) is not added again.
TEST(FontComboBox, AFamilyReportedAgainIsListedOnceWhereItFirstCame)
{
    FontComboBox combo;
    ComboHost host(combo);
    const auto report = [&](const wchar_t* name) {
        LOGFONTW font{};
        lstrcpynW(font.lfFaceName, name, LF_FACESIZE);
        return FontComboBox::EnumFaceNameProc(&font, nullptr, TRUETYPE_FONTTYPE,
                                              reinterpret_cast<LPARAM>(&combo));
    };
    for (const wchar_t* name :
         {L"Zeta Sans", L"Alpha", L"Zeta Sans", L"Zeta", L"ALPHA", L"Zeta Sans Mono", L"Alpha"})
        EXPECT_EQ(report(name), 1) << name;
    EXPECT_EQ(ComboItems(host.control),
              (std::vector<std::wstring>{L"Zeta Sans", L"Alpha", L"Zeta", L"Zeta Sans Mono"}));
}

class FaceSelection : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(combo.FillFaceNames(), S_OK); }
    std::wstring Shown() const { return Text(host.control); }
    FontComboBox combo;
    ComboHost host{combo};
};

TEST_F(FaceSelection, APrefixSelectsTheFirstFamilyFromTheSecondItemOnIgnoringCase)
{
    combo.SelectFaceName(L"ipa p");
    EXPECT_EQ(Shown(), L"IPA Pゴシック");
    // The search starts after item 0 and comes back to it last.
    const std::vector<std::wstring> items = ComboItems(host.control);
    const std::wstring prefix = items[0].substr(0, 3);
    int expected = 0;
    for (int i = 1; i < static_cast<int>(items.size()) && expected == 0; ++i)
        if (_wcsnicmp(items[i].c_str(), prefix.c_str(), prefix.size()) == 0)
            expected = i;
    ASSERT_NE(expected, 0) << "the test needs two families of one prefix";
    combo.SetCurSel(-1);
    combo.SelectFaceName(prefix.c_str());
    EXPECT_EQ(combo.GetCurSel(), expected);
}

TEST_F(FaceSelection, TheShownNameAndAnOpenListChangeNothing)
{
    combo.SelectFaceName(L"Tahoma");
    ASSERT_EQ(Shown(), L"Tahoma");
    const int before = combo.GetCurSel();
    combo.SelectFaceName(L"Tahoma");
    EXPECT_EQ(combo.GetCurSel(), before);
    combo.ShowDropDown(TRUE);
    combo.SelectFaceName(L"Segoe UI");
    EXPECT_EQ(Shown(), L"Tahoma");
    combo.ShowDropDown(FALSE);
}

// Wine enumerates a family asked for by another of its names under the name asked for,
// so the alias road is driven here with the enumeration's own records.
TEST_F(FaceSelection, AnEnumeratedAliasSelectsTheListedFamilyAndStops)
{
    const auto proc = [&](const wchar_t* name) {
        LOGFONTW font{};
        lstrcpynW(font.lfFaceName, name, LF_FACESIZE);
        return FontComboBox::EnumAliasProc(&font, nullptr, 0, reinterpret_cast<LPARAM>(&combo));
    };
    EXPECT_EQ(proc(L"Not Listed Anywhere"), 1);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(proc(L"ＭＳ Ｐゴシック"), 0);
    EXPECT_EQ(Shown(), L"ＭＳ Ｐゴシック");
    EXPECT_EQ(proc(L"ＭＳ Ｐゴシック"), 1);  // already shown: go on
    combo.ShowDropDown(TRUE);
    EXPECT_EQ(proc(L"Tahoma"), 1);
    combo.ShowDropDown(FALSE);
    EXPECT_EQ(Shown(), L"ＭＳ Ｐゴシック");
    EXPECT_EQ(FontComboBox::EnumAliasProc(nullptr, nullptr, 0, reinterpret_cast<LPARAM>(&combo)), 1);
    EXPECT_EQ(proc(L"Tahoma"), 0);
    EXPECT_EQ(Shown(), L"Tahoma");
}

TEST_F(FaceSelection, ANameThatMatchesNothingLeavesNoSelection)
{
    combo.SelectFaceName(L"No Such Family Anywhere");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(Shown(), L"");
}

TEST(FontSizeComboBox, BindingListsEightToTwentyWithEightSelected)
{
    FontSizeComboBox combo;
    ComboHost host(combo);
    std::vector<std::wstring> expected;
    for (int size = 8; size <= 20; ++size)
        expected.push_back(std::to_wstring(size) + L"pt");
    EXPECT_EQ(ComboItems(host.control), expected);
    EXPECT_EQ(Text(host.control), L"8pt");
    EXPECT_EQ(combo.GetSelectedSize(), 8);
}

TEST(FontSizeComboBox, SelectsListedSizesOnlyAndReadsTwelveWithoutSelection)
{
    FontSizeComboBox combo;
    ComboHost host(combo);
    const struct {
        int size;
        int answer;  // SelectSize
        const wchar_t* shown;
    } cases[] = {{7, -1, L"8pt"},  {21, -1, L"8pt"},  {0, -1, L"8pt"},
                 {12, 4, L"12pt"}, {20, 12, L"20pt"}, {8, 0, L"8pt"}};
    for (const auto& c : cases) {
        combo.SetCurSel(0);
        EXPECT_EQ(combo.SelectSize(c.size), c.answer) << c.size;
        EXPECT_EQ(Text(host.control), c.shown) << c.size;
        EXPECT_EQ(combo.FindSize(c.size), c.answer) << c.size;
    }
    combo.SetCurSel(-1);
    EXPECT_EQ(combo.GetSelectedSize(), 12);
    // An item that carries no size reads as 12 too.
    combo.SetCurSel(combo.AddString(L"extra"));
    EXPECT_EQ(combo.GetSelectedSize(), 12);
}

TEST(FontSizeComboBox, AnEmptyListHasNoSize)
{
    FontSizeComboBox combo;
    EXPECT_EQ(combo.FindSize(8), -1);
    EXPECT_EQ(combo.GetSelectedSize(), 12);
}

}  // namespace
