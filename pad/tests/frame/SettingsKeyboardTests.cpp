// The pad's settings sheet worked from the keyboard as a user works it: real key presses
// on the display, the sheet of the running pad in front.
#include "PadRun.h"
#include "ProbeProcess.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>
#include <shlwapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT kSettingsCommand = 32775;
constexpr wchar_t kSheetCaption[] = L"設定";
constexpr DWORD kAnswerMs = 5000;

bool Keys(const std::string& keys)
{
    return testing_support::RunUnix("xdotool key " + keys) == 0;
}

// The window with the keyboard focus in the thread of `window`.
HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    return thread && GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// The sheet's shown page, or nullptr when the sheet does not answer.
HWND CurrentPage(HWND sheet)
{
    DWORD_PTR page = 0;
    if (!SendMessageTimeoutW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0, SMTO_NORMAL, kAnswerMs, &page))
        return nullptr;
    return reinterpret_cast<HWND>(page);
}

// The index of the shown page, -1 when the sheet does not answer.
int CurrentIndex(HWND sheet)
{
    const HWND page = CurrentPage(sheet);
    DWORD_PTR index = 0;
    if (!page || !SendMessageTimeoutW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0, SMTO_NORMAL,
                                      kAnswerMs, &index))
        return -1;
    return static_cast<int>(index);
}

bool Answers(HWND window)
{
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &answer) != 0;
}

