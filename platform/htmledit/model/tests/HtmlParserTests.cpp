// Parser and serializer: how markup becomes a tree, and that the tree reads back the same.
#include "HtmlDocument.h"

#include <gtest/gtest.h>

using namespace htmledit;

namespace {

// Parses into a fresh document and returns its whole serialization; comparing that result with its
// input checks that serialized output reparses to itself.
std::wstring Reparsed(const std::wstring& html)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(html);
    return doc->Html();
}

struct ParseCase {
    const wchar_t* input;
    const wchar_t* body;  // expected inner HTML of the body
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// Each case is checked twice: the body's serialized children must match the expected markup, and
// the whole document, once serialized, must reparse to identical text.
TEST_P(ParseTest, BuildsTreeAndRoundTrips)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(GetParam().input);
    EXPECT_EQ(doc->Body()->InnerHtml(), GetParam().body);
    const std::wstring once = doc->Html();
    EXPECT_EQ(Reparsed(once), once);
}

// The expected bodies record how the parser recovers. Formatting elements closed by a misplaced
// end tag open again after it. A p closes when a block starts, and a stray </p> makes an empty p.
// Table sections are implied, and unknown or unmatched end tags are dropped. Title and a leading
// style go to the head. Attribute values are always written in double quotes with & escaped, and
// CR and CRLF in text become LF.
const ParseCase kParseCases[] = {
    // misnesting
    {L"<b>1<i>2</b>3</i>", L"<b>1<i>2</i></b><i>3</i>"},
    {L"<b><i><u>x</b>y", L"<b><i><u>x</u></i></b><i><u>y</u></i>"},
    {L"<p>a<p>b", L"<p>a</p><p>b</p>"},
    {L"<p>a<div>b</div>c</p>", L"<p>a</p><div>b</div>c<p></p>"},
    {L"<div><span>a</div>b", L"<div><span>a</span></div>b"},
    {L"<span>a</div>b</span>c", L"<span>ab</span>c"},
    {L"<a href=x>1<a href=y>2", L"<a href=\"x\">1</a><a href=\"y\">2</a>"},
    {L"<ul><li>a<li>b</ul><li>c", L"<ul><li>a</li><li>b</li></ul><li>c</li>"},
    {L"<ul><li>a<ul><li>b</ul>c</ul>", L"<ul><li>a<ul><li>b</li></ul>c</li></ul>"},
    {L"<dl><dt>a<dd>b<dt>c</dl>", L"<dl><dt>a</dt><dd>b</dd><dt>c</dt></dl>"},
    {L"<h1>a<h2>b</h1>c", L"<h1>a</h1><h2>b</h2>c"},
    {L"x</p>y", L"x<p></p>y"},
    {L"</span></b>a", L"a"},
    {L"<b>a<p>b</b>c</p>d", L"<b>a<p>bc</p>d</b>"},
    // implied elements
    {L"<table><tr><td>a<td>b<tr><td>c</table>",
     L"<table><tbody><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></tbody></table>"},
    {L"<table><td>a</table>", L"<table><tbody><tr><td>a</td></tr></tbody></table>"},
    {L"<td>a</td>b", L"ab"},
    {L"<title>t</title>text", L"text"},
    {L"<html><body class=c>x</body></html>tail", L"xtail"},
    // void elements
    {L"a<br>b<br/>c</br>d", L"a<br>b<br>c<br>d"},
    {L"<img src=a.png><hr><input value=1>", L"<img src=\"a.png\"><hr><input value=\"1\">"},
    {L"<p>a<hr>b", L"<p>a</p><hr>b"},
    {L"</img>x", L"x"},
    // character references
    {L"&amp;&lt;&gt;&quot;&apos;", L"&amp;&lt;&gt;\"'"},
    {L"&#65;&#x42;&#X43;&#0;&#x110000;&#xD800;", L"ABC\xFFFD\xFFFD\xFFFD"},
    {L"&#128;&#x92;", L"\x20AC\x2019"},
    {L"&copy &nbsp;&notanentity; &hellip;&hellip &", L"\xA9 \xA0&amp;notanentity; \x2026&amp;hellip &amp;"},
    {L"&#128512;", L"\xD83D\xDE00"},
    {L"<a title='&lt;&amp&x=1' href=\"?a=1&copy=2\">x</a>",
     L"<a title=\"<&amp;&amp;x=1\" href=\"?a=1&amp;copy=2\">x</a>"},
    // comments
    {L"a<!-- c -- d -->b", L"a<!-- c -- d -->b"},
    {L"a<!-->b<!--->c", L"a<!---->b<!---->c"},
    {L"a<!bogus>b<?php x?>c</!x>d", L"a<!bogus>b<?php x?>c</!x>d"},
    {L"a<![if !supportLists]>b<![endif]><!-x>c</ y>", L"a<![if !supportLists]>b<![endif]><!-x>c</ y>"},
    {L"<!DOCTYPE html>a", L"a"},
    {L"a<!-- open", L"a<!-- open-->"},
    // raw text
    {L"t<script>if (a<b && c>d) x='</p>';</script>", L"t<script>if (a<b && c>d) x='</p>';</script>"},
    {L"<style>p>b{}</STYLE >x", L"x"},
    {L"t<style>p>b{}</STYLE >x", L"t<style>p>b{}</style>x"},
    {L"<textarea>&lt;b&gt;</textarea>", L"<textarea>&lt;b&gt;</textarea>"},
    {L"t<script>a</scriptx></script>", L"t<script>a</scriptx></script>"},
    {L"<pre>\n\nkeep</pre>", L"<pre>\n\nkeep</pre>"},
    // attributes
    {L"<div id=a class = 'b c' title=\"d\" hidden>x</div>",
     L"<div id=\"a\" class=\"b c\" title=\"d\" hidden=\"\">x</div>"},
    {L"<div ID=1 id=2 Id=3>x</div>", L"<div id=\"1\">x</div>"},
    {L"<div a=\"x\"b='y'c=z/>q", L"<div a=\"x\" b=\"y\" c=\"z/\">q</div>"},
    {L"<div title=\"a&quot;b\">x</div>", L"<div title=\"a&quot;b\">x</div>"},
    {L"<SPAN CLASS=ZLHTML_ORG>x</Span>", L"<span class=\"ZLHTML_ORG\">x</span>"},
    {L"<my-tag a=1>x</my-tag>", L"<my-tag a=\"1\">x</my-tag>"},
    // text
    {L"a < b > c", L"a &lt; b &gt; c"},
    {L"a\r\nb\rc", L"a\nb\nc"},
};

