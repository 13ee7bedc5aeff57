// The frame's bars as another program sees them: the menu bar and the translation
// tool bar in two rows of the rebar, the status bar, and the engine restored at start.
#include "PadRun.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className)
{
    std::vector<HWND> found;
    for (HWND child = FindWindowExW(parent, nullptr, className, nullptr); child;
         child = FindWindowExW(parent, child, className, nullptr))
        found.push_back(child);
    return found;
}

// The tool bar of the rebar that carries command `id`.
HWND ToolBarWith(HWND rebar, UINT id)
{
    for (HWND bar : ChildrenOfClass(rebar, TOOLBARCLASSNAMEW))
        if (SendMessageW(bar, TB_COMMANDTOINDEX, id, 0) >= 0)
            return bar;
    return nullptr;
}

// A button's label, read through memory of the pad's process.
std::wstring ButtonText(HWND bar, UINT id)
{
    constexpr SIZE_T kChars = 512;
    const ui_driver::RemoteBlock remote(bar, kChars * sizeof(wchar_t));
    if (!remote.Address())
        return L"<no access>";
    const LRESULT length = SendMessageW(bar, TB_GETBUTTONTEXTW, id, remote.Param());
    if (length < 0)
        return L"";
    std::vector<wchar_t> local(kChars, L'\0');
    if (static_cast<SIZE_T>(length) >= kChars || !remote.Read(0, local.data(), kChars * sizeof(wchar_t)))
        return L"<no text>";
    return std::wstring(local.data(), static_cast<size_t>(length));
}

// A rectangle that the pad's control writes into memory of the pad's process
// (TB_GETITEMRECT, RB_GETRECT); empty when it could not be read.
RECT RemoteRect(HWND control, UINT message, WPARAM index)
{
    RECT rect{};
    const ui_driver::RemoteBlock remote(control, sizeof(RECT));
    if (remote.Address() && SendMessageW(control, message, index, remote.Param()))
        remote.Read(0, &rect, sizeof(rect));
    return rect;
}

class PadBars : public PadTest {};

TEST_F(PadBars, MenuBarAndToolBarSitInTheRebarAndTheFrameHasNoMenuOfItsOwn)
{
    ASSERT_TRUE(Start());
    // The bars are built after the frame shows up; a loaded machine takes a while.
    WaitUntil([&] { return !GetMenu(frame) && FindWindowExW(frame, nullptr, REBARCLASSNAMEW, nullptr); });
    EXPECT_EQ(GetMenu(frame), nullptr);
    const HWND rebar = FindWindowExW(frame, nullptr, REBARCLASSNAMEW, nullptr);
    ASSERT_NE(rebar, nullptr);
    EXPECT_EQ(GetDlgCtrlID(rebar), 0xE804);
    EXPECT_EQ(SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(rebar, RB_GETROWCOUNT, 0, 0), 2);
    const HWND menuBar = ToolBarWith(rebar, 3);
    const HWND toolBar = ToolBarWith(rebar, 32772);
    ASSERT_NE(menuBar, nullptr);
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(SendMessageW(menuBar, TB_BUTTONCOUNT, 0, 0), 4);
    EXPECT_EQ(ButtonText(menuBar, 1), L"編集(&E)");
    EXPECT_EQ(SendMessageW(toolBar, TB_BUTTONCOUNT, 0, 0), 4);
    EXPECT_EQ(GetDlgCtrlID(menuBar), 0xE800);
    EXPECT_EQ(GetDlgCtrlID(toolBar), 0xE800);
}

