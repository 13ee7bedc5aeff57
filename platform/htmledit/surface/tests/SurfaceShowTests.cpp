// How the model goes into the control: once the control has room for it, and checked.
#include "SurfaceFixture.h"
#include "SurfaceFormat.h"

#include <algorithm>

using namespace htmledit;
using namespace surface_test;

namespace {

bool ReadOnly(HWND edit)
{
    return (SendMessageW(edit, EM_GETOPTIONS, 0, 0) & ECO_READONLY) != 0;
}

void Type(HWND edit, LONG at, wchar_t c)
{
    Select(edit, at, at);
    SendMessageW(edit, WM_CHAR, c, 1);
    Pump();
}

}  // namespace

// A frame made at no size keeps its control too small for a line until it is placed:
// the text goes in once, at the real size; a command meanwhile acts on the text shown.
TEST_F(SurfaceTest, TextWaitsForTheControlsSize)
{
    SetWindowPos(Edit(), nullptr, 0, 0, 91, 0, SWP_NOMOVE | SWP_NOZORDER);
    doc->Body()->SetInnerHtml(L"<p>first paragraph</p><p>second</p>");
    surface.RenderIfChanged();
    EXPECT_EQ(surface.RenderCount(), 0u);
    EXPECT_EQ(SurfaceText(Edit()), L"");

    SetWindowPos(Edit(), nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
    surface.RenderIfChanged();
    EXPECT_EQ(surface.RenderCount(), 1u);
    EXPECT_EQ(SurfaceText(Edit()), L"first paragraph\r\n\r\nsecond");

    SetWindowPos(Edit(), nullptr, 0, 0, 91, 0, SWP_NOMOVE | SWP_NOZORDER);
    doc->Body()->SetInnerHtml(L"<p>bold me</p>");
    surface.RenderIfChanged();
    EXPECT_EQ(surface.RenderCount(), 1u);
    Select(Edit(), 0, 4);
    EXPECT_EQ(surface.Exec(IDM_BOLD), S_OK);
    EXPECT_EQ(surface.RenderCount(), 2u);
    EXPECT_EQ(doc->Body()->InnerHtml(), L"<p><b>bold</b> me</p>");
}

// A stream the control does not take whole leaves the model as it was: its text is
// shown again without formats, edits reach the model where they were made; when even
// the text cannot go in, the control stays empty and takes no edits, until a render
// that works. Long texts go in pieces, each of which may fail.
TEST_F(SurfaceTest, FailedStreamKeepsTheModelAndShowsItAgain)
{
    const std::wstring html = L"<p><b>bold</b> words</p><ul><li>item</li></ul><p>last line</p>";
    for (size_t pieceBytes : {size_t{0}, size_t{64}}) {
        SCOPED_TRACE(pieceBytes);
        surface.SetPieceBytes(pieceBytes);
        surface.SetFailingStreams(1);
        doc->Body()->SetInnerHtml(html + std::to_wstring(pieceBytes));
        surface.RenderIfChanged();
        EXPECT_TRUE(surface.ShowFailed());
        EXPECT_FALSE(ReadOnly(Edit()));
        EXPECT_EQ(SurfaceText(Edit()), doc->Body()->InnerText());
        EXPECT_FALSE(CharAt(Edit(), 0).dwEffects & CFE_BOLD);
        EXPECT_EQ(doc->Body()->InnerHtml(), html + std::to_wstring(pieceBytes));
        Type(Edit(), 2, L'X');
        EXPECT_EQ(doc->Body()->InnerHtml(),
                  L"<p><b>boXld</b> words</p><ul><li>item</li></ul><p>last line</p>" +
                      std::to_wstring(pieceBytes));
    }

    surface.SetPieceBytes(0);
    surface.SetFailingStreams(2);
    doc->Body()->SetInnerHtml(html);
    surface.RenderIfChanged();
    EXPECT_TRUE(surface.ShowFailed());
    EXPECT_TRUE(ReadOnly(Edit()));
    EXPECT_EQ(SurfaceText(Edit()), L"");
    Type(Edit(), 0, L'X');
    EXPECT_EQ(SurfaceText(Edit()), L"");
    EXPECT_EQ(doc->Body()->InnerHtml(), html);

    doc->Body()->SetInnerHtml(L"<p><b>again</b></p>");
    surface.RenderIfChanged();
    EXPECT_FALSE(surface.ShowFailed());
    EXPECT_FALSE(ReadOnly(Edit()));
    EXPECT_EQ(SurfaceText(Edit()), L"again");
    EXPECT_TRUE(CharAt(Edit(), 0).dwEffects & CFE_BOLD);
}

// Lists drawn as the model holds them: the count (type) and first number (start) of an
// ordered list, the numbers going on after an item's line break, and a br inside an item
// a further line of that item, not a new bullet or number.
TEST_F(SurfaceTest, ListsDrawWhatTheModelHolds)
{
    Show(L"<ol type=\"a\" start=\"3\"><li>one</li><li>two<br>more</li><li>three</li></ol>"
         L"<ol><li>first</li></ol><ol type=\"I\"><li>roman</li></ol><ul><li>dot<br>line</li></ul>");
    const std::wstring text = SurfaceText(Edit());
    struct Row {
        const wchar_t* word;
        WORD numbering;
        WORD start;  // the number the item shows
    };
    const Row rows[] = {
        {L"one", PFN_LCLETTER, 3},   {L"two", PFN_LCLETTER, 4}, {L"more", 0, 0},
        {L"three", PFN_LCLETTER, 5}, {L"first", PFN_ARABIC, 1}, {L"roman", PFN_UCROMAN, 1},
        {L"dot", PFN_BULLET, 0},     {L"line", 0, 0},
    };
    std::wstring plain = text;
    plain.erase(std::remove(plain.begin(), plain.end(), L'\n'), plain.end());
    WORD previousStart = 0, previousNumbering = 0, previousShown = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        const size_t at = plain.find(row.word);
        ASSERT_NE(at, std::wstring::npos) << testing_support::WideToUtf8(text);
        ASSERT_TRUE(at == 0 || plain[at - 1] == L'\r') << "not a paragraph of its own";
        const PARAFORMAT2 pf = ParaAt(Edit(), static_cast<LONG>(at));
        EXPECT_EQ(pf.wNumbering, row.numbering);
        if (row.numbering == 0) {
            EXPECT_EQ(pf.dxStartIndent, kListIndentTwips) << "under the item's text";
        }
        if (row.numbering != 0 && row.numbering != PFN_BULLET) {
            // The control counts on from the paragraph before when it is of the same list.
            const WORD shown = pf.wNumbering == previousNumbering && pf.wNumberingStart == previousStart
                                   ? static_cast<WORD>(previousShown + 1)
                                   : pf.wNumberingStart;
            EXPECT_EQ(shown, row.start);
            previousShown = shown;
        }
        previousNumbering = pf.wNumbering;
        previousStart = pf.wNumberingStart;
    }
}

