// The pad's own uses of the model: text in, paragraphs out, the answer styled in one walk.
#include "HtmlDocument.h"

#include <gtest/gtest.h>

#include <cwctype>

#include <string>
#include <vector>

using namespace htmledit;

namespace {

// Compares by length first, then character by character through towlower, so "SPAN" matches "span"
// and the class "zlhtml_txn" matches "ZLHTML_TXN"; the tag names the model reports are upper case,
// as the expected walk shows.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (towlower(a[i]) != towlower(b[i]))
            return false;
    return true;
}

// Replaces each &, < and > on its own pass over the characters, so nothing is escaped twice: "x <
// y & z" becomes "x &lt; y &amp; z", and "&lt;" in the input becomes "&amp;lt;". Quotes pass
// through unchanged.
std::wstring EscapeMarkup(const std::wstring& s)
{
    std::wstring out;
    for (wchar_t c : s) {
        if (c == L'&')
            out += L"&amp;";
        else if (c == L'<')
            out += L"&lt;";
        else if (c == L'>')
            out += L"&gt;";
        else
            out += c;
    }
    return out;
}

// The two CRLF pairs that make a blank line between paragraphs come back from OuterText as they
// went into SetInnerText.
TEST(PadFlow, TextSetAsInnerTextReadsBackAsOuterText)
{
    DocumentRef doc = Document::Create();
    doc->Body()->SetInnerText(L"a\r\n\r\nb");
    EXPECT_EQ(doc->Body()->OuterText(), L"a\r\n\r\nb");
}

// Reads the body as text, empties it, splits the text into paragraphs at blank lines, then
// rebuilds the body as one div per paragraph, each holding its paragraph as escaped markup.
TEST(PadFlow, ParagraphsBecomeDivsOfEscapedText)
{
    DocumentRef doc = Document::Create();
    Element* body = doc->Body();
    body->SetInnerText(L"a\r\n\r\nb\r\n\r\nx < y & z");

    std::wstring text = body->OuterText();
    // Emptied before the divs go in, so they end up as the body's only children.
    body->SetInnerText(L"");
    // CRLF becomes LF first, so a blank line is always "\n\n" for the split below; each find
    // starts again from the beginning of the text.
    for (size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;)
        text.replace(at, 2, L"\n");
    std::vector<std::wstring> paragraphs;
    // The last piece always runs to the end of the text. "a\n\nb\n\nx < y & z" gives "a", "b" and
    // "x < y & z"; "a\n\n\n\nb" would give "a", "" and "b", and so an empty div.
    for (size_t start = 0;;) {
        const size_t at = text.find(L"\n\n", start);
        paragraphs.push_back(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos)
            break;
        start = at + 2;
    }
    for (const std::wstring& p : paragraphs) {
        ElementRef div = doc->CreateElement(L"div");
        div->SetInnerHtml(EscapeMarkup(p));
        // AppendChild hands back the node it appended; the check confirms it is the div itself.
        NodeRef appended = body->AppendChild(div);
        EXPECT_EQ(appended.get(), div.get());
    }
    EXPECT_EQ(body->OuterHtml(), L"<body><div>a</div><div>b</div><div>x &lt; y &amp; z</div></body>");
    // All() counts only elements below the body, here the three divs; the text nodes inside them
    // are not counted.
    EXPECT_EQ(body->All().Length(), 3u);
}

// The answer walk: every element once, in document order, an element before the
// elements inside it, while the walk styles what it meets.
class AnswerStyling : public ::testing::Test {
protected:
    // Sets the same eight declarations each time through the element's InlineStyle; the reparse
    // checks in the test show they are written into the markup.
    void StyleSpan(Element* span, const wchar_t* family, const wchar_t* color)
    {
        InlineStyle s = span->Style();
        s.Set(L"font-family", family);
        s.Set(L"font-size", L"12pt");
        s.Set(L"font-weight", L"bold");
        s.Set(L"font-style", L"normal");
        s.Set(L"color", color);
        s.Set(L"display", L"inline");
        s.Set(L"visibility", L"visible");
        s.Set(L"position", L"static");
    }