// What the rebar shows of its bars: every button of both bars whole, inside its bar,
// its band and the rebar's client area. Opening the window from the notification area
// (which first sizes it to nothing) and resizing it both lay the bars out.
TEST_F(PadBars, EveryButtonOfBothBarsIsShownWhole)
{
    ASSERT_TRUE(Start());
    const HWND rebar = FindWindowExW(frame, nullptr, REBARCLASSNAMEW, nullptr);
    ASSERT_NE(rebar, nullptr);
    ASSERT_EQ(SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0), 2);
    const struct {
        HWND bar;
        const char* name;
    } bars[] = {{ToolBarWith(rebar, 3), "menu bar"}, {ToolBarWith(rebar, 32772), "translation tool bar"}};
    const auto checkShownWhole = [&](const char* step) {
        RECT shown{};  // the rebar's client area on the screen
        GetClientRect(rebar, &shown);
        MapWindowPoints(rebar, nullptr, reinterpret_cast<POINT*>(&shown), 2);
        for (int band = 0; band < 2; ++band) {
            const HWND bar = bars[band].bar;
            ASSERT_NE(bar, nullptr) << bars[band].name;
            const std::string where = std::string(step) + ", " + bars[band].name;
            RECT placed{}, client{};
            GetWindowRect(bar, &placed);
            GetClientRect(bar, &client);
            EXPECT_GE(placed.top, shown.top) << where;
            EXPECT_LE(placed.bottom, shown.bottom)
                << where << ": the rebar shows " << shown.bottom - placed.top << " of its " << client.bottom
                << " px";
            const RECT row = RemoteRect(rebar, RB_GETRECT, band);
            EXPECT_GE(row.bottom - row.top, client.bottom) << where << ": the band is lower than its bar";
            const int buttons = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
            ASSERT_GT(buttons, 0) << where;
            for (int i = 0; i < buttons; ++i) {
                const RECT button = RemoteRect(bar, TB_GETITEMRECT, i);
                EXPECT_GT(button.bottom, button.top) << where << ", button " << i;
                EXPECT_LE(button.bottom, client.bottom)
                    << where << ", button " << i << " is " << button.bottom - button.top << " px in a bar of "
                    << client.bottom;
            }
        }
        RECT first{}, second{};
        GetWindowRect(bars[0].bar, &first);
        GetWindowRect(bars[1].bar, &second);
        EXPECT_GE(second.top, first.bottom) << step << ": the rows overlap";
    };
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    checkShownWhole("opened");
    SetWindowPos(frame, nullptr, 0, 0, 640, 420, SWP_NOMOVE | SWP_NOZORDER);
    checkShownWhole("resized");
    // Narrower than the tool bar: the rebar keeps one row per bar.
    SetWindowPos(frame, nullptr, 0, 0, 180, 300, SWP_NOMOVE | SWP_NOZORDER);
    checkShownWhole("narrow");
}

