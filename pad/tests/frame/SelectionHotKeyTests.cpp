// The global hot key for real: another program holds a selected text, Ctrl+M is pressed
// on the display, and the resident pad comes up with the translation of that text.
#include "HotKeyRun.h"
#include "PadRun.h"
#include "ProbeProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Whether the last C went down under the pad's own Ctrl alone and then C and Ctrl went up:
// no Ctrl went up between that Ctrl and the C (the C would have been typed, not copied),
// and one Ctrl went up after it (a second is the hot key's, let go only after the copy).
bool CopyKeysAlone(const std::vector<std::string>& keys)
{
    const auto cDown = std::find(keys.rbegin(), keys.rend(), "down 67");
    if (cDown == keys.rend())
        return false;
    const auto ctrlDown = std::find(cDown, keys.rend(), "down 17");
    if (ctrlDown == keys.rend() || std::find(cDown, ctrlDown, "up 17") != ctrlDown)
        return false;
    const auto after = cDown.base();
    const auto cUp = std::find(after, keys.end(), "up 67");
    return cUp != keys.end() && std::find(cUp, keys.end(), "up 17") != keys.end() &&
           std::count(after, keys.end(), "up 17") == 1;
}

TEST_F(PadHotKey, TheSelectionOfAnotherProgramIsCopiedAndShownTranslated)
{
    ASSERT_TRUE(Start());
    ASSERT_FALSE(IsWindowVisible(frame));
    // The editor is empty before the hot key: the answer may show as soon as the key is pressed.
    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(ui_driver::GetWindowTextOf(surface), L"");

    const std::wstring shown =
        TranslateSelection(L"お世話になっております。\r\n\r\n> 来週の打ち合わせは\r\n> 十時からです。\r\n",
                           L"【訳】来週の打ち合わせは十時からです。");
    EXPECT_EQ(shown.find(L"stale"), std::wstring::npos) << "the old clipboard text was translated";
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
    ASSERT_TRUE(testing_support::EmptyTheClipboard());
    ASSERT_TRUE(HoldSelection(""));
    ASSERT_TRUE(PressHotKey());

    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(frame) != FALSE; }, 30000));
    // Past the hot key's handler: a message box it showed would be there now.
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    EXPECT_EQ(ui_driver::GetWindowTextOf(surface), L"");
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), L"", ui_driver::kDialogClass), nullptr);
}

struct HeldHotKey {
    const char* name;
    DWORD stored;            // 0: the default, Ctrl+M
    const wchar_t* presses;  // xdotool commands
};

class HotKeyHeld : public PadHotKey, public ::testing::WithParamInterface<HeldHotKey> {};

// The user presses the hot key and lets its modifiers go a moment later, as people do.
// The copy waits for them to go up (with Alt or Shift down it would be another key and
// copy nothing; the hot key's Ctrl let go among the copy keys would type the C over the
// selection), and every key the pad pressed is up again afterwards: a Ctrl left down
// would turn every later key and click, in every program, into Ctrl with it. The text
// holds characters outside the ANSI code page: the wide clipboard form brings them over.
TEST_P(HotKeyHeld, CopiesTheSelectionAndLeavesNoKeyDown)
{
    const HeldHotKey& c = GetParam();
    if (c.stored)
        StoreDword(L"SelectedAreaTranslationShortcutKey", c.stored);
    ASSERT_TRUE(Start());
    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    const std::wstring selection =
        L"caf\u00E9 na\u00EFve \u20AC \u00BD \uD55C\uAD6D\uC5B4 \U0001F600 \u201Cq\u201D";

    const std::wstring shown = TranslateSelection(selection, L"", c.presses);
    EXPECT_NE(shown.find(selection + L"【訳】" + selection), std::wstring::npos)
        << testing::PrintToString(shown);
    EXPECT_EQ(shown.find(L"stale"), std::wstring::npos) << "the old clipboard text was translated";
    std::vector<std::string> keys;
    EXPECT_TRUE(WaitUntil([&] { return CopyKeysAlone(keys = LinesOf(KeyLog())); }, 5000))
        << "the program's key messages: " << testing::PrintToString(keys);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HotKeyHeld,
    ::testing::Values(
        HeldHotKey{"CtrlM", 0, L"keydown ctrl key m sleep 0.5 keyup ctrl"},
        HeldHotKey{"AltQ", 0x40051, L"keydown alt key q sleep 0.5 keyup alt"},
        HeldHotKey{"CtrlShiftQ", 0x30051, L"keydown ctrl+shift key q sleep 0.5 keyup ctrl+shift"},
        HeldHotKey{"ShiftAltQ", 0x50051, L"keydown shift+alt key q sleep 0.5 keyup shift+alt"},
        // Alt let go before the key, or both at once: the program saw Alt
        // alone and would open its menu.
        HeldHotKey{"AltLetGoFirst", 0x40051, L"keydown alt keydown q sleep 0.3 keyup alt sleep 0.2 keyup q"},
        HeldHotKey{"AltQAtOnce", 0x40051, L"key alt+q"},
        // Alt held longer than a second, as a user slow to let go does.
        HeldHotKey{"AltHeldPastASecond", 0x40051, L"keydown alt key q sleep 1.6 keyup alt"}),
    [](const ::testing::TestParamInfo<HeldHotKey>& info) { return std::string(info.param.name); });

