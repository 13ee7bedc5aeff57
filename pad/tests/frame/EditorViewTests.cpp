// What the user sees of the pad's editor once a translation fills it: every line inside
// the part of the window they can read, and a scroll bar whose thumb shows where they are.
#include "HotKeyRun.h"
#include "PadRun.h"
#include "TestSupport.h"
#include "WindowDC.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr UINT kTranslateCommand = 32772;

// The character at `cp` of another process's RichEdit, in its client coordinates.
bool PositionOf(HWND edit, const ui_driver::RemoteBlock& block, LONG cp, POINTL& at)
{
    at = {};
    return block.Write(0, &at, sizeof at) &&
           SendMessageW(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(block.Address()), cp) >= 0 &&
           block.Read(0, &at, sizeof at);
}

std::wstring TextRange(HWND edit, const ui_driver::RemoteBlock& block, LONG from, LONG to)
{
    TEXTRANGEW range{{from, to}, reinterpret_cast<LPWSTR>(block.Address() + sizeof(TEXTRANGEW))};
    if (!block.Write(0, &range, sizeof range))
        return L"";
    const LRESULT got = SendMessageW(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(block.Address()));
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(got, 0)), L'\0');
    if (!block.Read(sizeof(TEXTRANGEW), text.data(), text.size() * sizeof(wchar_t)))
        return L"";
    return text;
}

struct LineEnds {
    LONG lines = 0;     // the control's lines
    LONG measured = 0;  // those whose end could be measured
    LONG rightmost = -1;
};

// Where the editor's lines end, by the control's own measures: the right end of a line's
// last character that is not a blank is where the blank or paragraph mark after it starts
// (a line that breaks inside a word, after which the next character starts the next line,
// is left out).
LineEnds MeasureLineEnds(HWND edit)
{
    LineEnds ends;
    constexpr LONG kLongestLine = 2000;
    ui_driver::RemoteBlock block(edit, sizeof(TEXTRANGEW) + (kLongestLine + 2) * sizeof(wchar_t));
    if (!block.Address())
        return ends;
    ends.lines = static_cast<LONG>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    for (LONG line = 0; line < ends.lines; ++line) {
        const LONG first = static_cast<LONG>(SendMessageW(edit, EM_LINEINDEX, line, 0));
        const LONG length = static_cast<LONG>(SendMessageW(edit, EM_LINELENGTH, first, 0));
        if (first < 0 || length <= 0 || length > kLongestLine)
            continue;
        const std::wstring text = TextRange(edit, block, first, first + length);
        LONG last = static_cast<LONG>(text.size()) - 1;
        while (last >= 0 && text[last] == L' ')
            --last;
        POINTL at{}, after{};
        if (last < 0 || !PositionOf(edit, block, first + last, at) ||
            !PositionOf(edit, block, first + last + 1, after) || after.y != at.y)
            continue;
        ++ends.measured;
        ends.rightmost = std::max<LONG>(ends.rightmost, after.x);
    }
    return ends;
}

RECT ClientOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// The text wraps at the width the user can see, beside the scroll bar, and uses it.
void ExpectLinesInsideTheClientArea(HWND edit)
{
    const RECT client = ClientOf(edit);
    const RECT window = RectOf(edit);
    const LineEnds ends = MeasureLineEnds(edit);
    ASSERT_GT(ends.lines, 10);
    ASSERT_GE(ends.measured, ends.lines / 2) << "too few line ends to measure";
    EXPECT_LE(ends.rightmost, client.right)
        << "a line runs on under the scroll bar: the control is " << window.right - window.left
        << " wide, its client area " << client.right;
    EXPECT_GT(ends.rightmost, client.right - 60) << "the lines do not use the width";
}

// The thumb of the editor's vertical scroll bar, in pixels from the top of its track.
struct Thumb {
    LONG top = -1;
    LONG length = 0;
};

std::string Text(const Thumb& thumb)
{
    return thumb.top < 0 ? std::string("no thumb")
                         : "a thumb of " + std::to_string(thumb.length) + " at " + std::to_string(thumb.top);
}

struct ScrollBar {
    LONG x = 0;  // screen coordinates of the bar's middle column and its track
    LONG trackTop = 0;
    LONG trackBottom = 0;
};