// Runs BuildsTreeAndRoundTrips once for each entry of kParseCases.
INSTANTIATE_TEST_SUITE_P(Markup, ParseTest, ::testing::ValuesIn(kParseCases));

// Leading whitespace, meta, title and style all land in the head until text starts the body; a
// meta after that text stays in the body.
TEST(ParseDocument, HeadElementsGoToTheHeadBeforeTheBody)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(L"  <meta charset=utf-8><title>T</title><style>p{}</style>text<meta name=x>");
    EXPECT_EQ(doc->Head()->InnerHtml(), L"<meta charset=\"utf-8\"><title>T</title><style>p{}</style>");
    EXPECT_EQ(doc->Body()->InnerHtml(), L"text<meta name=\"x\">");
}

// A second body tag only adds attributes the body lacks: text=red is added, while bgcolor keeps
// its first value. The html tag's attribute goes on the root, and an empty head is implied.
TEST(ParseDocument, HtmlAndBodyAttributesAreMerged)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(L"<html lang=ja><body bgcolor=white>x<body text=red bgcolor=blue>");
    EXPECT_EQ(doc->Html(),
              L"<html lang=\"ja\"><head></head><body bgcolor=\"white\" text=\"red\">x</body></html>");
}

// Script text set through the model that contains "</script>" is written so that the reparse does
// not end the script there. The reloaded body has a single element, and its text keeps the written
// form "<\/script>".
TEST(ParseDocument, SerializedScriptTextCannotEndItsElement)
{
    DocumentRef doc = Document::Create();
    ElementRef script = doc->CreateElement(L"script");
    script->SetInnerText(L"a</script><b>x</b>");
    doc->Body()->AppendChild(script);
    const std::wstring html = doc->Html();
    DocumentRef again = Document::Create();
    again->LoadHtml(html);
    ASSERT_EQ(again->Body()->All().Length(), 1u);
    EXPECT_EQ(again->Body()->All().Item(0)->InnerText(), L"a<\\/script><b>x</b>");
}

