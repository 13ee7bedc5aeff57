// Rendering the model on a real RichEdit surface.
#include "RtfWriter.h"
#include "SurfaceFixture.h"
#include "TestSupport.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

using namespace htmledit;
using namespace surface_test;

TEST_F(SurfaceTest, ManyModelChangesGiveOneRender)
{
    Element* body = doc->Body();
    for (int i = 0; i < 50; ++i)
        body->SetInnerText(L"line " + std::to_wstring(i));
    body->AppendChild(doc->CreateElement(L"br"));
    body->AppendChild(doc->CreateTextNode(L"日本語"));
    EXPECT_EQ(surface.RenderCount(), 0u);
    surface.RenderIfChanged();
    surface.RenderIfChanged();
    EXPECT_EQ(surface.RenderCount(), 1u);
    EXPECT_EQ(SurfaceText(Edit()), L"line 49\r\n日本語");
    EXPECT_FALSE(surface.IsDirty());
    body->SetInnerText(L"again");
    surface.RenderIfChanged();
    EXPECT_EQ(surface.RenderCount(), 2u);
    EXPECT_EQ(SurfaceText(Edit()), L"again");
}

// The surface's text is the body's innerText: blocks, br and p break lines alike.
TEST_F(SurfaceTest, SurfaceTextIsTheLegacyText)
{
    const wchar_t* cases[] = {
        L"<div>a</div><div>b</div>",
        L"<p>one</p><p>two</p>",
        L"a<br><br>b<br>",
        L"<div>x</div><p>y</p>z",
        L"<ul><li>one</li><li>two</li></ul>after",
        L"back\\slash {braces} &amp; \t tab",
        L"<span>ａ</span>  <b>b</b>\r\n<i>c</i>",
        L"<table><tr><td>1</td><td>2</td></tr></table>",
        L"<hr>",
        L"<p>a <span style=\"white-space: pre-wrap\">  two\tblanks  </span> b</p>",
    };
    for (const wchar_t* html : cases) {
        Show(html);
        std::wstring expected = doc->Body()->InnerText();
        std::wstring shown = SurfaceText(Edit());
        // A horizontal rule shows as the surface's marker text, not as the body's innerText for
        // it.
        if (std::wstring(html) == L"<hr>")
            expected = RuleMarkerText();
        EXPECT_EQ(shown, expected) << html;
    }
}

// One character's expected formats; face, twips and color are checked only when set. Heights are
// in twips, 20 per point: 18pt gives 360, 9pt gives 180, and the h1 case expects 480.
struct CharCase {
    const wchar_t* html;
    LONG cp;
    DWORD effect;         // expected on
    const wchar_t* face;  // or null
    LONG twips;           // yHeight or 0
    COLORREF color;       // or CLR_INVALID
};

TEST_F(SurfaceTest, CharacterFormatsShow)
{
    const CharCase cases[] = {
        {L"a<b>bold</b>", 2, CFE_BOLD, nullptr, 0, CLR_INVALID},
        {L"a<strong>x</strong>", 1, CFE_BOLD, nullptr, 0, CLR_INVALID},
        {L"<i>x</i>", 0, CFE_ITALIC, nullptr, 0, CLR_INVALID},
        {L"<em>x</em>", 0, CFE_ITALIC, nullptr, 0, CLR_INVALID},
        {L"<u>x</u>", 0, CFE_UNDERLINE, nullptr, 0, CLR_INVALID},
        {L"<span style=\"font-weight:bold\">x</span>", 0, CFE_BOLD, nullptr, 0, CLR_INVALID},
        {L"<span style=\"font-style:italic\">x</span>", 0, CFE_ITALIC, nullptr, 0, CLR_INVALID},
        {L"<span style=\"text-decoration:underline\">x</span>", 0, CFE_UNDERLINE, nullptr, 0, CLR_INVALID},
        {L"<span style=\"font-family:Arial;font-size:18pt;color:#a52a00\">x</span>", 0, 0, L"Arial", 360,
         RGB(0xa5, 0x2a, 0)},
        {L"<span class=ZLHTML_TXN style=\"font-family:ＭＳ 明朝;font-size:9pt\">訳</span>", 0, 0,
         L"ＭＳ 明朝", 180, CLR_INVALID},
        {L"<font face=\"Courier New\" color=red size=5>x</font>", 0, 0, L"Courier New", 360, RGB(255, 0, 0)},
        {L"<span style=\"color:rgb(0, 128, 255)\">x</span>", 0, 0, nullptr, 0, RGB(0, 128, 255)},
        {L"<h1>x</h1>", 0, CFE_BOLD, nullptr, 480, CLR_INVALID},
        {L"<a href=\"http://x.example/\">x</a>", 0, CFE_UNDERLINE | CFE_LINK, nullptr, 0, RGB(0, 0, 255)},
    };
    for (const CharCase& c : cases) {
        Show(c.html);
        const CHARFORMAT2W cf = CharAt(Edit(), c.cp);
        // Only the expected bits must be on; other effects are not checked, and a zero effect
        // always passes.
        EXPECT_EQ(cf.dwEffects & c.effect, c.effect) << c.html;
        if (c.face) {
            EXPECT_STREQ(cf.szFaceName, c.face) << c.html;
        }
        if (c.twips) {
            EXPECT_EQ(cf.yHeight, c.twips) << c.html;
        }
        if (c.color != CLR_INVALID) {
            EXPECT_EQ(cf.crTextColor, c.color) << c.html;
        }
    }
}