DWORD StoredDword(const wchar_t* name)
{
    DWORD value = 0, size = sizeof(value), type = 0;
    if (SHGetValueW(HKEY_CURRENT_USER, kProgramKey, name, &type, &value, &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0xDEADBEEF;
    return value;
}

POINT Centre(HWND window)
{
    const RECT r = RectOf(window);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class SheetFromTheKeyboard : public PadTest {
protected:
    // Opens the pad's window, then its settings sheet; the sheet once it is in front with
    // the focus in its first page, or nullptr.
    HWND OpenSheet()
    {
        if (!Start())
            return nullptr;
        PostMessageW(frame, WM_COMMAND, kOpenCommand, 0);
        if (!WaitUntil([&] { return IsWindowVisible(frame) != FALSE; }))
            return nullptr;
        PostMessageW(frame, WM_COMMAND, kSettingsCommand, 0);
        const HWND sheet = ui_driver::WaitForTopLevelWindow(pad.Id(), kSheetCaption, ui_driver::kDialogClass);
        if (!sheet) {
            std::printf("the sheet did not show\n");
            return nullptr;
        }
        const bool inFront = WaitUntil([&] {
            if (GetForegroundWindow() != sheet)
                SetForegroundWindow(sheet);
            const HWND focus = FocusOf(sheet);
            return GetForegroundWindow() == sheet && focus && IsChild(CurrentPage(sheet), focus);
        });
        if (!inFront)
            std::printf("the sheet is not in front with the focus on its page\n");
        return inFront ? sheet : nullptr;
    }

    // Whether the keyboard focus is on a visible control of the shown page.
    static bool FocusOnShownPage(HWND sheet)
    {
        const HWND focus = FocusOf(sheet);
        return focus && IsWindowVisible(focus) && IsChild(CurrentPage(sheet), focus);
    }

    // Whether the sheet has gone and the settings command that ran it has returned (and
    // written what OK stores): the pad then answers again.
    bool SheetClosed(HWND sheet, DWORD timeoutMs = 30000)
    {
        return WaitUntil([&] { return !IsWindow(sheet); }, timeoutMs) && Answers(frame);
    }
    bool CancelSheet(HWND sheet)
    {
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return SheetClosed(sheet);
    }
};

struct PageKeys {
    const char* name;
    const char* keys;  // as xdotool names them
    int page;          // the page they show
};

class PageSwitch : public SheetFromTheKeyboard, public ::testing::WithParamInterface<PageKeys> {};

// The keys that switch pages take the focus along to the page they show: an Alt with a
// letter then searches the shown page's mnemonics and the sheet goes on answering, as
// the next switch shows.
TEST_P(PageSwitch, TheShownPageHasTheFocusAndAnAltLetterLeavesTheSheetAnswering)
{
    const PageKeys& c = GetParam();
    const HWND sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(Keys(c.keys));
    ASSERT_TRUE(WaitUntil([&] { return CurrentIndex(sheet) == c.page; }, 10000)) << CurrentIndex(sheet);
    EXPECT_TRUE(WaitUntil([&] { return FocusOnShownPage(sheet); }, kAnswerMs))
        << "the focus stayed on a hidden page";

    ASSERT_TRUE(Keys("alt+x"));
    ASSERT_TRUE(Keys("ctrl+Tab"));
    EXPECT_TRUE(WaitUntil([&] { return CurrentIndex(sheet) == (c.page + 1) % 3; }, 10000))
        << "the sheet stopped answering after Alt+X";
    EXPECT_TRUE(Answers(sheet));
    EXPECT_TRUE(CancelSheet(sheet));
}

INSTANTIATE_TEST_SUITE_P(Keys, PageSwitch,
                         ::testing::Values(PageKeys{"CtrlTab", "ctrl+Tab", 1},
                                           PageKeys{"CtrlTabTwice", "ctrl+Tab ctrl+Tab", 2},
                                           PageKeys{"CtrlShiftTab", "ctrl+shift+Tab", 2}),
                         [](const ::testing::TestParamInfo<PageKeys>& info) {
                             return std::string(info.param.name);
                         });

// On the details page, Tab, two digits and Enter: the keys work the shown page and its
// OK, and the font page left behind keeps what it was given.
TEST_F(SheetFromTheKeyboard, KeysTypedAfterASwitchWorkTheShownPageOnly)
{
    const HWND sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(Keys("ctrl+Tab ctrl+Tab"));
    ASSERT_TRUE(WaitUntil([&] { return CurrentIndex(sheet) == 2; }, 10000));
    ASSERT_TRUE(Keys("Tab 1 6 Return"));
    ASSERT_TRUE(SheetClosed(sheet, 10000)) << "Enter did not press OK";
    EXPECT_EQ(StoredDword(L"SrcFontSize"), 12u);
    EXPECT_EQ(StoredDword(L"DstFontSize"), 12u);
    EXPECT_EQ(StoredDword(L"SelectedAreaTranslationShortcutKey"), 0x2004Du);
    EXPECT_EQ(StoredDword(L"IsIgnoreQuotationText"), 1u);
}

struct TakenPress {
    const char* name;
    const char* keys;  // xdotool commands
};

class TakenHotKey : public SheetFromTheKeyboard, public ::testing::WithParamInterface<TakenPress> {};

// Another program holds Ctrl+Alt+Q; the user reaches the hot-key field with Shift+Tab and
// presses it there, letting its keys go in any order. The field keeps the key it held and
// the user is told which key is taken; the Enter that answers that and the Tab that led
// to the field are no taken keys, and a free key typed next is what OK stores.
TEST_P(TakenHotKey, IsNamedAndTheFieldKeepsTheOldKey)
{
    HoldingProbe holder(L"hold-hotkey", L"0x3 0x51");
    ASSERT_TRUE(holder.holding());
    const HWND sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    DWORD_PTR shown = 0;
    ASSERT_TRUE(SendMessageTimeoutW(sheet, PSM_SETCURSEL, 2, 0, SMTO_NORMAL, kAnswerMs, &shown));
    const HWND page = CurrentPage(sheet);
    const HWND field = GetDlgItem(page, IDC_DETAIL_HOTKEY);
    const HWND next = GetDlgItem(page, IDC_DETAIL_IGNORE_QUOTATION);
    ASSERT_NE(field, nullptr);
    SendMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(sheet) == next; }));
    ASSERT_TRUE(Keys("shift+Tab"));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(sheet) == field; }));
    const LRESULT before = SendMessageW(field, HKM_GETHOTKEY, 0, 0);
    ASSERT_EQ(before, MAKEWORD('M', HOTKEYF_CONTROL));

    ASSERT_EQ(testing_support::RunUnix(std::string("xdotool ") + GetParam().keys), 0);
    const HWND box = ui_driver::WaitForTopLevelWindow(pad.Id(), kTitle, ui_driver::kDialogClass, 15000);
    ASSERT_NE(box, nullptr) << "nothing was said; the field holds " << std::hex
                            << SendMessageW(field, HKM_GETHOTKEY, 0, 0);
    ui_driver::MessageBoxContent content;
    ASSERT_TRUE(ui_driver::ReadMessageBox(box, content));
    EXPECT_EQ(content.text, L"ショートカットキー Ctrl+Alt+Q は他のプログラムが使用しています。\r\n"
                            L"別のキーを選択して下さい。");
    EXPECT_TRUE(content.hasIcon);
    EXPECT_EQ(GetWindow(box, GW_OWNER), sheet);
    EXPECT_EQ(SendMessageW(field, HKM_GETHOTKEY, 0, 0), before);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box; }));
    ASSERT_TRUE(Keys("Return"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));

    // Keys reach the field in their order: a box for the Enter would have taken these.
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(sheet) == field; }));
    ASSERT_TRUE(Keys("ctrl+k"));
    EXPECT_TRUE(WaitUntil(
        [&] { return SendMessageW(field, HKM_GETHOTKEY, 0, 0) == MAKEWORD('K', HOTKEYF_CONTROL); }, 10000));
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), kTitle, ui_driver::kDialogClass), nullptr);
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(SheetClosed(sheet));
    EXPECT_EQ(StoredDword(L"SelectedAreaTranslationShortcutKey"), 0x2004Bu);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, TakenHotKey,
    ::testing::Values(
        TakenPress{"AtOnce", "key ctrl+alt+q"},
        TakenPress{"KeyLetGoFirst", "keydown ctrl keydown alt keydown q keyup q keyup alt keyup ctrl"},
        TakenPress{"KeyLetGoLast", "keydown ctrl keydown alt keydown q keyup alt keyup ctrl keyup q"}),
    [](const ::testing::TestParamInfo<TakenPress>& info) { return std::string(info.param.name); });

// The colour dialog of a font page, opened from the keyboard, stands centred over the sheet.
TEST_F(SheetFromTheKeyboard, TheColourDialogOpensCentredOverTheSheet)
{
    const HWND sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    // From the face box through size, bold and italic to "選択".
    const HWND button = GetDlgItem(CurrentPage(sheet), IDC_FONT_CHOOSE_COLOR);
    ASSERT_TRUE(Keys("Tab Tab Tab Tab"));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(sheet) == button; }, 10000));
    ASSERT_TRUE(Keys("space"));
    HWND colours = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND dialog : ui_driver::TopLevelWindows(pad.Id(), ui_driver::kDialogClass))
            if (dialog != sheet)
                colours = dialog;
        return colours != nullptr;
    }));
    ASSERT_TRUE(Answers(colours));
    const POINT shown = Centre(colours), wanted = Centre(sheet);
    EXPECT_LE(std::abs(shown.x - wanted.x), 1) << shown.x << " instead of " << wanted.x;
    EXPECT_LE(std::abs(shown.y - wanted.y), 1) << shown.y << " instead of " << wanted.y;
    EXPECT_EQ(GetWindow(colours, GW_OWNER), sheet);

    ASSERT_TRUE(Keys("Escape"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(colours); }));
    EXPECT_TRUE(CancelSheet(sheet));
}

}  // namespace