ScrollBar ScrollBarOf(HWND edit)
{
    const RECT client = ClientOf(edit);
    POINT origin{0, 0};
    ClientToScreen(edit, &origin);
    const LONG arrow = GetSystemMetrics(SM_CYVSCROLL);
    return {(origin.x + client.right + RectOf(edit).right) / 2, origin.y + arrow,
            origin.y + client.bottom - arrow};
}

// The thumb as the screen shows it: the run of the track's middle column in another
// colour than the track's own, the colour most of the column has (the thumbs here take
// less than half of the track).
Thumb PaintedThumb(const ScrollBar& bar)
{
    const WindowDC screen(nullptr);
    std::vector<COLORREF> column;
    for (LONG y = bar.trackTop; y < bar.trackBottom; ++y)
        column.push_back(GetPixel(screen.get(), bar.x, y));
    std::vector<COLORREF> sorted = column;
    std::sort(sorted.begin(), sorted.end());
    COLORREF track = CLR_INVALID;
    size_t most = 0;
    for (auto run = sorted.begin(); run != sorted.end();) {
        const auto next = std::upper_bound(run, sorted.end(), *run);
        if (static_cast<size_t>(next - run) > most) {
            most = static_cast<size_t>(next - run);
            track = *run;
        }
        run = next;
    }
    Thumb thumb;
    for (LONG y = 0; y < static_cast<LONG>(column.size()); ++y) {
        if (column[y] == track)
            continue;
        if (thumb.top < 0)
            thumb.top = y;
        thumb.length = y - thumb.top + 1;
    }
    return thumb;
}

// The thumb the control's own measures call for: as long against the track as the
// client area against the whole text, as far down as the text is scrolled.
Thumb ExpectedThumb(HWND edit, const ScrollBar& bar)
{
    Thumb thumb;
    ui_driver::RemoteBlock block(edit, sizeof(POINTL));
    POINTL scrolled{}, first{}, second{}, last{};
    const LONG lines = static_cast<LONG>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    const LONG end = static_cast<LONG>(SendMessageW(edit, EM_LINEINDEX, lines - 1, 0));
    if (!block.Address() || lines < 2 || !block.Write(0, &scrolled, sizeof scrolled) ||
        !SendMessageW(edit, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(block.Address())) ||
        !block.Read(0, &scrolled, sizeof scrolled) || !PositionOf(edit, block, 0, first) ||
        !PositionOf(edit, block, static_cast<LONG>(SendMessageW(edit, EM_LINEINDEX, 1, 0)), second) ||
        !PositionOf(edit, block, end, last))
        return thumb;
    const LONG page = ClientOf(edit).bottom;
    const LONG height = last.y + scrolled.y + (second.y - first.y);
    const LONG track = bar.trackBottom - bar.trackTop;
    if (height <= page)
        return thumb;
    thumb.length = MulDiv(track, page, height);
    thumb.top = MulDiv(track - thumb.length, scrolled.y, height - page);
    return thumb;
}

// Waits for the painted thumb to be where the control's measures put it.
void ExpectThumbWhereTheTextIs(HWND edit)
{
    const ScrollBar bar = ScrollBarOf(edit);
    const LONG slack = std::max<LONG>(4, (bar.trackBottom - bar.trackTop) / 20);
    Thumb expected, painted;
    const bool matches = WaitUntil(
        [&] {
            expected = ExpectedThumb(edit, bar);
            painted = PaintedThumb(bar);
            return expected.top >= 0 && painted.top >= 0 && std::abs(painted.top - expected.top) <= slack &&
                   std::abs(painted.length - expected.length) <= slack;
        },
        10000);
    EXPECT_TRUE(matches) << "the scroll bar shows " << Text(painted) << ", the text calls for "
                         << Text(expected) << " (track " << bar.trackBottom - bar.trackTop << ")";
}

// Another program's whole window rectangle, changed from here and waited for.
bool ResizeFrame(HWND frame, int width, int height)
{
    const RECT at = RectOf(frame);
    return SetWindowPos(frame, nullptr, at.left, at.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE) &&
           WaitUntil([&] {
               const RECT now = RectOf(frame);
               return now.right - now.left == width && now.bottom - now.top == height;
           });
}

