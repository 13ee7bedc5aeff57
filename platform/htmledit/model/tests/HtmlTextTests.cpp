// innerText and outerText with the legacy engine's rules.
#include "HtmlCollection.h"
#include "HtmlDocument.h"

#include <gtest/gtest.h>

using namespace htmledit;

namespace {

struct ReadCase {
    const wchar_t* html;
    const wchar_t* text;
};

class ReadTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTextTest, ReadsLikeTheLegacyEngine)
{
    DocumentRef doc = Document::Create();
    doc->Body()->SetInnerHtml(GetParam().html);
    // The body is read twice because reading an element's outer text must give the same string as
    // its inner text.
    EXPECT_EQ(doc->Body()->InnerText(), GetParam().text);
    EXPECT_EQ(doc->Body()->OuterText(), GetParam().text);
}

// Each case traces the read rules: a br gives one CRLF; block edges meeting collapse to one CRLF,
// so nested divs still give "a\r\nb"; a p puts an empty line between itself and its neighbours, as
// in "a\r\n\r\nb\r\n\r\nc"; table cells are split by a tab and rows by CRLF; blank runs fold to
// one blank and drop at block edges unless the white-space style keeps them; script and style give
// nothing; nbsp stays as U+00A0.
const ReadCase kReadCases[] = {
    {L"a<br>b", L"a\r\nb"},
    {L"a<br><br>b<br>", L"a\r\n\r\nb\r\n"},
    {L"<br>a", L"\r\na"},
    {L"<div>a</div><div>b</div>", L"a\r\nb"},
    {L"x<div>a</div>y", L"x\r\na\r\ny"},
    {L"<div><div>a</div></div><div>b</div>", L"a\r\nb"},
    {L"<p>a</p><p>b</p>", L"a\r\n\r\nb"},
    {L"<div>a</div><p>b</p>c", L"a\r\n\r\nb\r\n\r\nc"},
    {L"a<br><div>b</div>", L"a\r\nb"},
    {L"<div>a</div><br>b", L"a\r\n\r\nb"},
    {L"<ul><li>one</li><li>two</li></ul>", L"one\r\ntwo"},
    {L"<h1>T</h1>body", L"T\r\nbody"},
    {L"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", L"a\tb\r\nc"},
    {L"  a \n\t b  <span> c </span> d ", L"a b c d"},
    {L"<div>  a  </div>  <div> b</div>", L"a\r\nb"},
    {L"a<span></span> <span></span>b", L"a b"},
    {L"<pre>a  b\n  c</pre>", L"a  b\r\n  c"},
    {L"x <span style=\"white-space: pre-wrap\"> a  b\tc </span> y", L"x  a  b\tc  y"},
    {L"<div style=\"color: red; WHITE-SPACE : Pre\">a  b\nc</div>", L"a  b\r\nc"},
    {L"<span style=\"white-space: pre; white-space: normal\">a  b</span>", L"a b"},
    {L"a<script>x()</script><style>p{}</style>b", L"ab"},
    {L"<div></div><p></p>a", L"a"},
    {L"a&nbsp;&nbsp;b &amp; c", L"a\xA0\xA0"
                                L"b & c"},
    {L"", L""},
};

INSTANTIATE_TEST_SUITE_P(Markup, ReadTextTest, ::testing::ValuesIn(kReadCases));