// Alt is held on past the pad's wait for it: the copy keys arrive as another key and copy
// nothing. The user is told so, and the old clipboard text is not translated in its place.
TEST_F(PadHotKey, AModifierHeldPastTheWaitIsToldAndNothingOldIsTranslated)
{
    StoreDword(L"SelectedAreaTranslationShortcutKey", 0x40051);  // Alt+Q
    ASSERT_TRUE(Start());
    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(testing_support::PutClipboardText(L"stale text"));
    ASSERT_TRUE(HoldSelection("selected text"));
    ASSERT_TRUE(Xdotool(L"keydown alt key q"));
    // Alt goes up once the pad has spoken, or has given up without a word.
    const HWND box = ui_driver::WaitForTopLevelWindow(pad.Id(), kTitle, ui_driver::kDialogClass, 20000);
    ASSERT_TRUE(Xdotool(L"keyup alt"));
    ASSERT_NE(box, nullptr) << "nothing was said; the editor shows "
                            << testing::PrintToString(ui_driver::GetWindowTextOf(surface));
    ui_driver::MessageBoxContent content;
    ASSERT_TRUE(ui_driver::ReadMessageBox(box, content));
    EXPECT_EQ(content.text, L"選択範囲をコピーできませんでした。\r\nキーを離してから、もう一度ショートカット"
                            L"キーを押して下さい。");
    EXPECT_TRUE(content.hasIcon);
    ASSERT_TRUE(ui_driver::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    EXPECT_EQ(ui_driver::GetWindowTextOf(surface), L"");
    EXPECT_TRUE(Translations().empty());
    EXPECT_EQ(testing_support::ClipboardText(), L"stale text");
}

// Nothing is selected and the clipboard holds a text: the copy brings nothing new with
// every key let go, so the pad translates what the clipboard holds, without a word.
TEST_F(PadHotKey, WithNothingSelectedTheClipboardsTextIsTranslated)
{
    ASSERT_TRUE(Start());
    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(testing_support::PutClipboardText(L"clipboard words"));
    ASSERT_TRUE(HoldSelection(""));
    ASSERT_TRUE(PressHotKey());
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ui_driver::GetWindowTextOf(surface).find(L"clipboard words【訳】clipboard words") !=
                   std::wstring::npos;
        },
        30000))
        << testing::PrintToString(ui_driver::GetWindowTextOf(surface));
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), L"", ui_driver::kDialogClass), nullptr);
}

struct DoublePress {
    const char* name;
    const wchar_t* presses;  // xdotool commands
};

class SecondHotKey : public PadHotKey, public ::testing::WithParamInterface<DoublePress> {};