// Paragraphs of English and Japanese as mails mix them, `sentences` sentences each.
std::wstring MixedParagraph(int number, int sentences)
{
    std::wstring text = L"Line " + std::to_wstring(number) + L":";
    for (int i = 0; i < sentences; ++i)
        text += L" The meeting is at ten in the caf\u00E9, 会議室予約確認 and the rest follows after lunch.";
    return text;
}

class PadEditorView : public PadHotKey {
protected:
    HWND Editor() const { return SurfaceOf(frame); }
    bool EditorShows(const std::wstring& text) const
    {
        return WaitUntil(
            [&] { return ui_driver::GetWindowTextOf(Editor()).find(text) != std::wstring::npos; });
    }
};

// A dozen paragraphs of mixed English and Japanese opened and translated in the shown
// frame, the frame made wider and narrower, and another translation by the hot key: each
// time the longest line ends inside the client area. (The text before each answer is
// long enough for the answer to go into a new control: one made hidden and shown
// afterwards kept no room for its scroll bar and wrapped under it, "café" showing as "caf".)
TEST_F(PadEditorView, LinesWrapInsideWhatTheUserSees)
{
    std::string html = "<html><body>";
    for (int i = 0; i < 12; ++i)
        html += "<p>" + testing_support::WideToUtf8(MixedParagraph(i, 20)) + "</p>";
    html += "</body></html>";
    ASSERT_TRUE(Start(L"\"" + folder.WriteFile(L"mail.html", html) + L"\""));
    PostMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    ASSERT_TRUE(EditorShows(L"Line 11:"));
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    {
        SCOPED_TRACE("opened");
        ExpectLinesInsideTheClientArea(Editor());
    }
    PostMessageW(frame, WM_COMMAND, kTranslateCommand, 0);
    ASSERT_TRUE(EditorShows(L"【訳】Line 11:"));
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    {
        SCOPED_TRACE("translated");
        ExpectLinesInsideTheClientArea(Editor());
    }
    for (const SIZE size : {SIZE{640, 420}, SIZE{380, 520}}) {
        SCOPED_TRACE("resized to " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
        ASSERT_TRUE(ResizeFrame(frame, size.cx, size.cy));
        ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
        ExpectLinesInsideTheClientArea(Editor());
    }
    std::wstring selection;
    for (int i = 0; i < 12; ++i)
        selection += MixedParagraph(i, 2) + L"\r\n\r\n";
    const std::wstring shown = TranslateSelection(selection, L"【訳】Line 11:");
    ASSERT_NE(shown.find(L"【訳】Line 11:"), std::wstring::npos);
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    SCOPED_TRACE("translated by the hot key");
    ExpectLinesInsideTheClientArea(Editor());
}

// A hot-key answer longer than the editor (25 paragraphs, some 100 lines, 25 of them
// visible): the scroll bar shows its thumb at the top at once, not only once the user
// scrolls; at the end after Ctrl+End; and at the top again for the next answer, not where
// the last one was left.
TEST_F(PadEditorView, TheScrollBarShowsWhereTheAnswerIs)
{
    ASSERT_TRUE(Start());
    auto selection = [](const wchar_t* word) {
        std::wstring text;
        for (int i = 0; i < 25; ++i)
            text += L"Paragraph " + std::to_wstring(i) + L" of the " + word +
                    L" selection, a sentence long enough to wrap once. And one more caf\u00E9.\r\n\r\n";
        return text;
    };
    std::wstring shown = TranslateSelection(selection(L"first"), L"【訳】Paragraph 24 of the first");
    ASSERT_NE(shown.find(L"【訳】Paragraph 24 of the first"), std::wstring::npos);
    {
        SCOPED_TRACE("the answer");
        ExpectThumbWhereTheTextIs(Editor());
    }
    ASSERT_TRUE(Xdotool(L"key ctrl+End"));
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(Editor(), EM_GETFIRSTVISIBLELINE, 0, 0) > 0; }));
    {
        SCOPED_TRACE("scrolled to the end");
        ExpectThumbWhereTheTextIs(Editor());
    }
    shown = TranslateSelection(selection(L"second"), L"【訳】Paragraph 24 of the second");
    ASSERT_NE(shown.find(L"【訳】Paragraph 24 of the second"), std::wstring::npos);
    EXPECT_EQ(SendMessageW(Editor(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SCOPED_TRACE("the next answer");
    ExpectThumbWhereTheTextIs(Editor());
}

}  // namespace
