// The global hot key for real: another program holds a selected text, Ctrl+M is pressed
// on the display, and the resident pad comes up with the translation of that text.
#include "PadRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kSelectionTitle[] = L"選択サンプル";

BOOL CALLBACK FindSurface(HWND window, LPARAM found)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpiW(name, L"RICHEDIT50W") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND SurfaceOf(HWND frame)
{
    HWND surface = nullptr;
    EnumChildWindows(frame, FindSurface, reinterpret_cast<LPARAM>(&surface));
    return surface;
}

void EmptyTheClipboard()
{
    ASSERT_TRUE(WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 5000));
    EmptyClipboard();
    CloseClipboard();
}

class PadHotKey : public PadTest {
protected:
    ~PadHotKey() override { testing_support::ReleaseCopyKeys(); }

    // Starts the sample program holding `utf8` selected and waits until it is in front.
    bool HoldSelection(const std::string& utf8)
    {
        const std::wstring file = folder.WriteFile(L"selection.txt", utf8);
        other = ui_driver::Program::Start(testing_support::BinDir() + L"SampleSelection.exe", L"\"" + file + L"\"");
        const HWND window = other.WaitForWindow(kSelectionTitle, L"", 30000);
        return window && WaitUntil([&] { return GetForegroundWindow() == window; });
    }

    bool PressHotKey() { return testing_support::RunUnix("xdotool key ctrl+m") == 0; }

    ui_driver::Program other;
};

TEST_F(PadHotKey, TheSelectionOfAnotherProgramIsCopiedAndShownTranslated)
{
    ASSERT_TRUE(Start());
    ASSERT_FALSE(IsWindowVisible(frame));
    EmptyTheClipboard();
    ASSERT_TRUE(HoldSelection("お世話になっております。\r\n\r\n> 来週の打ち合わせは\r\n> 十時からです。\r\n"));
    ASSERT_TRUE(PressHotKey());

    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(ui_driver::GetWindowTextOf(surface), L"");
    std::wstring shown;
    const bool translated = WaitUntil(
        [&] {
            shown = ui_driver::GetWindowTextOf(surface);
            return shown.find(L"【訳】") != std::wstring::npos;
        },
        30000);
    ASSERT_TRUE(translated) << "the pad shows: " << testing::PrintToString(shown);
    // Each paragraph once as the source and once as the sample engine's translation: the
    // second re-flowed and without its quotation marks.
    for (const wchar_t* sentence : {L"お世話になっております。", L"来週の打ち合わせは十時からです。"}) {
        const std::wstring pair = std::wstring(sentence) + L"【訳】" + sentence;
        EXPECT_NE(shown.find(pair), std::wstring::npos) << testing::PrintToString(shown);
    }
    EXPECT_EQ(shown.find(L'>'), std::wstring::npos);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(GetForegroundWindow(), frame);
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), kTitle, ui_driver::kDialogClass), nullptr);
}

// Nothing selected, nothing on the clipboard: the pad comes up, empty, with no message.
TEST_F(PadHotKey, WithNothingCopiedThePadComesUpAndNothingElse)
{
    ASSERT_TRUE(Start());
    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    EmptyTheClipboard();
    ASSERT_TRUE(HoldSelection(""));
    ASSERT_TRUE(PressHotKey());

    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(frame) != FALSE; }, 30000));
    // Past the hot key's handler: a message box it showed would be there now.
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    EXPECT_EQ(ui_driver::GetWindowTextOf(surface), L"");
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), L"", ui_driver::kDialogClass), nullptr);
}

}  // namespace