// A default face that the RTF's code page cannot name leaves the text in the control's
// own default face, not in the face of the bullets.
TEST_F(SurfaceTest, AFaceTheCodePageCannotNameShowsInTheDefaultFace)
{
    surface.SetOptions({L"ＭＳ Ｐゴシック", 1252});
    Show(L"a<span style=\"font-family:ＭＳ 明朝\">b</span><ul><li>c</li></ul>");
    // The paragraph mark between "ab" and "c" is one position, so 'c' is at 3 and position 2 is
    // skipped.
    ASSERT_EQ(SurfaceText(Edit()), L"ab\r\nc");
    for (LONG cp : {0, 1, 3})
        EXPECT_STREQ(CharAt(Edit(), cp).szFaceName, L"ＭＳ Ｐゴシック") << cp;
}

TEST_F(SurfaceTest, ParagraphFormatsShow)
{
    Show(
        L"<div style=\"text-align:center\">c</div><p align=right>r</p><div style=\"margin-left:36pt\">i</div>"
        L"<ul><li>b</li></ul><ol><li>n</li></ol>");
    const std::wstring text = SurfaceText(Edit());
    // Turns an index into the CRLF text into a control position by subtracting the line feeds
    // before it: in "c\r\nr..." 'r' is at index 3 with one feed before it, so it is at position 2.
    auto at = [&](const wchar_t* s) {
        return static_cast<LONG>(text.find(s)) -
               static_cast<LONG>(std::count(text.begin(), text.begin() + text.find(s), L'\n'));
    };
    EXPECT_EQ(ParaAt(Edit(), at(L"c")).wAlignment, PFA_CENTER);
    EXPECT_EQ(ParaAt(Edit(), at(L"r")).wAlignment, PFA_RIGHT);
    // 36pt of left margin is 720 twips.
    EXPECT_EQ(ParaAt(Edit(), at(L"i")).dxStartIndent, 720);
    EXPECT_EQ(ParaAt(Edit(), at(L"b")).wNumbering, PFN_BULLET);
    // Any numbering value from PFN_ARABIC up passes, not one exact style.
    EXPECT_GE(ParaAt(Edit(), at(L"n")).wNumbering, PFN_ARABIC);
}

// Each input must render and read back within the CPU bound: 100000 nested spans, 5000 spans whose
// font sizes run from -5 to 34 pt, attribute values hundreds of thousands of characters long,
// 20000 arbitrary characters, and text made of RTF control syntax.
TEST_F(SurfaceTest, BadDocumentsShowWithoutHanging)
{
    std::wstring deep;
    for (int i = 0; i < 100000; ++i)
        deep += L"<span>";
    deep += L"deep";
    std::wstring spans;
    for (int i = 0; i < 5000; ++i)
        spans += L"<span style=\"color:#" + std::to_wstring(100000 + i) + L";font-size:" +
                 std::to_wstring(i % 40 - 5) + L"pt\">s</span>";
    std::wstring hugeAttr = L"<span style=\"font-family:" + std::wstring(200000, L'X') + L";color:" +
                            std::wstring(100000, L'#') + L"\">h</span>";
    std::wstring junk;
    // Values run from 1 to 0xFFFF, so the junk holds no null character.
    for (int i = 0; i < 20000; ++i)
        junk.push_back(static_cast<wchar_t>((i * 7919) % 0xFFFF + 1));
    std::wstring braces = L"{\\rtf1 {\\field \\par}}}}}{{{{ \\u-1? \\'ff";
    for (const std::wstring* html : {&deep, &spans, &hugeAttr, &junk, &braces}) {
        const double start = testing_support::ThreadCpuSeconds();
        Show(*html);
        const std::wstring text = SurfaceText(Edit());
        SendMessageW(Edit(), EM_SETMODIFY, TRUE, 0);  // read it back as if edited
        DocumentRef back = surface.GetDocument();
        // CPU time of this thread, which renders and reads back: it bounds a hang, and a
        // loaded machine does not stretch it.
        EXPECT_LT(testing_support::ThreadCpuSeconds() - start, 30.0);
        if (html == &braces) {
            // RTF syntax in the model's text must show literally on the surface, not act as RTF.
            EXPECT_EQ(text, L"{\\rtf1 {\\field \\par}}}}}{{{{ \\u-1? \\'ff");
        }
        if (html == &deep) {
            EXPECT_EQ(text, L"deep");
        }
        // Reading back keeps at least the emptiness: an empty surface gives an empty body, and a
        // nonempty one gives a nonempty body.
        EXPECT_EQ(back->Body()->InnerText().empty(), text.empty());
    }
}

