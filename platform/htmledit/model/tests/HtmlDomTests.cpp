// The document object model: elements, appending, markup access, style, collections, lifetime.
#include "HtmlDocument.h"

#include <gtest/gtest.h>

using namespace htmledit;

namespace {

// Each test gets a fresh document. `body` is declared after `doc` so that it is initialised from
// the document already created, since members initialise in declaration order.
class DomTest : public ::testing::Test {
protected:
    DocumentRef doc = Document::Create();
    Element* body = doc->Body();
};

TEST_F(DomTest, NewDocumentHasHtmlHeadAndBody)
{
    // A new document already holds html, head and body, and writes them with no whitespace between
    // tags.
    EXPECT_EQ(doc->Html(), L"<html><head></head><body></body></html>");
    // TagName gives the name in upper case whatever case was passed to CreateElement, as the next
    // lines show for "div", "SPAN" and a custom "x-note".
    EXPECT_EQ(doc->Root()->TagName(), L"HTML");
    EXPECT_EQ(body->TagName(), L"BODY");
}

TEST_F(DomTest, CreateElementKnowsTagsAndRefusesBadNames)
{
    EXPECT_EQ(doc->CreateElement(L"div")->TagName(), L"DIV");
    EXPECT_EQ(doc->CreateElement(L"SPAN")->Tag(), HtmlTag::Span);
    EXPECT_EQ(doc->CreateElement(L"x-note")->TagName(), L"X-NOTE");
    // Refused names cover the empty name, a leading digit, angle brackets, a space and a quote;
    // each must throw HtmlError rather than produce an element.
    for (const wchar_t* bad : {L"", L"1div", L"<div>", L"a b", L"a\"b"})
        EXPECT_THROW(doc->CreateElement(bad), HtmlError) << bad;
}

// AppendChild returns the node it was given, and appending a node that already has a parent moves
// it: `a` leaves body for `p`, so body's markup shows it only inside `p`.
TEST_F(DomTest, AppendChildReturnsTheNodeAndMovesIt)
{
    ElementRef a = doc->CreateElement(L"div");
    ElementRef b = doc->CreateElement(L"p");
    EXPECT_EQ(body->AppendChild(a).get(), a.get());
    body->AppendChild(b);
    NodeRef moved = b->AppendChild(a);
    EXPECT_EQ(moved.get(), a.get());
    EXPECT_EQ(body->InnerHtml(), L"<p><div></div></p>");
    // Text node content is escaped when written, so "<x>" reads back as text, not as a tag.
    b->AppendChild(doc->CreateTextNode(L"<x>"));
    EXPECT_EQ(body->InnerHtml(), L"<p><div></div>&lt;x&gt;</p>");
}

// The refused cases are cycles (an ancestor into its descendant, or a node into itself), a void
// element, a raw-text element, moving body or head, changing the root's fixed children, a null
// node and a node of another document. The final check shows none of them left anything in body.
TEST_F(DomTest, AppendChildRefusesWhatCannotGoThere)
{
    ElementRef outer = doc->CreateElement(L"div");
    ElementRef inner = doc->CreateElement(L"span");
    outer->AppendChild(inner);
    EXPECT_THROW(inner->AppendChild(outer), HtmlError);
    EXPECT_THROW(outer->AppendChild(outer), HtmlError);
    EXPECT_THROW(doc->CreateElement(L"br")->AppendChild(inner), HtmlError);
    EXPECT_THROW(doc->CreateElement(L"script")->AppendChild(inner), HtmlError);
    EXPECT_THROW(outer->AppendChild(ElementRef(body)), HtmlError);
    EXPECT_THROW(body->AppendChild(ElementRef(doc->Head())), HtmlError);
    EXPECT_THROW(doc->Root()->AppendChild(inner), HtmlError);
    EXPECT_THROW(doc->Root()->RemoveChildren(), HtmlError);
    EXPECT_THROW(body->AppendChild(NodeRef()), HtmlError);
    DocumentRef other = Document::Create();
    EXPECT_THROW(body->AppendChild(other->CreateElement(L"div")), HtmlError);
    EXPECT_EQ(body->InnerHtml(), L"");
}

// SetInnerHtml parses as a fragment in the element's own context: in a table, "<td>x" gains the
// implied tbody and tr.
TEST_F(DomTest, InnerHtmlParsesInTheElementsContext)
{
    ElementRef table = doc->CreateElement(L"table");
    table->SetInnerHtml(L"<td>x");
    EXPECT_EQ(table->InnerHtml(), L"<tbody><tr><td>x</td></tr></tbody>");
    ElementRef tbody = doc->CreateElement(L"tbody");
    tbody->SetInnerHtml(L"<tr><td>x<td>y");
    EXPECT_EQ(tbody->InnerHtml(), L"<tr><td>x</td><td>y</td></tr>");
    ElementRef li = doc->CreateElement(L"li");
    li->SetInnerHtml(L"a<li>b");  // the context itself is not closed
    EXPECT_EQ(li->InnerHtml(), L"a<li>b</li>");
    ElementRef style = doc->CreateElement(L"style");
    // Style content is raw text, so its closing tag and the "<p>" stay literal text inside the
    // element.
    style->SetInnerHtml(L"a > b { }</style><p>");
    EXPECT_EQ(style->InnerText(), L"a > b { }</style><p>");
    // html and body tags inside a body fragment are dropped; only their content is kept.
    body->SetInnerHtml(L"<html><body>x</body></html>");
    EXPECT_EQ(doc->Html(), L"<html><head></head><body>x</body></html>");
}

// Replacing the span leaves it detached. A second SetOuterHtml on it throws, as does one on body,
// and a void element refuses inner markup.
TEST_F(DomTest, OuterHtmlReplacesTheElementAmongItsSiblings)
{
    body->SetInnerHtml(L"a<span>x</span>b");
    ElementRef span = body->All().Item(0);
    EXPECT_EQ(span->OuterHtml(), L"<span>x</span>");
    span->SetOuterHtml(L"<i>1</i><b>2</b>");
    EXPECT_EQ(body->InnerHtml(), L"a<i>1</i><b>2</b>b");
    EXPECT_EQ(body->OuterHtml(), L"<body>a<i>1</i><b>2</b>b</body>");
    EXPECT_THROW(body->SetOuterHtml(L"<div></div>"), HtmlError);
    EXPECT_THROW(span->SetOuterHtml(L"<div></div>"), HtmlError);  // no longer in the tree
    EXPECT_THROW(doc->CreateElement(L"img")->SetInnerHtml(L"x"), HtmlError);
}

// The class attribute is read and written whole, never split into tokens: setting it replaces both
// names.
TEST_F(DomTest, ClassNameIsTheWholeAttribute)
{
    body->SetInnerHtml(L"<span class=\"ZLHTML_ORG extra\">x</span>");
    ElementRef span = body->All().Item(0);
    EXPECT_EQ(span->ClassName(), L"ZLHTML_ORG extra");
    span->SetClassName(L"ZLHTML_TXN");
    EXPECT_EQ(span->OuterHtml(), L"<span class=\"ZLHTML_TXN\">x</span>");
    EXPECT_EQ(doc->CreateElement(L"div")->ClassName(), L"");
}

// Set appends a new property at the end and replaces an existing one in place. The attribute is
// written as "name: value" pairs joined by "; ".
TEST_F(DomTest, InlineStyleIsAPropertyMapInTheStyleAttribute)
{
    ElementRef span = doc->CreateElement(L"span");
    body->AppendChild(span);
    const std::pair<const wchar_t*, const wchar_t*> props[] = {
        {L"font-family", L"ＭＳ Ｐゴシック"}, {L"font-size", L"12pt"},  {L"font-weight", L"bold"},
        {L"font-style", L"normal"},           {L"color", L"#a52a00"},   {L"display", L"inline"},
        {L"visibility", L"visible"},          {L"position", L"static"}, {L"text-decoration", L"underline"},
    };
    InlineStyle style = span->Style();
    for (auto [name, value] : props)
        style.Set(name, value);
    style.Set(L"font-size", L"10pt");  // replaced in place
    EXPECT_EQ(span->GetAttribute(L"style"),
              L"font-family: ＭＳ Ｐゴシック; font-size: 10pt; font-weight: bold; font-style: normal; color: "
              L"#a52a00; "
              L"display: inline; visibility: visible; position: static; text-decoration: underline");

    // Reading the markup back in a new document yields the same nine properties, with font-size at
    // its replaced value.
    DocumentRef again = Document::Create();
    again->LoadHtml(doc->Html());
    InlineStyle read = again->Body()->All().Item(0)->Style();
    for (auto [name, value] : props)
        EXPECT_EQ(read.Get(name), std::wstring(name) == L"font-size" ? L"10pt" : value) << name;
    EXPECT_EQ(read.Properties().size(), 9u);

    // Names match without regard to case, and an empty value removes the property, taking the
    // count from 9 to 8.
    style.Set(L"COLOR", L"");
    EXPECT_EQ(style.Get(L"color"), L"");
    EXPECT_EQ(style.Properties().size(), 8u);
}

// In foreign style text, names are lower-cased and semicolons inside quotes or parentheses stay in
// the value. Empty entries and entries with no colon are skipped.
TEST_F(DomTest, InlineStyleReadsForeignStyleTextAndRefusesValuesThatWouldBreakIt)
{
    body->SetInnerHtml(
        L"<span style=\"COLOR: red; font-family: 'a;b', serif;;broken; background: url(x;y)\">x</span>");
    InlineStyle style = body->All().Item(0)->Style();
    EXPECT_EQ(style.Get(L"color"), L"red");
    EXPECT_EQ(style.Get(L"font-family"), L"'a;b', serif");
    EXPECT_EQ(style.Get(L"background"), L"url(x;y)");
    // Values that would end the declaration, leave a quote, brace or parenthesis open, or hold a
    // line break are refused, as is a name containing a space.
    for (const wchar_t* bad : {L"Arial; color: red", L"'open", L"a}", L"x(", L"a\nb"})
        EXPECT_THROW(style.Set(L"font-family", bad), HtmlError) << bad;
    EXPECT_THROW(style.Set(L"font family", L"x"), HtmlError);
    // A refused Set leaves the earlier value untouched.
    EXPECT_EQ(style.Get(L"font-family"), L"'a;b', serif");
}

// Style text that leaves a quote or parenthesis open: the properties set after it are
// written where a save reads them back, and what was read of the old text stays.
TEST(InlineStyleSaved, PropertiesSetOnBrokenStyleTextReadBackAfterASave)
{
    // Each markup leaves a quote or parenthesis open in its style text.
    for (const wchar_t* markup :
         {L"<d style=&:\">x</d>", L"<p style='font-family: \"MS Gothic'>x</p>",
          L"<p style='background: url(a.png'>x</p>",
          L"<p style='color: red; background: url(\"a;b.png'>x</p>", L"<p style='x: (\"'>x</p>"}) {
        DocumentRef doc = Document::Create();
        doc->LoadHtml(markup);
        ElementRef e = doc->Body()->All().Item(0);
        // Each Set goes through a fresh Style() handle, so the element must keep the properties
        // set between handles.
        e->Style().Set(L"color", L"#a52a00");
        e->Style().Set(L"font-size", L"12pt");
        const auto properties = e->Style().Properties();
        DocumentRef saved = Document::Create();
        saved->LoadBytes(doc->SaveBytes());
        InlineStyle read = saved->Body()->All().Item(0)->Style();
        EXPECT_EQ(read.Get(L"color"), L"#a52a00") << markup;
        EXPECT_EQ(read.Get(L"font-size"), L"12pt") << markup;
        EXPECT_EQ(read.Properties(), properties) << markup;
    }
}

// Collections are live: their length and items follow the current tree, not the tree at creation.
TEST_F(DomTest, CollectionsStayLive)
{
    body->SetInnerHtml(L"<div><span>a</span></div><p>b</p>");
    ElementCollection all = doc->All();
    ElementRef div = body->All().Item(0);
    ElementCollection inside = div->All();
    EXPECT_EQ(all.Length(), 6u);  // html, head, body, div, span, p
    EXPECT_EQ(all.Item(3)->TagName(), L"DIV");
    EXPECT_EQ(inside.Length(), 1u);
    // Item past the end gives an empty reference, not an error.
    EXPECT_FALSE(all.Item(6));

    div->AppendChild(doc->CreateElement(L"b"));
    EXPECT_EQ(all.Length(), 7u);
    EXPECT_EQ(inside.Length(), 2u);
    EXPECT_EQ(inside.Item(1)->TagName(), L"B");

    // Replacing body's content shrinks the document's collection to html, head and body: 3.
    body->SetInnerHtml(L"x");
    EXPECT_EQ(all.Length(), 3u);
    EXPECT_EQ(inside.Length(), 2u);  // the held div keeps its own content
    // LoadHtml refills the same document, and its collection now counts html, head, body and two i
    // elements: 5.
    doc->LoadHtml(L"<i>1</i><i>2</i>");
    EXPECT_EQ(all.Length(), 5u);
}

TEST_F(DomTest, RemovedNodesStayUsableWhileHeld)
{
    body->SetInnerHtml(L"<div id=a><span>kept</span></div>");
    // Body's collection lists elements in document order, so item 1 is the span inside the div.
    ElementRef span = body->All().Item(1);
    body->SetInnerHtml(L"");
    doc->LoadHtml(L"<p>new</p>");
    // The held reference keeps the span alive after its content was cleared and the document
    // reloaded; it is detached but keeps its markup.
    EXPECT_EQ(span->Parent(), nullptr);
    EXPECT_EQ(span->OuterHtml(), L"<span>kept</span>");
    // A detached node of this document can be appended into the new body.
    doc->Body()->AppendChild(span);
    EXPECT_EQ(doc->Body()->InnerHtml(), L"<p>new</p><span>kept</span>");

    // A node outlives a released document reference.
    ElementRef orphan = doc->CreateElement(L"em");
    doc.reset();
    orphan->SetInnerText(L"still here");
    EXPECT_EQ(orphan->OuterHtml(), L"<em>still here</em>");
}

TEST_F(DomTest, ChangeCountAndAccessHookServeAnEditingView)
{
    // Appending and styling are at least two changes, so the count must pass start + 1, while
    // ShapeVersion stays put for a style change.
    const uint64_t start = doc->ChangeCount();
    ElementRef span = doc->CreateElement(L"span");
    body->AppendChild(span);
    const uint64_t shape = doc->ShapeVersion();
    span->Style().Set(L"color", L"red");
    EXPECT_GT(doc->ChangeCount(), start + 1);
    EXPECT_EQ(doc->ShapeVersion(), shape);  // styling keeps collections' lists

    int calls = 0;
    // The hook runs when the document is read. Its own edits do not run it again, so by the check
    // below it has run once, and All and Html each run it once more, giving 3.
    doc->SetAccessHook([&calls](Document& d) {
        ++calls;
        d.Body()->SetInnerText(L"from the surface");  // does not call the hook again
    });
    EXPECT_EQ(doc->Body()->InnerText(), L"from the surface");
    EXPECT_EQ(calls, 1);
    doc->All();
    doc->Html();
    EXPECT_EQ(calls, 3);
    // The hook is cleared so later use of doc no longer runs a lambda that refers to the local
    // `calls`.
    doc->SetAccessHook(nullptr);
}

// The inline style is parsed once and written into the attribute when the attributes
// are read next; every way of reading or changing attributes sees the style set so far.
struct StyleCase {
    // Used as the suffix of the generated test name, so it must be unique and valid as a test
    // name.
    const char* name;
    void (*steps)(Element& e);
    const wchar_t* markup;  // outer HTML of the span afterwards
};

const StyleCase kStyleCases[] = {
    {"setTwiceThenRead",
     [](Element& e) {
         e.Style().Set(L"color", L"red");
         e.Style().Set(L"font-size", L"1pt");
         EXPECT_EQ(e.GetAttribute(L"style"), L"color: red; font-size: 1pt");
     },
     L"<span style=\"color: red; font-size: 1pt\">x</span>"},
    {"foreignTextKeptAndRewritten",
     [](Element& e) {
         // Foreign text is rewritten on the next Set: names lower-cased, empty and colon-less
         // entries dropped, repeated names kept.
         e.SetAttribute(L"style", L"COLOR: red;;broken; color: blue");
         e.Style().Set(L"font-size", L"2pt");
     },
     L"<span style=\"color: red; color: blue; font-size: 2pt\">x</span>"},
    {"repeatsGoWhenSet",
     [](Element& e) {
         // Setting a repeated name keeps its first position and drops the later repeats.
         e.SetAttribute(L"style", L"color: red; top: 0; color: blue");
         e.Style().Set(L"color", L"green");
     },
     L"<span style=\"color: green; top: 0\">x</span>"},
    {"attributeSetBetweenProperties",
     [](Element& e) {
         // Setting the attribute directly discards the style set before, so "color" reads empty
         // afterwards.
         e.Style().Set(L"color", L"red");
         e.SetAttribute(L"STYLE", L"top: 1px");
         EXPECT_EQ(e.Style().Get(L"color"), L"");
         e.Style().Set(L"left", L"2px");
     },
     L"<span style=\"top: 1px; left: 2px\">x</span>"},
    {"attributeRemovedBetweenProperties",
     [](Element& e) {
         e.Style().Set(L"color", L"red");
         // Removing the attribute also empties the style, and the next Set starts a new attribute.
         e.RemoveAttribute(L"style");
         EXPECT_EQ(e.Style().Properties().size(), 0u);
         e.Style().Set(L"left", L"2px");
     },
     L"<span style=\"left: 2px\">x</span>"},
    {"otherAttributesKeepTheirOrder",
     [](Element& e) {
         // The style attribute sits where it was first set, and the other attributes keep their
         // order around it.
         e.SetAttribute(L"id", L"a");
         e.Style().Set(L"color", L"red");
         e.SetAttribute(L"title", L"t");
         e.Style().Set(L"top", L"0");
         e.SetClassName(L"ZLHTML_ORG");
     },
     L"<span id=\"a\" style=\"color: red; top: 0\" title=\"t\" class=\"ZLHTML_ORG\">x</span>"},
    {"lastPropertyRemoved",
     [](Element& e) {
         // Removing the last property removes the attribute itself, not just its text.
         e.SetAttribute(L"style", L"color: red");
         e.Style().Set(L"color", L"");
         EXPECT_EQ(e.FindAttribute(L"style"), nullptr);
     },
     L"<span>x</span>"},
    {"attributeListSeesTheStyle",
     [](Element& e) {
         // The attribute list shows the current style text after each Set, not a stale copy.
         e.Style().Set(L"color", L"red");
         ASSERT_EQ(e.Attributes().size(), 1u);
         EXPECT_EQ(e.Attributes()[0].value, L"color: red");
         e.Style().Set(L"color", L"blue");
         EXPECT_EQ(e.Attributes()[0].value, L"color: blue");
     },
     L"<span style=\"color: blue\">x</span>"},
    {"refusedValueChangesNothing",
     [](Element& e) {
         // A refused value throws before anything is written, so the markup keeps only "color:
         // red".
         e.Style().Set(L"color", L"red");
         EXPECT_THROW(e.Style().Set(L"top", L"1; color: blue"), HtmlError);
     },
     L"<span style=\"color: red\">x</span>"},
};

class InlineStyleCache : public ::testing::TestWithParam<StyleCase> {};

// Each case starts from a parsed span. It checks that the steps raised ChangeCount, gave the
// expected markup, and that this markup survives a reparse.
TEST_P(InlineStyleCache, EveryReaderSeesTheStyleSetSoFar)
{
    DocumentRef doc = Document::Create();
    doc->Body()->SetInnerHtml(L"<span>x</span>");
    ElementRef span = doc->Body()->All().Item(0);
    const uint64_t before = doc->ChangeCount();
    GetParam().steps(*span);
    EXPECT_GT(doc->ChangeCount(), before);
    EXPECT_EQ(span->OuterHtml(), GetParam().markup);
    DocumentRef again = Document::Create();
    again->LoadHtml(doc->Html());
    EXPECT_EQ(again->Body()->InnerHtml(), GetParam().markup);
}

// The case name becomes the test name, so the names must differ from one another.
INSTANTIATE_TEST_SUITE_P(Steps, InlineStyleCache, ::testing::ValuesIn(kStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
