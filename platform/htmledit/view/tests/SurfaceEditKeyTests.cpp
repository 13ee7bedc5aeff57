// Real keys at block edges and on characters of more than one unit: where joins and
// splits leave the caret, what Enter and Shift+Enter make, and that no key cuts a
// character in two. Each case ends with a letter typed where the caret was left, so the
// saved file shows where the key put it.
#include "KeyViewFixture.h"
#include "TestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace key_view;

struct KeyCase {
    const char* name;
    const wchar_t* body;
    const wchar_t* caretAfter;  // the caret goes after this text, or (when null) before `caretBefore`
    const wchar_t* caretBefore;
    std::vector<std::vector<WORD>> keys;  // chords pressed one after the other, then Q
    const wchar_t* saved;                 // the saved body
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeysThenTyping : public KeyView, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysThenTyping, TheLetterLandsWhereTheKeysLeftTheCaret)
{
    const KeyCase& c = GetParam();
    Open(WriteFile(c.body));
    if (c.caretAfter)
        CaretAfter(c.caretAfter);
    else
        CaretBefore(c.caretBefore);
    for (const std::vector<WORD>& chord : c.keys)
        Press(chord);
    Press({'Q'});
    const std::wstring expected = std::wstring(L"<body>") + c.saved + L"</body>";
    EXPECT_TRUE(PumpUntil([&] { return ModelHtml().find(expected) != std::wstring::npos; }))
        << Utf8(ModelHtml());
    const std::string saved = Save(L"saved.html");
    EXPECT_EQ(BodyOf(saved), Utf8(c.saved));
    EXPECT_EQ(saved.find("\xEF\xBF\xBD"), std::string::npos) << "a replacement character in " << saved;
    // Opened again, the editor shows what it showed.
    const std::wstring shown = ControlText(Edit());
    Open(Path(L"saved.html"));
    EXPECT_EQ(ControlText(Edit()), shown);
}

const std::vector<WORD> kBack{VK_BACK};
const std::vector<WORD> kDelete{VK_DELETE};
const std::vector<WORD> kEnter{VK_RETURN};
const std::vector<WORD> kShiftEnter{VK_SHIFT, VK_RETURN};
const std::vector<WORD> kLeft{VK_LEFT};
const std::vector<WORD> kRight{VK_RIGHT};