// A long text goes into the control in pieces and after a long text the control is
// emptied in slices: what shows is what one stream of the whole text shows.
namespace {

// The character position of each mark "k<i>." of the text, in order.
std::vector<LONG> MarkPositions(const std::wstring& text, int marks)
{
    // Each search starts at the previous mark, and the line feeds between the two marks are added
    // to breaks, since the control counts a CRLF as one position: in "k0.a\r\nk1." k1 is at index
    // 6 with one feed before it, so it is at position 5. A missing mark stops the walk, so fewer
    // positions come back, and callers assert the count.
    std::vector<LONG> positions;
    size_t from = 0;
    LONG breaks = 0;  // a line break is one character position
    for (int i = 0; i < marks; ++i) {
        const size_t at = text.find(L"k" + std::to_wstring(i) + L".", from);
        if (at == std::wstring::npos)
            break;
        breaks += static_cast<LONG>(std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                                               text.begin() + static_cast<std::ptrdiff_t>(at), L'\n'));
        from = at;
        positions.push_back(static_cast<LONG>(at) - breaks);
    }
    return positions;
}

void ExpectTextIsInnerText(HWND edit, const DocumentRef& doc)
{
    const std::wstring text = SurfaceText(edit), expected = doc->Body()->InnerText();
    // Index of the first character where the two differ; it equals text.size() when text matches
    // expected or is a prefix of it, and the size check then catches the prefix case.
    const size_t differs = static_cast<size_t>(
        std::mismatch(text.begin(), text.end(), expected.begin(), expected.end()).first - text.begin());
    EXPECT_EQ(text.size(), expected.size()) << "first difference at " << differs;
    // On failure it prints up to 60 characters, starting 20 before the difference.
    EXPECT_EQ(differs, text.size()) << testing::PrintToString(
        text.substr(differs > 20 ? differs - 20 : 0, 60));
}

}  // namespace