TEST_F(PadBars, StatusBarHasFourPanesNoGripAndAtLeastTwentyPixels)
{
    ASSERT_TRUE(Start());
    const HWND status = FindWindowExW(frame, nullptr, STATUSCLASSNAMEW, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(GetDlgCtrlID(status), 0xE801);
    EXPECT_EQ(SendMessageW(status, SB_GETPARTS, 0, 0), 4);
    EXPECT_EQ(GetWindowLongW(status, GWL_STYLE) & SBARS_SIZEGRIP, 0);
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    const RECT r = RectOf(status);
    EXPECT_GE(r.bottom - r.top, 20);
}

// Highlighting a menu item shows its prompt (its string up to the line feed) on the
// status bar; leaving the menu shows the idle prompt again. The popups are opened with
// Alt and the menu's letter, as a user would.
struct PromptCase {
    const char* name;
    WPARAM letter;           // of the popup opened with Alt
    std::vector<UINT> keys;  // pressed in the popup; its first item is highlighted at once
    const wchar_t* prompt;
};

std::ostream& operator<<(std::ostream& out, const PromptCase& c)
{
    return out << c.name;
}

class MenuPrompt : public PadTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(MenuPrompt, ShowsTheHighlightedItemsPromptAndTheIdlePromptAfterTheMenu)
{
    const PromptCase& c = GetParam();
    ASSERT_TRUE(Start());
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    const HWND status = FindWindowExW(frame, nullptr, STATUSCLASSNAMEW, nullptr);
    ASSERT_NE(status, nullptr);
    const auto shown = [&] { return ui_driver::GetWindowTextOf(status); };
    EXPECT_EQ(shown(), L"レディ");

    PostMessageW(frame, WM_SYSKEYDOWN, c.letter, 1 | (1 << 29));
    PostMessageW(frame, WM_SYSKEYUP, c.letter, 1 | (1 << 29) | 0xC0000000);
    const HWND menu = WaitForPopupMenu(pad.Id(), 10000);
    ASSERT_NE(menu, nullptr);
    for (UINT key : c.keys)
        PostKey(frame, key);
    EXPECT_TRUE(WaitUntil([&] { return shown() == c.prompt; }))
        << "shown: " << testing::PrintToString(shown());

    PostKey(frame, VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
    EXPECT_TRUE(WaitUntil([&] { return shown() == L"レディ"; }))
        << "shown: " << testing::PrintToString(shown());
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuPrompt,
    ::testing::Values(
        PromptCase{"TranslateFirst", 'T', {}, L"全体の翻訳を実行します。"},
        PromptCase{"SettingsPastTheSeparator", 'T', {VK_DOWN}, L"設定を行います。"},
        PromptCase{"CopyThirdInEdit", 'E', {VK_DOWN, VK_DOWN}, L"選択範囲をコピーしてクリップボードに保存"},
        PromptCase{"SelectAllLastInEdit", 'E', {VK_UP}, L"ファイル内のすべてを選択"},
        PromptCase{"NextPopupsFirstItem", 'E', {VK_RIGHT}, L"全体の翻訳を実行します。"},
        PromptCase{"PrintFirstInFile", 'F', {}, L"文書を印刷します。"},
        PromptCase{"PrintSetupSecondInFile", 'F', {VK_DOWN}, L"プリンタと印刷の設定を変更します。"},
        PromptCase{"AboutAloneInHelp", 'H', {}, L"バージョン情報を表示します。"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EngineCase {
    const wchar_t* stored;  // nullptr: nothing stored
    const wchar_t* current;
    const wchar_t* label;
};

class StoredEngine : public PadTest, public ::testing::WithParamInterface<EngineCase> {};

TEST_P(StoredEngine, IsRestoredOrTheFirstEngineIsChecked)
{
    const EngineCase& c = GetParam();
    if (c.stored)
        StoreText(L"TranslateEngine", c.stored);
    ASSERT_TRUE(Start());
    const HWND rebar = FindWindowExW(frame, nullptr, REBARCLASSNAMEW, nullptr);
    EXPECT_EQ(ButtonText(ToolBarWith(rebar, 32841), 32841), c.label);
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(StoredText(L"TranslateEngine"), c.current);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StoredEngine,
    ::testing::Values(EngineCase{nullptr, L"Sample:JE-STD", L"日本語 - 日英 標準  [JE]"},
                      EngineCase{L"Sample:EJ-STD", L"Sample:EJ-STD", L"英語 - 英日 標準  [EJ]"},
                      EngineCase{L"Sample:JE-STD", L"Sample:JE-STD", L"日本語 - 日英 標準  [JE]"},
                      EngineCase{L"Other:EJ-STD", L"Sample:JE-STD", L"日本語 - 日英 標準  [JE]"},
                      EngineCase{L"", L"Sample:JE-STD", L"日本語 - 日英 標準  [JE]"},
                      EngineCase{L"Sample:ej-std", L"Sample:JE-STD", L"日本語 - 日英 標準  [JE]"},
                      EngineCase{L"::\t[]\\%s%n", L"Sample:JE-STD", L"日本語 - 日英 標準  [JE]"}));

// Choosing an engine from the engine menu (its command reaches the view) checks it and
// relabels the engine button with its whole display text.
TEST_F(PadBars, ChoosingAnEngineRelabelsTheButtonAndIsStoredOnClose)
{
    ASSERT_TRUE(Start());
    const HWND rebar = FindWindowExW(frame, nullptr, REBARCLASSNAMEW, nullptr);
    const HWND toolBar = ToolBarWith(rebar, 32841);
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(ButtonText(toolBar, 32841), L"日本語 - 日英 標準  [JE]");
    SendMessageW(frame, WM_COMMAND, 32844, 0);
    EXPECT_EQ(ButtonText(toolBar, 32841), L"英語 - 英日 標準  [EJ]");
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"Sample:EJ-STD");
}

// No client module beside the program: one warning, then the pad is resident all the
// same, with no engine to store; the one chosen before stays stored for the next start.
class PadWithoutEngines : public PadTest {
protected:
    PadFolder bare{false};
};

TEST_F(PadWithoutEngines, WarnsOnceAndStaysResident)
{
    StoreText(L"TranslateEngine", L"Sample:EJ-STD");
    pad = ui_driver::Program::Start(bare.Exe(), L"", bare.Path());
    ASSERT_TRUE(pad.IsStarted());
    const HWND box = pad.WaitForWindow(kTitle, ui_driver::kDialogClass, 30000);
    ASSERT_NE(box, nullptr);
    ui_driver::MessageBoxContent content;
    ASSERT_TRUE(ui_driver::ReadMessageBox(box, content));
    EXPECT_EQ(content.text, kNoEngineText);
    EXPECT_TRUE(content.hasIcon);
    EXPECT_EQ(content.buttons, std::vector<int>{IDOK});
    ui_driver::AnswerMessageBox(box, IDOK);
    frame = WaitForPadFrame(pad.Id());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(TrayIconExists(frame));
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), L"", L""), nullptr)
        << "a second box or a window is shown";
    const HWND rebar = FindWindowExW(frame, nullptr, REBARCLASSNAMEW, nullptr);
    EXPECT_EQ(ButtonText(ToolBarWith(rebar, 32841), 32841), L"");
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"Sample:EJ-STD");
    EXPECT_NE(StoredText(L"WindowPlacement"), L"<none>") << "the placement is stored all the same";
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(frame, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"Sample:EJ-STD");
    DWORD code = ~0u;
    EXPECT_TRUE(pad.WaitForExit(code, 20000));
    frame = nullptr;
}

}  // namespace