INSTANTIATE_TEST_SUITE_P(
    Joins, KeysThenTyping,
    ::testing::Values(
        KeyCase{"backspaceAtAParagraphStart",
                L"<p>details</p><p>Body</p>",
                nullptr,
                L"Body",
                {kBack},
                L"<p>detailsqBody</p>"},
        KeyCase{"backspaceTwiceAtAParagraphStart",
                L"<p>first</p><p>Last</p>",
                nullptr,
                L"Last",
                {kBack, kBack},
                L"<p>firsqLast</p>"},
        KeyCase{
            "deleteAtAParagraphEnd", L"<p>one</p><p>two</p>", L"one", nullptr, {kDelete}, L"<p>oneqtwo</p>"},
        KeyCase{"backspaceAtAListItemStart",
                L"<ul><li>one</li><li>two</li></ul>",
                nullptr,
                L"two",
                {kBack},
                L"<ul><li>oneqtwo</li></ul>"},
        KeyCase{"deleteAtAListItemEnd",
                L"<ol><li>one</li><li>two</li></ol>",
                L"one",
                nullptr,
                {kDelete},
                L"<ol><li>oneqtwo</li></ol>"},
        KeyCase{"backspaceAfterAHeading",
                L"<h1>Title</h1><p>body</p>",
                nullptr,
                L"body",
                {kBack},
                L"<h1>Titleqbody</h1>"},
        KeyCase{"deleteAtAHeadingEnd",
                L"<h2>Title</h2><p>body</p>",
                L"Title",
                nullptr,
                {kDelete},
                L"<h2>Titleqbody</h2>"},
        KeyCase{"backspaceTakesASignatureBlock",
                L"<p>Regards</p><div class=\"sig\">Sig</div>",
                nullptr,
                L"Sig",
                {kBack},
                L"<p>RegardsqSig</p>"},
        // A cell's edge is no line end: the keys leave both cells, the caret at the edge.
        KeyCase{"backspaceAtACellStart",
                L"<table><tbody><tr><td>a1</td><td>b2</td></tr></tbody></table>",
                nullptr,
                L"b2",
                {kBack},
                L"<table><tbody><tr><td>a1q</td><td>b2</td></tr></tbody></table>"},
        KeyCase{"deleteAtACellEnd",
                L"<table><tbody><tr><td>a1</td><td>b2</td></tr></tbody></table>",
                L"a1",
                nullptr,
                {kDelete},
                L"<table><tbody><tr><td>a1q</td><td>b2</td></tr></tbody></table>"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Splits, KeysThenTyping,
    ::testing::Values(
        KeyCase{"enterSplitsAParagraph", L"<p>abcd</p>", L"ab", nullptr, {kEnter}, L"<p>ab</p><p>qcd</p>"},
        KeyCase{"enterAtAParagraphEnd",
                L"<p>ab</p><p>next</p>",
                L"ab",
                nullptr,
                {kEnter},
                L"<p>ab</p><p>q</p><p>next</p>"},
        KeyCase{"enterAtAListItemEnd",
                L"<ul><li>one</li><li>two</li></ul>",
                L"one",
                nullptr,
                {kEnter},
                L"<ul><li>one</li><li>q</li><li>two</li></ul>"},
        KeyCase{"enterSplitsAListItem",
                L"<ol><li>onetwo</li></ol>",
                L"one",
                nullptr,
                {kEnter},
                L"<ol><li>one</li><li>qtwo</li></ol>"},
        KeyCase{"enterTwiceEndsAList",
                L"<ul><li>one</li></ul><p>after</p>",
                L"one",
                nullptr,
                {kEnter, kEnter},
                L"<ul><li>one</li></ul><p>q</p><p>after</p>"},
        KeyCase{"enterAtAHeadingEnd",
                L"<h1>Title</h1><p>body</p>",
                L"Title",
                nullptr,
                {kEnter},
                L"<h1>Title</h1><p>q</p><p>body</p>"},
        KeyCase{"enterInAHeading",
                L"<h2>TitleMore</h2>",
                L"Title",
                nullptr,
                {kEnter},
                L"<h2>Title</h2><h2>qMore</h2>"},
        KeyCase{"enterInBoldText",
                L"<p>a<b>bold</b>c</p>",
                L"bo",
                nullptr,
                {kEnter},
                L"<p>a<b>bo</b></p><p><b>qld</b>c</p>"},
        KeyCase{"enterInPreformattedText", L"<pre>ab</pre>", L"a", nullptr, {kEnter}, L"<pre>a\nqb</pre>"},
        KeyCase{
            "enterInLinesOfTheBody", L"line1<br>line2", L"line1", nullptr, {kEnter}, L"line1<br>q<br>line2"},
        KeyCase{"shiftEnterInAParagraph", L"<p>abcd</p>", L"ab", nullptr, {kShiftEnter}, L"<p>ab<br>qcd</p>"},
        KeyCase{"shiftEnterInAListItem",
                L"<ul><li>onetwo</li></ul>",
                L"one",
                nullptr,
                {kShiftEnter},
                L"<ul><li>one<br>qtwo</li></ul>"},
        KeyCase{"shiftEnterAtAParagraphEnd",
                L"<p>ab</p><p>cd</p>",
                L"ab",
                nullptr,
                {kShiftEnter},
                L"<p>ab<br>q</p><p>cd</p>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters of more than one unit: a surrogate pair, an emoji joined of several, a flag
// of two regional indicators, a letter with a combining mark.
INSTANTIATE_TEST_SUITE_P(
    Characters, KeysThenTyping,
    ::testing::Values(
        KeyCase{
            "backspaceAfterAnEmoji", L"<p>Smile😀alpha</p>", L"😀", nullptr, {kBack}, L"<p>Smileqalpha</p>"},
        KeyCase{
            "deleteBeforeAnEmoji", L"<p>Smile😀alpha</p>", nullptr, L"😀", {kDelete}, L"<p>Smileqalpha</p>"},
        KeyCase{"leftOverAnEmoji", L"<p>Smile😀alpha</p>", L"😀", nullptr, {kLeft}, L"<p>Smileq😀alpha</p>"},
        KeyCase{"rightOverAnEmoji", L"<p>Smile😀alpha</p>", nullptr, L"😀", {kRight}, L"<p>Smile😀qalpha</p>"},
        KeyCase{"backspaceAfterAJoinedEmoji",
                L"<p>dev👩‍💻ok</p>",
                L"💻",
                nullptr,
                {kBack},
                L"<p>devqok</p>"},
        KeyCase{"leftOverAJoinedEmoji",
                L"<p>dev👩‍💻ok</p>",
                L"💻",
                nullptr,
                {kLeft},
                L"<p>devq👩‍💻ok</p>"},
        KeyCase{"backspaceAfterAFlag", L"<p>flag🇯🇵end</p>", L"🇵", nullptr, {kBack}, L"<p>flagqend</p>"},
        KeyCase{"rightOverAFlag", L"<p>flag🇯🇵end</p>", nullptr, L"🇯", {kRight}, L"<p>flag🇯🇵qend</p>"},
        KeyCase{"backspaceAfterACombiningMark",
                L"<p>cafe\x0301 au</p>",
                L"e\x0301",
                nullptr,
                {kBack},
                L"<p>cafq au</p>"},
        KeyCase{"deleteBeforeACombiningMark",
                L"<p>cafe\x0301 au</p>",
                nullptr,
                L"e\x0301",
                {kDelete},
                L"<p>cafq au</p>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks and tabs typed or pasted where the markup would fold them: the saved file,
// opened again, shows them as the editor did, and saved again is the same file. Where
// nothing would fold, the markup stays as it was.
struct BlankCase {
    const char* name;
    const wchar_t* body;
    const wchar_t* caretAfter;
    std::vector<std::vector<WORD>> keys;  // or, when null, `pasted` with Ctrl+V
    const wchar_t* pasted;
    const wchar_t* shown;  // the control's text afterwards
    const wchar_t* saved;  // the saved body, when it is to be this
};

void PrintTo(const BlankCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedBlanks : public KeyView, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(TypedBlanks, TheReopenedFileShowsThemAsTheEditorDid)
{
    const BlankCase& c = GetParam();
    Open(WriteFile(c.body));
    CaretAfter(c.caretAfter);
    if (c.pasted) {
        ASSERT_TRUE(testing_support::PutClipboardText(c.pasted));
        Press({VK_CONTROL, 'V'});
    } else {
        for (const std::vector<WORD>& chord : c.keys)
            Press(chord);
    }
    EXPECT_TRUE(PumpUntil([&] { return KeysTaken() && ControlText(Edit()) == c.shown; }))
        << Utf8(ControlText(Edit()));
    const std::string saved = Save(L"saved.html");
    if (c.saved) {
        EXPECT_EQ(BodyOf(saved), Utf8(c.saved));
    }
    Open(Path(L"saved.html"));
    EXPECT_EQ(ControlText(Edit()), c.shown);
    EXPECT_EQ(Save(L"again.html"), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Blanks, TypedBlanks,
    ::testing::Values(
        BlankCase{"twoBlanksBetweenWords",
                  L"<p>one two</p>",
                  L"one",
                  {{VK_SPACE}, {VK_SPACE}},
                  nullptr,
                  L"one   two",
                  nullptr},
        BlankCase{
            "aTabInAParagraph", L"<p>col1col2</p>", L"col1", {{VK_TAB}}, nullptr, L"col1\tcol2", nullptr},
        BlankCase{"aBlankAtTheEnd",
                  L"<p>end</p><p>next</p>",
                  L"end",
                  {{VK_SPACE}},
                  nullptr,
                  L"end \r\rnext",
                  nullptr},
        BlankCase{"aBlankAtTheStart",
                  L"<ul><li>item</li></ul>",
                  L"",
                  {{VK_SPACE}, {VK_SPACE}},
                  nullptr,
                  L"  item",
                  nullptr},
        BlankCase{"pastedColumns",
                  L"<p>table:</p>",
                  L"table:",
                  {},
                  L"\r\nname\tsize\r\n  a.txt\t 12 ",
                  L"table:\rname\tsize\r  a.txt\t 12 ",
                  nullptr},
        // A word typed after the blank: the markup is plain text again.
        BlankCase{"aWordAfterTheBlank",
                  L"<p>end</p>",
                  L"end",
                  {{VK_SPACE}, {'B'}},
                  nullptr,
                  L"end b",
                  L"<p>end b</p>"},
        BlankCase{"oneBlankBetweenWords",
                  L"<p>onetwo</p>",
                  L"one",
                  {{VK_SPACE}},
                  nullptr,
                  L"one two",
                  L"<p>one two</p>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter and Shift+Enter in a paragraph of a long text put their paragraph marks into the
// control where they go, and show nothing else anew; the blank at the new edge of the
// line goes out of sight, as the markup shows it.
TEST_F(KeyView, EnterInALongTextShowsOnlyTheNewLines)
{
    std::wstring body;
    for (int i = 0; i < 2000; ++i)
        body += L"<p>line " + std::to_wstring(i) + L" of the mail</p>";
    Open(WriteFile(body));
    const unsigned renders = view->GetEditSurface().RenderCount();
    CaretAfter(L"line 1000 of");
    Press({VK_RETURN});
    Press({'Q'});
    Press({VK_SHIFT, VK_RETURN});
    Press({'W'});
    EXPECT_TRUE(PumpUntil([&] {
        return KeysTaken() &&
               ModelHtml().find(L"<p>line 1000 of</p><p> q<br>wthe mail</p>") != std::wstring::npos;
    }));
    EXPECT_EQ(view->GetEditSurface().RenderCount(), renders);
    EXPECT_NE(ControlText(Edit()).find(L"line 1000 of\r\rq\rwthe mail\r\rline 1001"), std::wstring::npos);
}

// An emoji comes from the keyboard as its two halves one after the other: it goes into
// the model whole.
TEST_F(KeyView, AnEmojiTypedAsTwoHalvesIsSavedWhole)
{
    Open(WriteFile(L"<p>Smile alpha</p>"));
    CaretAfter(L"Smile ");
    TypeUnits(L"😀👩‍💻");
    EXPECT_TRUE(PumpUntil([&] { return ControlText(Edit()) == L"Smile 😀👩‍💻alpha"; }))
        << Utf8(ControlText(Edit()));
    EXPECT_EQ(BodyOf(Save(L"saved.html")), Utf8(L"<p>Smile 😀👩‍💻alpha</p>"));
}

}  // namespace