// What comes before the html element stays there, in its order, and a save writes it
// back: a doctype sends the page back to the same mode, a leading comment stays out of
// the head, an XML declaration stays one.
struct PrologCase {
    const wchar_t* input;
    const wchar_t* html;
};

class Prolog : public ::testing::TestWithParam<PrologCase> {};

// The prolog must come out the same from Html() and after a trip through SaveBytes and LoadBytes.
TEST_P(Prolog, IsKeptInPlaceBySaving)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(GetParam().input);
    EXPECT_EQ(doc->Html(), GetParam().html);
    DocumentRef saved = Document::Create();
    saved->LoadBytes(doc->SaveBytes());
    EXPECT_EQ(saved->Html(), GetParam().html);
}

// A second doctype, or one after content, is dropped; an unterminated comment or doctype is closed
// at the end; a comment after body text goes into the body. Whitespace between prolog items is not
// kept.
const PrologCase kPrologCases[] = {
    {L"<!DOCTYPE html>\r\n<html><body>x", L"<!DOCTYPE html><html><head></head><body>x</body></html>"},
    {L"<?xml version=\"1.0\" encoding=\"shift_jis\"?>\n<!DOCTYPE html SYSTEM \"about:legacy-compat\">\n"
     L"<!-- saved by a mail program -->\n<html><head><title>t</title></head><body>x</body></html>",
     L"<?xml version=\"1.0\" encoding=\"shift_jis\"?><!DOCTYPE html SYSTEM \"about:legacy-compat\">"
     L"<!-- saved by a mail program --><html><head><title>t</title></head><body>x</body></html>"},
    {L"<!-- a --><!doctype html><!-- b -->  <p>x",
     L"<!-- a --><!doctype html><!-- b --><html><head></head><body><p>x</p></body></html>"},
    {L"<!DOCTYPE html><!DOCTYPE other><p>x<!DOCTYPE third>",
     L"<!DOCTYPE html><html><head></head><body><p>x</p></body></html>"},
    {L"<!-- open", L"<!-- open--><html><head></head><body></body></html>"},
    {L"<!DOCTYPE html", L"<!DOCTYPE html><html><head></head><body></body></html>"},
    {L"x<!-- in the body --><!DOCTYPE html>",
     L"<html><head></head><body>x<!-- in the body --></body></html>"},
};

INSTANTIATE_TEST_SUITE_P(Files, Prolog, ::testing::ValuesIn(kPrologCases));

// Script and style text set through the model reads back as it was set: its CRs stay
// (raw in the file, where the script and the style sheet read them as line ends).
TEST(ParseDocument, ScriptAndStyleTextSetThroughTheModelSurvivesASave)
{
    // The script mixes CRLF, a lone CR and LF; the style uses CRLF only.
    const std::wstring script = L"if (a)\r\n  go();\rdone();\n", style = L"p {\r\n  color: red;\r\n}";
    DocumentRef doc = Document::Create();
    doc->LoadHtml(L"<script>old</script><style>old</style><p>x");
    // Indexes 0 and 1 of the head are the script and style that the load placed there, before the
    // p started the body.
    ElementRef scriptElement = doc->Head()->All().Item(0), styleElement = doc->Head()->All().Item(1);
    scriptElement->SetInnerText(script);
    styleElement->SetInnerText(style);
    DocumentRef saved = Document::Create();
    saved->LoadBytes(doc->SaveBytes());
    // The text comes back exactly as set, CRs included, whereas a CR typed raw in ordinary text
    // reads back as LF, as the ParseTest cases show.
    EXPECT_EQ(saved->Head()->All().Item(0)->InnerText(), script);
    EXPECT_EQ(saved->Head()->All().Item(1)->InnerText(), style);
    EXPECT_EQ(saved->Html(), doc->Html());
}

