// The view's translate commands: the whole text (command 32772) and another program's
// selection (the global hot key).
#include "QuillnoteView.h"

#include "AutoWaitCursor.h"
#include "Clipboard.h"
#include "DocumentTranslation.h"
#include "HandleTraits.h"
#include "ResultStyling.h"
#include "ScopeExit.h"
#include "TranslationFrame.h"

#include <commctrl.h>

TranslationFrame* QuillnoteView::GetTranslationFrame() const
{
    return dynamic_cast<TranslationFrame*>(GetParentFrame());
}

namespace {

// A virtual key that means nothing to any program.
constexpr WORD kMaskKey = 0xE8;
// How long the copy waits for the user to let go of the hot key's modifiers: people hold
// them for a second or two; beyond this the copy is made and may bring nothing.
constexpr DWORD kModifierWaitMs = 5000;

bool KeyDown(int key)
{
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

bool ModifierDown()
{
    return KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT) || KeyDown(VK_MENU) || KeyDown(VK_LWIN) ||
           KeyDown(VK_RWIN);
}

// Until the foreground program has handled the input it has been sent (bounded): a
// program that is slow to take an Alt it was given opens its menu late.
void WaitForForegroundInput(DWORD timeoutMs)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &processId);
    if (!processId || processId == GetCurrentProcessId())
        return;
    if (const UniqueKernelHandle process(
            OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
        process)
        WaitForInputIdle(process.get(), timeoutMs);
}

bool ForegroundInMenuMode()
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    return thread && GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMENUMODE);
}

void TapKey(WORD key)
{
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = key;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

template <class Condition>
void WaitWhile(Condition condition, DWORD timeoutMs)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (condition() && GetTickCount64() < end)
        Sleep(10);
}

// Ctrl+C injected while the user still holds Alt, Shift or Win of the hot key arrives
// as another key (Ctrl+Alt+C) and copies nothing; and Alt or Win let go with no other
// key seen in between (the system took the hot key's own key) opens the foreground
// program's menu, whose loop eats the copy as well. The hot key's Ctrl let go while the
// copy keys go in can land between the pad's Ctrl and its C (Wine injects them one by
// one), and the C is then typed over the selection. So a held Alt or Win is masked with
// a key that means nothing, every modifier is waited for (generously), and a menu mode
// that came all the same is left, as clipboard tools do. False when a modifier is still
// down: the copy keys then arrive as another key.
bool PrepareTheCopy(bool hotKeyHasAlt)
{
    const bool masked = KeyDown(VK_MENU) || KeyDown(VK_LWIN) || KeyDown(VK_RWIN);
    if (masked)
        TapKey(kMaskKey);
    WaitWhile(ModifierDown, kModifierWaitMs);
    // An Alt let go before the pad could mask it: the program may be opening its menu.
    if (hotKeyHasAlt && !masked) {
        WaitForForegroundInput(500);
        WaitWhile([] { return !ForegroundInMenuMode(); }, 100);
    }
    if (ForegroundInMenuMode()) {
        TapKey(VK_ESCAPE);
        WaitWhile(ForegroundInMenuMode, 500);
    }
    return !ModifierDown();
}

// Ctrl+C pressed and let go again: a key left down would turn every later key and click,
// in every program, into Ctrl with it.
bool PressCtrlC()
{
    INPUT keys[4] = {};
    for (INPUT& key : keys)
        key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[3].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = keys[2].ki.wVk = 'C';
    keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    return SendInput(4, keys, sizeof(INPUT)) != 0;
}

void ShowCopyFailure()
{
    AfxMessageBox(
        L"選択範囲をコピーできませんでした。\r\nキーを離してから、もう一度ショートカットキーを押して下さい。",
        MB_OK | MB_ICONEXCLAMATION, 0);
}

}  // namespace

void QuillnoteView::ShowFailureOverTheText(void (*showFailure)())
{
    // The editor shows what the road left in it (the copied text, its paragraphs) before
    // the message, not the answer before.
    RenderNow();
    showFailure();
}

bool QuillnoteView::PressedDuringTheLastRoad() const
{
    // The time of the message is the time of the key press: a press handed over only
    // after the road ended still happened while it ran.
    const DWORD pressed = static_cast<DWORD>(GetMessageTime());
    return m_roadEnded && static_cast<LONG>(pressed - m_roadEnd) < 0;
}