    // The class has to equal cls as a whole string, ignoring case: "ZLHTML_ORG x" does not match,
    // and neither does a div with the class. Every element below the span is visited, not only its
    // children. Spans get the full style; links get only font-family, color and an underline;
    // other elements get nothing.
    void StyleMarked(Element* e, const wchar_t* cls, const wchar_t* family, const wchar_t* color)
    {
        if (!SameIgnoringCase(e->TagName(), L"span") || !SameIgnoringCase(e->ClassName(), cls))
            return;
        StyleSpan(e, family, color);
        // Walk visits an outer element before the elements inside it, so a marked span inside
        // another marked span is first styled by the outer one and then by its own class, which
        // wins. For example, SPAN#8 ends up in "MS Mincho".
        ElementCollection inside = e->All();
        for (size_t i = 0; i < inside.Length(); ++i) {
            ElementRef d = inside.Item(i);
            if (SameIgnoringCase(d->TagName(), L"span")) {
                StyleSpan(d.get(), family, color);
            } else if (SameIgnoringCase(d->TagName(), L"a")) {
                InlineStyle s = d->Style();
                s.Set(L"font-family", family);
                s.Set(L"color", color);
                s.Set(L"text-decoration", L"underline");
            }
        }
    }

    // Each element is recorded as its tag name, "#" and its id; an element without an id gives
    // "HTML#". Both markers are tried on every element, and the class test in StyleMarked lets at
    // most one of them through.
    std::vector<std::wstring> Walk(Document& doc)
    {
        std::vector<std::wstring> seen;
        ElementCollection all = doc.All();
        for (size_t i = 0; i < all.Length(); ++i) {
            ElementRef e = all.Item(i);
            seen.push_back(e->TagName() + L"#" + e->GetAttribute(L"id"));
            StyleMarked(e.get(), L"ZLHTML_ORG", L"Arial", L"#000000");
            StyleMarked(e.get(), L"ZLHTML_TXN", L"MS Mincho", L"#a52a00");
        }
        return seen;
    }

    // A fresh document per test, which already has html, head and body.
    DocumentRef doc = Document::Create();
};

TEST_F(AnswerStyling, WalkSeesEveryElementOnceInOrderAndStylesStick)
{
    // Covers a marked span holding a link, a lower-case class that still matches, a marked span
    // inside another, a class list that matches only in part, and a div carrying the marker class.
    doc->Body()->SetInnerHtml(
        L"<div id=1><span id=2 class=ZLHTML_ORG>Hello <a id=3 href=x>world</a>.</span>"
        L"<span id=4 class=zlhtml_txn>こんにちは<span id=5>世界</span></span></div>"
        L"<div id=6><span id=7 class=ZLHTML_ORG>Outer <span id=8 class=ZLHTML_TXN>inner</span></span>"
        L"<span id=9 class=\"ZLHTML_ORG x\">not marked</span><div id=10 class=ZLHTML_ORG>no</div></div>");

    const std::vector<std::wstring> expected = {L"HTML#",  L"HEAD#",  L"BODY#",  L"DIV#1", L"SPAN#2",
                                                L"A#3",    L"SPAN#4", L"SPAN#5", L"DIV#6", L"SPAN#7",
                                                L"SPAN#8", L"SPAN#9", L"DIV#10"};
    EXPECT_EQ(Walk(*doc), expected);

    // The styles are read from a document reparsed from the serialized html, so they must be in
    // the markup and not only in the model.
    DocumentRef saved = Document::Create();
    saved->LoadHtml(doc->Html());
    // The index is a position in document order: 0 is html, 1 head, 2 body, 3 DIV#1, 4 SPAN#2, 5
    // A#3, 6 SPAN#4, 7 SPAN#5, and so on to 12, which is DIV#10.
    auto style = [&](size_t index, const wchar_t* prop) {
        return saved->All().Item(index)->Style().Get(prop);
    };
    EXPECT_EQ(style(4, L"font-family"), L"Arial");
    EXPECT_EQ(style(4, L"position"), L"static");
    EXPECT_EQ(style(5, L"text-decoration"), L"underline");
    // The link got only three declarations, so display was never set on it.
    EXPECT_EQ(style(5, L"display"), L"");
    EXPECT_EQ(style(6, L"color"), L"#a52a00");
    EXPECT_EQ(style(7, L"font-family"), L"MS Mincho");   // a span inside a marked span
    EXPECT_EQ(style(10, L"font-family"), L"MS Mincho");  // its own class is what remains
    // Index 11 is SPAN#9, whose class list does not match whole; index 12 is DIV#10, which has the
    // class but is not a span.
    EXPECT_EQ(style(11, L"font-family"), L"");
    EXPECT_EQ(style(12, L"font-family"), L"");

    // Styling again changes nothing.
    const std::wstring once = doc->Html();
    // The second walk sets the same values again, so the serialization must not grow or reorder.
    Walk(*doc);
    EXPECT_EQ(doc->Html(), once);
}

}  // namespace