// A carriage return that came as a character reference is written as one, so that a
// saved document reads back with it: raw, it would read back as a line feed (or be
// dropped as the newline that starts a pre or textarea).
struct CarriageReturnCase {
    const wchar_t* input;
    const wchar_t* body;  // inner HTML of the body: the CR in the tree, written as a reference
};

class CarriageReturn : public ::testing::TestWithParam<CarriageReturnCase> {};

// The CR has to survive three ways: in the parsed tree, in a reparse of the serialization, and in
// a trip through saved bytes.
TEST_P(CarriageReturn, SurvivesMarkupAndSavedBytes)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(GetParam().input);
    EXPECT_EQ(doc->Body()->InnerHtml(), GetParam().body);
    const std::wstring once = doc->Html();
    EXPECT_EQ(Reparsed(once), once);
    DocumentRef saved = Document::Create();
    saved->LoadBytes(doc->SaveBytes());
    EXPECT_EQ(saved->Html(), once);
}

// Every spelling of the reference is written as "&#13;", while raw CR or CRLF next to it still
// becomes LF. The reference after pre's leading newline stays even though that newline is dropped.
// Title text leaves the body entirely.
const CarriageReturnCase kCarriageReturnCases[] = {
    {L"FOO&#x000D;ZOO", L"FOO&#13;ZOO"},
    {L"a&#13;&#10;b", L"a&#13;\nb"},
    {L"a&#13;\r\nb\rc", L"a&#13;\nb\nc"},
    {L"<pre>&#13;x</pre>", L"<pre>&#13;x</pre>"},
    {L"<pre>\n&#13;x</pre>", L"<pre>&#13;x</pre>"},
    {L"<textarea>&#13;</textarea>", L"<textarea>&#13;</textarea>"},
    {L"<title>&#13;</title>t", L"t"},
    {L"<div title=\"a&#xD;b\" data-x='&#13;'>x</div>", L"<div title=\"a&#13;b\" data-x=\"&#13;\">x</div>"},
    {L"<a href=x&#13;y>x</a>", L"<a href=\"x&#13;y\">x</a>"},
};

INSTANTIATE_TEST_SUITE_P(References, CarriageReturn, ::testing::ValuesIn(kCarriageReturnCases));

// The CR is set through the model, not parsed. In the attribute it survives as set, CRLF included.
// In text it is saved inside a span with white-space: pre-wrap and written as "&#13;".
TEST(CarriageReturn, SetThroughTheModelSurvivesSavedBytes)
{
    DocumentRef doc = Document::Create();
    ElementRef div = doc->CreateElement(L"div");
    div->SetAttribute(L"title", L"a\rb\r\nc");
    div->AppendChild(doc->CreateTextNode(L"x\ry"));
    doc->Body()->AppendChild(div);
    DocumentRef saved = Document::Create();
    saved->LoadBytes(doc->SaveBytes());
    Element* read = saved->Body()->All().Item(0).get();
    EXPECT_EQ(read->GetAttribute(L"title"), L"a\rb\r\nc");
    EXPECT_EQ(read->InnerHtml(), L"<span style=\"white-space: pre-wrap\">x&#13;y</span>");
    // InnerText reports the CR inside the span as CRLF, so the text no longer matches the "x\ry"
    // that was appended.
    EXPECT_EQ(read->InnerText(), L"x\r\ny");
    EXPECT_EQ(saved->Html(), doc->Html());
}

}  // namespace