// The hot key pressed twice in quick succession: the second press comes while the first
// translation runs and is dropped, also though the pad is handed it only afterwards. One
// translation, and no second copy, which would be taken from the pad's own window.
TEST_P(SecondHotKey, DuringATranslationIsDropped)
{
    ASSERT_TRUE(Start());
    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    const std::wstring shown = TranslateSelection(L"one text", L"", GetParam().presses);
    EXPECT_NE(shown.find(L"one text【訳】one text"), std::wstring::npos) << testing::PrintToString(shown);
    // Past a second road, which would start before this gets its turn.
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    EXPECT_EQ(Translations().size(), 1u) << testing::PrintToString(Translations());
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), L"", ui_driver::kDialogClass), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Gaps, SecondHotKey,
                         ::testing::Values(DoublePress{"After100ms", L"key ctrl+m sleep 0.1 key ctrl+m"},
                                           DoublePress{"After350ms", L"key ctrl+m sleep 0.35 key ctrl+m"}),
                         [](const ::testing::TestParamInfo<DoublePress>& info) {
                             return std::string(info.param.name);
                         });

// A mail's hard-wrapped lines reach the engine as whole sentences: a line end beside a
// quote, a bracket or a mark gets its blank back as one between letters does; a number
// and Japanese lines join directly.
TEST_F(PadHotKey, WrappedLinesReachTheEngineWithTheBlanksBetweenTheirWords)
{
    ASSERT_TRUE(Start());
    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    const std::wstring selection = L"He said \u201Cyes\u201D\r\nand left.\r\n\r\n"
                                   L"Are you coming?\r\nYes.\r\n\r\n"
                                   L"Great!\r\nSee you.\r\n\r\n"
                                   L"it is\r\n(maybe) fine.\r\n\r\n"
                                   L"Agenda:\r\nbudget\r\n\r\n"
                                   L"one;\r\ntwo\r\n\r\n"
                                   L"3,\r\n000\r\n\r\n"
                                   L"来週の\r\n会議";
    const std::wstring shown = TranslateSelection(selection, L"【訳】来週の会議");
    ASSERT_NE(shown.find(L"【訳】来週の会議"), std::wstring::npos) << testing::PrintToString(shown);
    const std::vector<std::string> calls = Translations();
    ASSERT_EQ(calls.size(), 1u);
    for (const wchar_t* paragraph :
         {L"He said \u201Cyes\u201D and left. ", L"Are you coming? Yes. ", L"Great! See you. ",
          L"it is (maybe) fine. ", L"Agenda: budget", L"one; two", L"3,000", L"来週の会議"}) {
        const std::string div = "<div>" + testing_support::WideToUtf8(paragraph) + "</div>";
        EXPECT_NE(calls[0].find(div), std::string::npos) << div << " in " << calls[0];
    }
}

