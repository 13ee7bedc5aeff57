// The frame's bars as another program sees them: the menu bar and the translation
// tool bar in two rows of the rebar, the status bar, and the engine restored at start.
#include "PadRun.h"

#include <commctrl.h>
#include <gtest/gtest.h>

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
    DWORD pid = 0;
    GetWindowThreadProcessId(bar, &pid);
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return L"<no access>";
    constexpr SIZE_T kChars = 512;
    void* remote = VirtualAllocEx(process, nullptr, kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
    std::wstring text = L"<no text>";
    if (remote) {
        const LRESULT length = SendMessageW(bar, TB_GETBUTTONTEXTW, id, reinterpret_cast<LPARAM>(remote));
        std::vector<wchar_t> local(kChars, L'\0');
        if (length >= 0 && static_cast<SIZE_T>(length) < kChars &&
            ReadProcessMemory(process, remote, local.data(), kChars * sizeof(wchar_t), nullptr))
            text.assign(local.data(), static_cast<size_t>(length));
        else if (length < 0)
            text = L"";
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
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
    ::testing::Values(EngineCase{nullptr, L"Sample:JE-STD", L"日本語 - 日英 標準 \t[JE]"},
                      EngineCase{L"Sample:EJ-STD", L"Sample:EJ-STD", L"英語 - 英日 標準 \t[EJ]"},
                      EngineCase{L"Sample:JE-STD", L"Sample:JE-STD", L"日本語 - 日英 標準 \t[JE]"},
                      EngineCase{L"Other:EJ-STD", L"Sample:JE-STD", L"日本語 - 日英 標準 \t[JE]"},
                      EngineCase{L"", L"Sample:JE-STD", L"日本語 - 日英 標準 \t[JE]"},
                      EngineCase{L"Sample:ej-std", L"Sample:JE-STD", L"日本語 - 日英 標準 \t[JE]"},
                      EngineCase{L"::\t[]\\%s%n", L"Sample:JE-STD", L"日本語 - 日英 標準 \t[JE]"}));

// Choosing an engine from the engine menu (its command reaches the view) checks it and
// relabels the engine button with its whole display text.
TEST_F(PadBars, ChoosingAnEngineRelabelsTheButtonAndIsStoredOnClose)
{
    ASSERT_TRUE(Start());
    const HWND rebar = FindWindowExW(frame, nullptr, REBARCLASSNAMEW, nullptr);
    const HWND toolBar = ToolBarWith(rebar, 32841);
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(ButtonText(toolBar, 32841), L"日本語 - 日英 標準 \t[JE]");
    SendMessageW(frame, WM_COMMAND, 32844, 0);
    EXPECT_EQ(ButtonText(toolBar, 32841), L"英語 - 英日 標準 \t[EJ]");
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"Sample:EJ-STD");
}

// No client module beside the program: one warning, then the pad is resident all the
// same, with no engine to store.
class PadWithoutEngines : public PadTest {
protected:
    PadFolder bare{false};
};

TEST_F(PadWithoutEngines, WarnsOnceAndStaysResident)
{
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
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), L"", L""), nullptr) << "a second box or a window is shown";
    const HWND rebar = FindWindowExW(frame, nullptr, REBARCLASSNAMEW, nullptr);
    EXPECT_EQ(ButtonText(ToolBarWith(rebar, 32841), 32841), L"");
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"");
}

}  // namespace