void QuillnoteView::RoadEnded()
{
    m_translateCommandRunning = false;
    m_roadEnded = true;
    m_roadEnd = GetTickCount();
}

void QuillnoteView::OnTranslate()
{
    // One translation at a time, its failure message included: see OnHotKey.
    if (m_translateCommandRunning)
        return;
    m_translateCommandRunning = true;
    const ScopeExit commandEnds([this] { RoadEnded(); });
    AutoWaitCursor wait;
    try {
        const htmledit::DocumentRef document = GetHtmlDocument();
        if (!document)
            return;
        if (FAILED(TranslateDocument(document)))
            ShowFailureOverTheText(ShowTranslationFailure);
        else
            ApplyFontSettings(document);
    } catch (...) {
        // Nothing to tell the user outside the translation itself.
    }
}

LRESULT QuillnoteView::OnHotKey(WPARAM, LPARAM)
{
    // A hot key pressed while a translation or its failure message is up would bring the
    // frame over that message box and the editor would wait behind it; handed over only
    // once the road is done, it would copy from the pad itself and run the road again:
    // dropped.
    if (m_translateCommandRunning || PressedDuringTheLastRoad())
        return 0;
    m_translateCommandRunning = true;
    const ScopeExit commandEnds([this] { RoadEnded(); });
    AutoWaitCursor wait;
    try {
        const bool keysUp = PrepareTheCopy((hotKey.GetModifiers() & HOTKEYF_ALT) != 0);
        // Whether the copy brought anything is told by the clipboard's sequence number:
        // the same text copied again counts, an unchanged clipboard does not.
        const DWORD clipboardBefore = GetClipboardSequenceNumber();
        if (!PressCtrlC())
            return 0;
        // Time for the foreground program to put its selection on the clipboard.
        Sleep(500);
        // A slow program may open its menu only after the pad looked for it; the menu's
        // loop then took the copy: the menu is left and the copy made again.
        if (ForegroundInMenuMode()) {
            TapKey(VK_ESCAPE);
            WaitWhile(ForegroundInMenuMode, 500);
            if (!PressCtrlC())
                return 0;
            Sleep(500);
        }
        CFrameWnd* frame = GetParentFrame();
        TranslationFrame* translationFrame = GetTranslationFrame();
        if (!frame || !translationFrame)
            return 0;
        if (FAILED(translationFrame->ShowFromTray()))
            return 0;
        SetForegroundWindow(frame->m_hWnd);
        // With a modifier still down the copy keys were another key: what the clipboard
        // holds is not the selection. (With all keys up, an unchanged clipboard means that
        // nothing was selected, and its text is translated.)
        if (!keysUp && GetClipboardSequenceNumber() == clipboardBefore) {
            ShowCopyFailure();
            return 0;
        }
        const CString text = GetClipboardText();
        if (text.IsEmpty())
            return 0;
        // A selection the editor has no room to show is not taken: its control would end
        // the process. The editor keeps its text.
        if (!GetEditSurface().CanHoldText(static_cast<size_t>(text.GetLength()))) {
            ShowTranslationFailure();
            return 0;
        }
        const htmledit::DocumentRef document = GetHtmlDocument();
        if (!document)
            return 0;
        htmledit::Element* body = document->Body();
        if (!body)
            return 0;
        body->SetInnerText(text.str());
        if (FAILED(TranslateDocument(document)))
            ShowFailureOverTheText(ShowTranslationFailure);
        else
            ApplyFontSettings(document);
    } catch (...) {
        // For example a failing document call while the copied text goes in: nothing shown.
    }
    return 0;
}

HRESULT QuillnoteView::TranslateDocument(htmledit::DocumentRef document)
{
    return ::TranslateDocument(std::move(document), busy, [this](TranslateEngine& engine) {
        const TranslationFrame* frame = GetTranslationFrame();
        if (!frame)
            return false;
        engine = frame->GetCurrentEngine();
        return true;
    });
}

HRESULT QuillnoteView::ApplyFontSettings(const htmledit::DocumentRef& document)
{
    if (!document || !GetParentFrame())
        return E_FAIL;
    return ::ApplyFontSettings(document.get());
}