// The translation fails after a good one: while the message says so, the editor shows the
// newly copied text, not the answer before it.
TEST_F(PadHotKey, TheFailureMessageStandsOverTheCopiedText)
{
    ASSERT_TRUE(Start());
    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    const std::wstring first = TranslateSelection(L"first text");
    ASSERT_NE(first.find(L"first text【訳】first text"), std::wstring::npos) << testing::PrintToString(first);

    // The pad's module reads its script at every call.
    folder.WriteFile(L"sample-script.txt", "engines-sample\nhr\tTVX_TranslateHtml\t0x80004005\n");
    other = ui_driver::Program();
    ASSERT_TRUE(HoldSelection("second text"));
    // The copy is not what this shows: the clipboard holds the text already, for a copy that
    // a loaded machine makes later than the pad's half second.
    ASSERT_TRUE(testing_support::PutClipboardText(L"second text"));
    ASSERT_TRUE(PressHotKey());
    const HWND box = ui_driver::WaitForTopLevelWindow(pad.Id(), kTitle, ui_driver::kDialogClass, 30000);
    ASSERT_NE(box, nullptr);
    ui_driver::MessageBoxContent content;
    ASSERT_TRUE(ui_driver::ReadMessageBox(box, content));
    EXPECT_EQ(content.text, L"翻訳に失敗しました。");
    const std::wstring behind = ui_driver::GetWindowTextOf(surface);
    EXPECT_NE(behind.find(L"second text"), std::wstring::npos) << testing::PrintToString(behind);
    EXPECT_EQ(behind.find(L"first text"), std::wstring::npos) << testing::PrintToString(behind);
    ASSERT_TRUE(ui_driver::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
}

// A failure message is up when the hot key comes again: it is ignored, so the message
// stays in front, alone, and once it is answered the next hot key translates as usual.
TEST_F(PadHotKey, ASecondHotKeyDuringTheFailureMessageIsIgnored)
{
    const std::wstring script =
        folder.WriteFile(L"script.txt", "engines-sample\nhr\tTVX_TranslateHtml\t0x80004005\n");
    ASSERT_TRUE(SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", script.c_str()));
    struct ScriptOff {
        ~ScriptOff() { SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", nullptr); }
    } scriptOff;
    ASSERT_TRUE(Start());
    const HWND surface = SurfaceOf(frame);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(HoldSelection("first text"));
    // The copy is not what this shows: the clipboard holds the text already, for a copy that
    // a loaded machine makes later than the pad's half second.
    ASSERT_TRUE(testing_support::PutClipboardText(L"first text"));
    ASSERT_TRUE(PressHotKey());
    const HWND box = ui_driver::WaitForTopLevelWindow(pad.Id(), kTitle, ui_driver::kDialogClass, 30000);
    ASSERT_NE(box, nullptr);
    ui_driver::MessageBoxContent content;
    ASSERT_TRUE(ui_driver::ReadMessageBox(box, content));
    EXPECT_EQ(content.text, L"翻訳に失敗しました。");
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box; }));

    ASSERT_TRUE(PressHotKey());
    // Time, not state: a hot key the pad ignores leaves no trace, and one it took would
    // show its box only after the pad's half-second wait for the copy and a failed
    // translation. So the test waits past that for a second box that must not come.
    Sleep(1500);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
    EXPECT_EQ(GetForegroundWindow(), box) << "the frame came over the message";
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_EQ(ui_driver::TopLevelWindows(pad.Id(), ui_driver::kDialogClass).size(), 1u);
    ASSERT_TRUE(ui_driver::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));

    // The engine works again; the editor is alive.
    folder.WriteFile(L"script.txt", "engines-sample\n");
    const std::wstring shown = TranslateSelection(L"second text");
    EXPECT_NE(shown.find(L"second text【訳】second text"), std::wstring::npos)
        << testing::PrintToString(shown);
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), L"", ui_driver::kDialogClass), nullptr);
}

// Another program holds the stored key: the user is told once, at start-up, which key it
// is; the pad is resident all the same.
TEST_F(PadHotKey, AKeyAnotherProgramHoldsIsNamedOnceAtStartUp)
{
    StoreDword(L"SelectedAreaTranslationShortcutKey", 0x60051);  // Ctrl+Alt+Q
    HoldingProbe holder(L"hold-hotkey", L"0x3 0x51");
    ASSERT_TRUE(holder.holding());
    pad = ui_driver::Program::Start(folder.Exe(), L"", folder.Path());
    ASSERT_TRUE(pad.IsStarted());
    const HWND box = pad.WaitForWindow(kTitle, ui_driver::kDialogClass, 30000);
    ASSERT_NE(box, nullptr);
    ui_driver::MessageBoxContent content;
    ASSERT_TRUE(ui_driver::ReadMessageBox(box, content));
    EXPECT_EQ(content.text, L"ショートカットキー Ctrl+Alt+Q を登録できませんでした。\r\n"
                            L"他のプログラムが同じキーを使用しています。設定で別のキーを選択して下さい。");
    EXPECT_TRUE(content.hasIcon);
    EXPECT_EQ(content.buttons, std::vector<int>{IDOK});
    ASSERT_TRUE(ui_driver::AnswerMessageBox(box, IDOK));
    frame = WaitForPadFrame(pad.Id());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(TrayIconExists(frame));
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), L"", L""), nullptr)
        << "a second box or a window is shown";
}

}  // namespace