TEST_F(SurfaceTest, ALongTextShowsAsAShortOneDoes)
{
    constexpr size_t kPieces = 128 * 1024;
    // Pieces of 128 KiB; both texts below are checked to need at least two.
    surface.SetPieceBytes(kPieces);
    // Item i takes kind i % kKinds, both when built and when checked: item 7 is Right.
    enum Kind { Centered, Right, Bullet, Number, Indented, Plain, kKinds };
    // Long lines, so that the text fills several pieces.
    std::wstring filler;
    // At least 400 characters per item, so the 1200 items run to hundreds of thousands of
    // characters.
    while (filler.size() < 400)
        filler += L" A line long enough that a thousand of them fill several pieces.";
    std::wstring html;
    constexpr int kItems = 1200;
    for (int i = 0; i < kItems; ++i) {
        const std::wstring mark = L"k" + std::to_wstring(i) + L"." + filler;
        switch (i % kKinds) {
        case Centered:
            html += L"<div style=\"text-align:center\"><span style=\"color:#a52a00;font-size:9pt\">" + mark +
                    L"</span></div>";
            break;
        case Right:
            html += L"<p align=right><b>" + mark + L"</b></p>";
            break;
        case Bullet:
            html += L"<ul><li>" + mark + L"</li></ul>";
            break;
        case Number:
            html += L"<ol><li>" + mark + L"</li></ol>";
            break;
        case Indented:
            html +=
                L"<div style=\"margin-left:36pt\">in <a href=\"http://x.example/\">" + mark + L"</a></div>";
            break;
        default:
            // Two breaks after each plain item leave an empty line between it and the next.
            html += L"plain " + mark + L"<br><br>";
            break;
        }
    }
    // Paragraphs of one style, whose characters set the style only once.
    std::wstring sameStyle = L"<span style=\"color:#a52a00\">";
    for (int i = 0; i < kItems; ++i)
        sameStyle += L"k" + std::to_wstring(i) + L"." + filler + L"<br>";
    sameStyle += L"</span>";
    for (const std::wstring* text : {&html, &sameStyle}) {
        doc->Body()->SetInnerHtml(*text);
        // RenderRtf here only checks the premise that each text is cut into at least two pieces at
        // kPieces; the surface itself renders later through Show.
        ASSERT_GE(RenderRtf(doc->Body(), CharStyle{L"ＭＳ Ｐゴシック", 24}, kPieces).cuts.size(), 2u)
            << "the text is one piece";
    }

    // A long text ending in a break or in a block must still show exactly the body's innerText.
    for (const wchar_t* tail : {L"<br>", L"<div>end</div>"}) {
        Show(html + tail);
        ExpectTextIsInnerText(Edit(), doc);
    }
    Show(html);
    ExpectTextIsInnerText(Edit(), doc);
    const std::vector<LONG> positions = MarkPositions(SurfaceText(Edit()), kItems);
    ASSERT_EQ(positions.size(), static_cast<size_t>(kItems));
    for (int i = 0; i < kItems; ++i) {
        SCOPED_TRACE(i);
        // Formats are read at the first character of each item's mark, so every item in every
        // piece is checked.
        const PARAFORMAT2 pf = ParaAt(Edit(), positions[i]);
        const CHARFORMAT2W cf = CharAt(Edit(), positions[i]);
        switch (i % kKinds) {
        case Centered:
            EXPECT_EQ(pf.wAlignment, PFA_CENTER);
            EXPECT_EQ(cf.crTextColor, RGB(0xa5, 0x2a, 0));
            EXPECT_EQ(cf.yHeight, 180);
            break;
        case Right:
            EXPECT_EQ(pf.wAlignment, PFA_RIGHT);
            EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
            break;
        case Bullet:
            EXPECT_EQ(pf.wNumbering, PFN_BULLET);
            break;
        case Number:
            EXPECT_GE(pf.wNumbering, PFN_ARABIC);
            break;
        case Indented:
            EXPECT_EQ(pf.dxStartIndent, 720);
            EXPECT_TRUE(cf.dwEffects & CFE_LINK);
            break;
        default:
            EXPECT_EQ(pf.wAlignment, PFA_LEFT);
            EXPECT_EQ(pf.wNumbering, 0);
            EXPECT_FALSE(cf.dwEffects & (CFE_BOLD | CFE_LINK));
            // Plain items carry no format of their own and must show at 240 twips, that is 12pt.
            EXPECT_EQ(cf.yHeight, 240);
            break;
        }
    }

    Show(sameStyle);
    ExpectTextIsInnerText(Edit(), doc);
    const std::vector<LONG> lines = MarkPositions(SurfaceText(Edit()), kItems);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kItems));
    int uncoloured = 0;
    // The colour is opened once before the first line, and each line in each piece must still show
    // it.
    for (const LONG cp : lines)
        uncoloured += CharAt(Edit(), cp).crTextColor != RGB(0xa5, 0x2a, 0);
    EXPECT_EQ(uncoloured, 0);

    // A short text after the long one: nothing of the long one stays.
    Show(L"<div>short</div>");
    EXPECT_EQ(SurfaceText(Edit()), L"short");
    // Position 0 once held the centred, coloured first item; both must be gone.
    EXPECT_EQ(ParaAt(Edit(), 0).wAlignment, PFA_LEFT);
    EXPECT_NE(CharAt(Edit(), 0).crTextColor, RGB(0xa5, 0x2a, 0));
}