// After a render the scroll bar shows where the view is in the new text: a thumb of the
// visible share at the top, not the old document's place nor none at all.
TEST_F(SurfaceTest, ScrollBarFollowsEachRender)
{
    SetWindowPos(Edit(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    // Short texts are replaced in the control, long ones (past 16 K characters) on a new one.
    for (const int words : {6, 130}) {
        std::wstring html;
        for (int i = 0; i < 25; ++i) {
            html += L"<p>Paragraph " + std::to_wstring(i);
            for (int w = 0; w < words; ++w)
                html += L" word";
            html += L".</p>";
        }
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::to_string(words) + " words, round " + std::to_string(round));
            Show(html + std::to_wstring(round));
            Pump();
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_ALL;
            ASSERT_TRUE(GetScrollInfo(Edit(), SB_VERT, &si));
            EXPECT_GT(si.nPage, 0u);
            EXPECT_GT(si.nMax - si.nMin + 1, static_cast<int>(si.nPage)) << "a thumb smaller than the bar";
            EXPECT_EQ(si.nPos, 0);
            // The view scrolled down before the next text comes.
            SendMessageW(Edit(), WM_VSCROLL, SB_BOTTOM, 0);
            Pump();
        }
    }
}

namespace {

// Where the rightmost of the lines' last characters starts, in the control's client
// coordinates (the control's own measures).
LONG RightmostLineEnd(HWND edit)
{
    const LONG lines = static_cast<LONG>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    LONG rightmost = 0;
    for (LONG line = 0; line < lines; ++line) {
        const LONG first = static_cast<LONG>(SendMessageW(edit, EM_LINEINDEX, line, 0));
        const LONG length = static_cast<LONG>(SendMessageW(edit, EM_LINELENGTH, first, 0));
        for (LONG cp = first + length - 1; cp >= first; --cp) {
            wchar_t c[2] = {};
            TEXTRANGEW range{{cp, cp + 1}, c};
            SendMessageW(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
            if (c[0] == L' ')
                continue;
            POINTL at{};
            SendMessageW(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), cp);
            rightmost = std::max<LONG>(rightmost, at.x);
            break;
        }
    }
    return rightmost;
}

}  // namespace

// The text wraps at the width the user sees, beside the scroll bar: in the control first
// shown, after its size changed, and on the new control a long text goes into.
TEST_F(SurfaceTest, LinesWrapBesideTheScrollBar)
{
    auto text = [](int paragraphs) {
        std::wstring html;
        for (int i = 0; i < paragraphs; ++i)
            html += L"<p>Paragraph " + std::to_wstring(i) +
                    L" of the selection, a sentence long enough to wrap once. And one more café.</p>";
        return html;
    };
    for (const auto& [width, paragraphs] : {std::pair{0, 25}, std::pair{420, 25}, std::pair{420, 400}}) {
        SCOPED_TRACE(std::to_string(width) + " wide, " + std::to_string(paragraphs) + " paragraphs");
        if (width)
            SetWindowPos(Edit(), nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER);
        Show(text(paragraphs));
        RECT client{};
        GetClientRect(Edit(), &client);
        const LONG end = RightmostLineEnd(Edit());
        EXPECT_GT(end, client.right / 2);
        EXPECT_LE(end, client.right);
    }
}