// Whether an element keeps its blanks is read from its style as the text gives it, as the
// declarations read from it already, and as the declarations just set, not yet written out.
TEST(Text, BlanksFollowTheStyleHoweverItWasLastRead)
{
    // Each style is paired with the text expected from "a  b"; only a style whose last white-space
    // declaration keeps blanks leaves both blanks.
    const struct {
        const wchar_t* style;
        const wchar_t* text;
    } cases[] = {
        {L"white-space: pre-wrap", L"a  b"},
        {L"color: red; WHITE-SPACE : Pre", L"a  b"},
        {L"white-space: pre; white-space: normal", L"a b"},
        {L"white-space: break-spaces", L"a  b"},
        {L"color: red", L"a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style);
        DocumentRef doc = Document::Create();
        doc->Body()->SetInnerHtml(std::wstring(L"<span style=\"") + c.style + L"\">a  b</span>");
        EXPECT_EQ(doc->Body()->InnerText(), c.text);
        // The span is the only element the markup adds, and the ASSERT checks that the last entry
        // of All() is that span.
        ElementRef span = doc->All().Item(doc->All().Length() - 1);
        ASSERT_TRUE(span && span->Is(HtmlTag::Span));
        // This is called only for what reading the declarations does; the next check needs the
        // text to come out unchanged afterwards.
        span->Style().Properties();
        EXPECT_EQ(doc->Body()->InnerText(), c.text) << "read";

        // This is a second document whose span has no style attribute, so its blanks can come only
        // from the declarations copied in through Set.
        DocumentRef set = Document::Create();
        set->Body()->SetInnerHtml(L"<span>a  b</span>");
        ElementRef fresh = set->All().Item(set->All().Length() - 1);
        ASSERT_TRUE(fresh);
        for (const auto& [name, value] : span->Style().Properties())
            fresh->Style().Set(name, value);
        EXPECT_EQ(set->Body()->InnerText(), c.text) << "set";
    }
}

// Setting the text and reading it back gives it character for character, every line
// break as CRLF.
struct WriteCase {
    // This is the text given to SetInnerText.
    const wchar_t* set;
    // This is what InnerText and OuterText must return; lone CR or LF becomes CRLF.
    const wchar_t* read;
    // This is the body markup the set text must produce.
    const wchar_t* html;
};

class WriteTextTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTextTest, ReadsBackWhatWasSet)
{
    DocumentRef doc = Document::Create();
    Element* body = doc->Body();
    // The body starts with a paragraph, so SetInnerText must replace existing children and not add
    // to them.
    body->SetInnerHtml(L"<p>old</p>");
    body->SetInnerText(GetParam().set);
    EXPECT_EQ(body->InnerText(), GetParam().read);
    EXPECT_EQ(body->OuterText(), GetParam().read);
    EXPECT_EQ(body->InnerHtml(), GetParam().html);
}

// Each lone CR or LF becomes a br; a double blank, an edge blank or a tab wraps the whole text in
// one pre-wrap span, while a single inner blank stays plain. The characters < > & are escaped, so
// the text "&amp;" becomes "&amp;amp;".
const WriteCase kWriteCases[] = {
    {L"a\r\n\r\nb", L"a\r\n\r\nb", L"a<br><br>b"},
    {L"a\nb\rc", L"a\r\nb\r\nc", L"a<br>b<br>c"},
    {L"  two  blanks  ", L"  two  blanks  ", L"<span style=\"white-space: pre-wrap\">  two  blanks  </span>"},
    {L"one blank", L"one blank", L"one blank"},
    {L"\r\n\r\nlead and trail\r\n\r\n", L"\r\n\r\nlead and trail\r\n\r\n", L"<br><br>lead and trail<br><br>"},
    {L"> quoted\r\n>> deeper\r\n", L"> quoted\r\n>> deeper\r\n", L"&gt; quoted<br>&gt;&gt; deeper<br>"},
    {L"\ttab <b>&amp;", L"\ttab <b>&amp;",
     L"<span style=\"white-space: pre-wrap\">\ttab &lt;b&gt;&amp;amp;</span>"},
    {L"", L"", L""},
};

INSTANTIATE_TEST_SUITE_P(Text, WriteTextTest, ::testing::ValuesIn(kWriteCases));

TEST(Text, PlainMailKeepsItsParagraphsApartByAnEmptyLine)
{
    const std::wstring mail = L"Dear Ms. Sato,\r\n\r\nthank you for the files.\r\nI will read them "
                              L"today.\r\n\r\n  Regards,\r\n  Ken";
    DocumentRef doc = Document::Create();
    doc->Body()->SetInnerText(mail);
    EXPECT_EQ(doc->Body()->OuterText(), mail);

    // Saved and opened again, it keeps its lines and its blanks.
    DocumentRef reopened = Document::Create();
    // The saved bytes are loaded into a fresh document, so only what the serialized markup carries
    // can keep the blanks and lines.
    reopened->LoadBytes(doc->SaveBytes());
    EXPECT_EQ(reopened->Body()->InnerText(), mail);

    // As paragraphs, the blocks are set apart by an empty line.
    doc->Body()->SetInnerHtml(
        L"<p>Dear Ms. Sato,</p><p>thank you for the files.<br>I will read them today.</p>");
    // Paragraphs are set apart by an empty line, and a br inside a paragraph gives one CRLF.
    EXPECT_EQ(doc->Body()->InnerText(),
              L"Dear Ms. Sato,\r\n\r\nthank you for the files.\r\nI will read them today.");
}