namespace {

// Builds count paragraphs, each holding the word, its index and filler, e.g. "<p>long 0 with a few
// more words in it</p>".
std::wstring Paragraphs(int count, const wchar_t* word)
{
    std::wstring html;
    for (int i = 0; i < count; ++i)
        html += L"<p>" + std::wstring(word) + L" " + std::to_wstring(i) + L" with a few more words in it</p>";
    return html;
}

// Counts the messages that would take text out of a control.
LRESULT CALLBACK CountRemovals(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref)
{
    switch (msg) {
    case EM_REPLACESEL:
    case WM_SETTEXT:
    case EM_SETTEXTEX:
    case EM_STREAMIN:
    case WM_CLEAR:
    case WM_CUT:
        // ref is the address of the caller's counter.
        ++*reinterpret_cast<int*>(ref);
        break;
    default:
        break;
    }
    // Every message goes on to the control, so counting changes nothing the control does.
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace

// A long text leaves with its control; the new control is the surface in every way.
TEST_F(SurfaceTest, ALongTextLeavesWithItsControlAndTheNewOneActsTheSame)
{
    int notices = 0, menus = 0;
    surface.SetUpdateUIHandler([&] { ++notices; });
    surface.SetContextMenuHandler([&](POINT) {
        ++menus;
        return S_OK;
    });
    // 600 paragraphs count as long here, so the next Show replaces the control rather than
    // emptying it.
    Show(Paragraphs(600, L"long"));
    const HWND first = Edit();
    SetFocus(first);
    RECT before{};
    GetWindowRect(first, &before);
    // Emptying a long text in place costs the square of its paragraphs under Wine.
    int removals = 0;
    ASSERT_TRUE(SetWindowSubclass(first, CountRemovals, 1, reinterpret_cast<DWORD_PTR>(&removals)));
    const bool focused = GetFocus() == first;
    Show(L"<p>short</p>");
    // No removal message reached the old control, and it is destroyed.
    EXPECT_EQ(removals, 0);
    const HWND second = Edit();
    ASSERT_NE(second, first);
    EXPECT_FALSE(IsWindow(first));
    // Another test's program may take the activation, and with it this thread's focus,
    // at any moment: the focus is checked while this window is still active.
    if (focused && GetActiveWindow() == top) {
        EXPECT_EQ(GetFocus(), second);
    }
    // The replacement keeps the parent, the id 0xE900, the visibility, the rectangle, the event
    // mask and the default face of the control it replaces.
    EXPECT_EQ(GetParent(second), top);
    EXPECT_EQ(GetDlgCtrlID(second), 0xE900);
    EXPECT_TRUE(IsWindowVisible(second));
    RECT after{};
    GetWindowRect(second, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(SendMessageW(second, EM_GETEVENTMASK, 0, 0), ENM_CHANGE | ENM_SELCHANGE);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(second, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    EXPECT_STREQ(cf.szFaceName, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(SurfaceText(second), L"short");

    // Typing reaches the model through the new control's notices, at once, reading only
    // the stretch around the change.
    surface.SetCheckEdits(false);
    const unsigned reads = surface.ReadCount();
    const unsigned windows = surface.WindowReadCount();
    // Position 5 is just after "short", so the X ends the paragraph's text.
    Select(second, 5, 5);
    SendMessageW(second, WM_CHAR, L'X', 1);
    Pump();
    EXPECT_EQ(surface.ReadCount(), reads);
    EXPECT_EQ(surface.WindowReadCount(), windows + 1);
    EXPECT_GT(notices, 0);
    EXPECT_EQ(doc->Body()->InnerHtml(), L"<p>shortX</p>");
    // The context-menu handler stays attached through the replacement control.
    SendMessageW(second, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(second), MAKELPARAM(10, 10));
    EXPECT_EQ(menus, 1);
    // A short text is replaced in place.
    Show(L"<p>other</p>");
    EXPECT_EQ(Edit(), second);
}

// Wine's control wraps one long run in time that grows with its square: a long
// paragraph of words, or of one endless word, costs about in proportion to its length.
TEST_F(SurfaceTest, ALongParagraphShowsInTimeInProportionToIt)
{
    const struct {
        const char* name;
        const wchar_t* piece;
    } cases[] = {{"words", L"word "}, {"oneWord", L"x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a text of exactly length characters from the repeated piece and renders it three
        // times. Each run starts from a short text, so every render goes from short to long, and a
        // forced paint means wrapping is timed too.
        auto cost = [&](size_t length) {
            std::wstring text;
            while (text.size() < length)
                text += c.piece;
            text.resize(length);
            std::vector<double> runs;
            for (int run = 0; run < 3; ++run) {
                Show(L"<p>short</p>");
                doc->Body()->SetInnerHtml(L"<div>" + text + L"</div>");
                const double start = testing_support::ThreadCpuSeconds();
                surface.RenderIfChanged();
                RedrawWindow(Edit(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                runs.push_back(testing_support::ThreadCpuSeconds() - start);
                EXPECT_EQ(SurfaceText(Edit()).size(), doc->Body()->InnerText().size());
            }
            std::sort(runs.begin(), runs.end());
            // The median of three runs, floored at 20 ms so that timer noise on a fast small run
            // cannot inflate the ratio.
            return std::max(runs[1], 0.02);
        };
        const double small = cost(50000);
        const double large = cost(200000);
        // Four times the length may cost under eight times the time; growth with the square would
        // give about sixteen.
        EXPECT_LT(large / small, 8.0) << small << " s for 50,000 characters, " << large << " s for 200,000";
    }
}