// Set text is written so that HTML keeps its blanks: a saved file reads back the same
// text wherever it was set, and markup blanks around it still fold.
TEST(Text, BlanksOfSetTextSurviveASave)
{
    // These texts have blank runs, edge blanks, tabs, indented lines after CRLF, a lone tab, and a
    // non-ASCII character next to a blank.
    const wchar_t* texts[] = {
        L"a  b",     L" lead", L"trail ",   L"col1\tcol2\tcol3", L"\r\n  Regards,\r\n  Ken\r\n",
        L"a \r\n b", L"\t",    L"x\x3000 y"};
    // An empty name sets the text on the body itself; otherwise a new div, p or b is added after
    // the markup paragraph.
    for (const wchar_t* where : {L"", L"div", L"p", L"b"}) {
        for (const wchar_t* text : texts) {
            DocumentRef doc = Document::Create();
            doc->Body()->SetInnerHtml(L"<p>  markup   blanks  </p>");
            Element* target = doc->Body();
            if (*where) {
                ElementRef e = doc->CreateElement(where);
                doc->Body()->AppendChild(e);
                target = e.get();
            }
            target->SetInnerText(text);
            const std::wstring before = doc->Body()->InnerText();
            DocumentRef saved = Document::Create();
            saved->LoadBytes(doc->SaveBytes());
            EXPECT_EQ(saved->Body()->InnerText(), before) << where << L" " << text;
            // Whole-document markup must match as well as text, so a save cannot rewrite the set
            // text into some other equal-reading form.
            EXPECT_EQ(saved->Html(), doc->Html()) << where << L" " << text;
        }
    }
}

TEST(Text, OuterTextReplacesTheElementWithText)
{
    DocumentRef doc = Document::Create();
    doc->Body()->SetInnerHtml(L"a<span id=s>x</span>b");
    // The body's first element is the span.
    ElementRef span = doc->Body()->All().Item(0);
    span->SetOuterText(L"1\r\n2");
    // The text takes the span's place beside its neighbours: "1", a br, then "2", between "a" and
    // "b".
    EXPECT_EQ(doc->Body()->InnerHtml(), L"a1<br>2b");
    EXPECT_EQ(span->Parent(), nullptr);
    EXPECT_EQ(span->InnerText(), L"x");  // the held element is still whole
}

TEST(Text, TextOfRawTextElementsIsTheirSource)
{
    DocumentRef doc = Document::Create();
    // Script content is raw source: the "<" is not parsed as a tag.
    doc->Body()->SetInnerHtml(L"<script>if (a < b)\n  go();</script>");
    ElementRef script = doc->Body()->All().Item(0);
    // The LF stays as it is, with no CRLF mapping for raw text.
    EXPECT_EQ(script->InnerText(), L"if (a < b)\n  go();");
    script->SetInnerText(L"x\r\ny");
    // Set text is stored unchanged too, with no br for the line break.
    EXPECT_EQ(script->InnerHtml(), L"x\r\ny");
}

TEST(Text, ElementsThatCannotHoldTextRefuse)
{
    DocumentRef doc = Document::Create();
    // A br is a void element and cannot take children.
    ElementRef br = doc->CreateElement(L"br");
    EXPECT_THROW(br->SetInnerText(L"x"), HtmlError);
    EXPECT_THROW(doc->Body()->SetOuterText(L"x"), HtmlError);
    // The root element cannot take inner text.
    EXPECT_THROW(doc->Root()->SetInnerText(L"x"), HtmlError);
    ElementRef loose = doc->CreateElement(L"div");
    // An element with no parent has no place to put text in its stead.
    EXPECT_THROW(loose->SetOuterText(L"x"), HtmlError);
}

}  // namespace
