// Input of any shape: deep, hostile or broken markup parses in linear time and never breaks the tree.
#include "HtmlDocument.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace htmledit;

namespace {

// CPU time of this thread: a loaded machine stretches the wall clock, not this.
double Seconds(const std::function<void()>& work)
{
    // The clock comes from testing_support, and only the difference between the two readings is
    // used.
    const double start = testing_support::ThreadCpuSeconds();
    work();
    return testing_support::ThreadCpuSeconds() - start;
}

// Runs the work three times and takes the median CPU time, so a single slow run does not decide a
// bound.
double MedianOfThree(const std::function<void()>& work)
{
    return testing_support::MedianCpuSeconds(3, work);
}

// Reserves the full size once; n of zero gives an empty string.
std::wstring Repeat(const std::wstring& s, size_t n)
{
    std::wstring out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// Reparsing what Html() wrote must give the same Html() again, that is, the serialization is a
// fixed point.
void ExpectStableTree(Document& doc)
{
    const std::wstring html = doc.Html();
    DocumentRef again = Document::Create();
    again->LoadHtml(html);
    EXPECT_EQ(again->Html(), html);
}

struct DeepCase {
    const char* name;
    const wchar_t* open;
    const wchar_t* close;
};

class DeepNesting : public ::testing::TestWithParam<DeepCase> {};

// Builds kDepth opening tags, an "x", then kDepth closing tags. The document is destroyed when doc
// leaves the lambda, so freeing the tree counts toward the 60 CPU seconds along with parsing,
// serializing and reading.
TEST_P(DeepNesting, HundredThousandLevelsParseSerializeReadAndFree)
{
    constexpr size_t kDepth = 100000;
    const std::wstring html = Repeat(GetParam().open, kDepth) + L"x" + Repeat(GetParam().close, kDepth);
    const double took = Seconds([&] {
        DocumentRef doc = Document::Create();
        doc->LoadHtml(html);
        // Each level adds at least one element, and html, head and body add three more.
        EXPECT_GE(doc->All().Length(), kDepth);
        // A loose bound: the serialization keeps most of the nesting, and implied tags are written
        // out as well.
        EXPECT_GT(doc->Html().size(), html.size() / 2);
        EXPECT_EQ(doc->Body()->InnerText().find(L'x') != std::wstring::npos, true);
        // For these shapes the last element in document order is the innermost one.
        ElementRef deepest = doc->All().Item(doc->All().Length() - 1);
        // Parses a fragment at the bottom of the tree, one level below all the others.
        deepest->SetInnerHtml(GetParam().open);  // one more level, below all the others
        ExpectStableTree(*doc);
    });
    EXPECT_LT(took, 60.0);
}

// The "unclosed" case has no closing tags at all, so every level is still open when the input
// ends.
const DeepCase kDeepCases[] = {
    {"div", L"<div>", L"</div>"},
    {"span", L"<span>", L"</span>"},
    {"bold", L"<b>", L"</b>"},
    {"list", L"<ul><li>", L"</li></ul>"},
    {"table", L"<table><tr><td>", L"</td></tr></table>"},
    {"unclosed", L"<div><i>", L""},
};

// Names each instance after its case, so a failure reports "div" or "table" rather than an index.
INSTANTIATE_TEST_SUITE_P(Markup, DeepNesting, ::testing::ValuesIn(kDeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// About 1 MiB of each shape; linear work takes a fraction of a second, quadratic work
// minutes, so the bounds stay generous for a loaded machine.
struct HostileCase {
    const char* name;
    std::wstring markup;
};

class HostileMarkup : public ::testing::TestWithParam<HostileCase> {};

// Parsing and the later read and round trip are timed separately, each against its own bound.
TEST_P(HostileMarkup, ParsesInLinearTime)
{
    const std::wstring& html = GetParam().markup;
    // Guards that each case is large enough for quadratic work to show in the timing.
    ASSERT_GT(html.size(), 500000u);
    DocumentRef doc = Document::Create();
    const double took = Seconds([&] { doc->LoadHtml(html); });
    EXPECT_LT(took, 10.0);
    const double rest = Seconds([&] {
        doc->Body()->InnerText();
        ExpectStableTree(*doc);
    });
    EXPECT_LT(rest, 20.0);
}

// 100000 distinct attributes, then a repeat of a5 with another value, which has to be dropped.
std::wstring ManyAttributes()
{
    std::wstring s = L"<div";
    for (int i = 0; i < 100000; ++i)
        s += L" a" + std::to_wstring(i) + L"=1";
    return s + L" a5=dup>x</div>";
}

// 100000 nested b tags, an i tag with 50000 attributes that have no values, then an end tag for
// each b.
std::wstring BigClonedAttributes()
{
    std::wstring s = Repeat(L"<b>", 100000) + L"<i";
    for (int i = 0; i < 50000; ++i)
        s += L" c" + std::to_wstring(i);
    return s + L">" + Repeat(L"</b>", 100000);
}

const HostileCase kHostileCases[] = {
    {"misnested", Repeat(L"<b><i>x</b></i>", 70000)},
    {"unclosedFormatting", Repeat(L"<b><i><u><s>", 70000) + Repeat(L"</p>", 10000)},
    {"reopenedAgain",
     Repeat(L"<b>", 50000) + Repeat(L"<i><u><s><em><tt><big><code><font>", 6000) + Repeat(L"</b>", 50000)},
    {"strayEndTags", Repeat(L"<span>", 50000) + Repeat(L"</x></div></td></li>", 30000)},
    {"paragraphs", Repeat(L"<div><p>", 50000) + Repeat(L"<li><dd><p><h1>", 30000)},
    {"tables", Repeat(L"<table><td>", 50000) + Repeat(L"<tr><td><tbody>", 30000)},
    {"anchors", Repeat(L"<a href=x><div>", 70000)},
    {"manyAttributes", ManyAttributes()},
    {"bigClonedAttributes", BigClonedAttributes()},
    {"hugeAttribute", L"<div title=\"" + std::wstring(1 << 20, L'&') + L"\">x</div>"},
    {"references", Repeat(L"&#x1F600;&amp&nbsp;&#99999999999999;&bogus;", 30000)},
    {"comments", Repeat(L"<!--a--><!-><!x", 70000)},
    {"raw", L"<script>" + Repeat(L"</scrip</scri ", 70000)},
    {"brackets", Repeat(L"<<</<!<?>", 120000)},
};

INSTANTIATE_TEST_SUITE_P(Markup, HostileMarkup, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The repeated a5 is dropped: the count stays 100000 and the value is the first "1".
TEST(HostileMarkup, RepeatedAttributeKeepsTheFirst)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(ManyAttributes());
    Element* div = doc->Body()->All().Item(0).get();
    EXPECT_EQ(div->Attributes().size(), 100000u);
    EXPECT_EQ(div->GetAttribute(L"a5"), L"1");
}

// Broken input never fails and always gives a tree that reads back the same.
struct BrokenCase {
    std::wstring input;
    std::wstring body;
};

class BrokenInput : public ::testing::TestWithParam<BrokenCase> {};

// The input is checked twice, as a whole document and as a fragment set into a div that is
// appended to the body; both must reach a fixed point.
TEST_P(BrokenInput, GivesAStableTree)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(GetParam().input);
    EXPECT_EQ(doc->Body()->InnerHtml(), GetParam().body);
    ExpectStableTree(*doc);
    ElementRef div = doc->CreateElement(L"div");
    div->SetInnerHtml(GetParam().input);
    doc->Body()->AppendChild(div);
    ExpectStableTree(*doc);
}

// A tag cut off by the end of input is dropped, while a lone < or & stays as escaped text. "&#x41"
// decodes without its semicolon. NUL becomes U+FFFD in text, tag names and attributes, and lone
// surrogates pass through unchanged. Raw-text elements still open at the end are closed, and a
// title before any text goes to the head. The NUL case is given an explicit length of 13 so the
// string keeps its embedded NULs.
const BrokenCase kBrokenCases[] = {
    {L"a<div cla", L"a"},
    {L"a<a href=\"x", L"a"},
    {L"a</div", L"a"},
    {L"a<", L"a&lt;"},
    {L"a</", L"a&lt;/"},
    {L"a&", L"a&amp;"},
    {L"a&#", L"a&amp;#"},
    {L"a&#x", L"a&amp;#x"},
    {L"a&#x41", L"aA"},
    {L"< p>1 <3 a<b", L"&lt; p&gt;1 &lt;3 a"},
    {std::wstring(L"a\0b<d\0v x\0=\0>", 13), L"a\xFFFD"
                                             L"b<d\xFFFDv x\xFFFD=\"\xFFFD\"></d\xFFFDv>"},
    {L"\xD800x\xDC00\xDFFF\xD800", L"\xD800x\xDC00\xDFFF\xD800"},
    {L"t<script>never ends", L"t<script>never ends</script>"},
    {L"t<title>x", L"t<title>x</title>"},
    {L"<title>x", L""},
    {L"<textarea>&lt;", L"<textarea>&lt;</textarea>"},
};

INSTANTIATE_TEST_SUITE_P(Markup, BrokenInput, ::testing::ValuesIn(kBrokenCases));

// 200 rounds with lengths 1, 8, 15 and so on up to 1394 bytes; the fixed seed makes every run see
// the same bytes.
TEST(BrokenInput, RandomBytesLoadAndSaveWithoutHarm)
{
    uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const size_t n = 1 + round * 7;
        for (size_t i = 0; i < n; ++i) {
            // A linear congruential step; the index below takes the higher bits through >> 16.
            seed = seed * 1103515245u + 12345u;
            // sizeof - 1 leaves out only the literal's terminating NUL, so the explicit NUL at the
            // end of the pool is still drawn.
            const char pool[] = "<>/!-=&#;\"' abpdivtrscript\x80\xC3\xE3\xFF\xFE\xEF\xBB\xBF\0";
            bytes.push_back(pool[(seed >> 16) % (sizeof(pool) - 1)]);
        }
        DocumentRef doc = Document::Create();
        doc->LoadBytes(bytes);
        DocumentRef again = Document::Create();
        again->LoadBytes(doc->SaveBytes());
        // The round number is printed on failure, so the failing input can be rebuilt from the
        // seed.
        ASSERT_EQ(again->Html(), doc->Html()) << round;
        doc->Body()->InnerText();
    }
}

// A walk that asks for the length before every step costs O(n) in all.
TEST(CollectionWalk, LengthReadAtEveryStepStaysLinear)
{
    // Length() is called before every Item(), and each element gets one style change; the count
    // includes html, head and body, hence spans + 3.
    auto walk = [](size_t spans) {
        DocumentRef doc = Document::Create();
        doc->Body()->SetInnerHtml(Repeat(L"<span class=ZLHTML_ORG>s</span>", spans));
        return Seconds([&] {
            ElementCollection all = doc->All();
            size_t seen = 0;
            for (size_t i = 0; i < all.Length(); ++i) {
                ElementRef e = all.Item(i);
                e->Style().Set(L"color", L"#000000");
                ++seen;
            }
            EXPECT_EQ(seen, spans + 3);
        });
    };
    // CPU time, the median of five runs each.
    auto median = [&](size_t spans) {
        // Takes the median of five sorted runs, index 2.
        std::vector<double> runs;
        for (int i = 0; i < 5; ++i)
            runs.push_back(walk(spans));
        std::sort(runs.begin(), runs.end());
        return runs[2];
    };
    // 160000 spans against 40000: four times the elements.
    const double small = median(40000);
    const double large = median(160000);
    EXPECT_LT(small, 10.0);
    // Four times the elements: linear gives about 4x, quadratic 16x; the slack is a few
    // ticks of the thread clock.
    EXPECT_LT(large, 10 * small + 0.05) << small << " s for 40000 spans, " << large << " s for 160000";
}

// Attributes that html, head and body gather from their tags, and a large tag's
// attributes followed by many small tags, cost linear time: four times the input
// takes about four times as long, where quadratic work takes sixteen.
struct GrowthCase {
    const char* name;
    std::function<std::wstring(size_t)> make;
    std::function<void(Document&, size_t)> check;
};

// Names run from a<from> to a<from + n - 1>, each set to 1; Attributes(3, 2) gives " a2=1 a3=1
// a4=1".
std::wstring Attributes(size_t n, size_t from = 0)
{
    std::wstring s;
    for (size_t i = from; i < from + n; ++i)
        s += L" a" + std::to_wstring(i) + L"=1";
    return s;
}

// Checks the count and the first and last names, so lost or duplicated attributes both show.
void ExpectAttributes(const Element* e, size_t n)
{
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Attributes().size(), n);
    EXPECT_EQ(e->GetAttribute(L"a0"), L"1");
    EXPECT_EQ(e->GetAttribute(L"a" + std::to_wstring(n - 1)), L"1");
}

// In "body", the trailing a0=2 repeats a0 and is dropped. Each later body tag in
// "bodyTagsOfOneAttributeEach" adds one new name, and its a0=2 is ignored. In "bodyTwice" the
// second tag overlaps the first by half, adding a(n) to a(n + n/2 - 1), so n + n/2 in all. In
// "divThenManyTags", n nested b tags inside the div give n + 1 elements.
const GrowthCase kGrowthCases[] = {
    {"body", [](size_t n) { return L"<body" + Attributes(n) + L" a0=2>x"; },
     [](Document& d, size_t n) { ExpectAttributes(d.Body(), n); }},
    {"html", [](size_t n) { return L"<html" + Attributes(n) + L">x"; },
     [](Document& d, size_t n) { ExpectAttributes(d.Root(), n); }},
    {"head", [](size_t n) { return L"<head" + Attributes(n) + L"><title>t</title>"; },
     [](Document& d, size_t n) { ExpectAttributes(d.Head(), n); }},
    {"bodyTagsOfOneAttributeEach",
     [](size_t n) {
         std::wstring s = L"x";
         for (size_t i = 0; i < n; ++i)
             s += L"<body a" + std::to_wstring(i) + L"=1 a0=2>";
         return s;
     },
     [](Document& d, size_t n) { ExpectAttributes(d.Body(), n); }},
    {"bodyTwice",
     [](size_t n) { return L"<body" + Attributes(n) + L">x<body" + Attributes(n, n / 2) + L">"; },
     [](Document& d, size_t n) { ExpectAttributes(d.Body(), n + n / 2); }},
    {"divThenManyTags", [](size_t n) { return L"<div" + Attributes(n) + L">" + Repeat(L"<b>", n); },
     [](Document& d, size_t n) { EXPECT_EQ(d.Body()->All().Length(), n + 1); }},
};

class LinearGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(LinearGrowth, FourTimesTheInputCostsAboutFourTimes)
{
    // Each measured run parses and then reparses the serialization; the check runs on doc after
    // the timing, outside the measured part.
    auto cost = [&](size_t n) {
        const std::wstring html = GetParam().make(n);
        DocumentRef doc = Document::Create();
        const double t = MedianOfThree([&] {
            doc->LoadHtml(html);
            DocumentRef again = Document::Create();
            again->LoadHtml(doc->Html());
        });
        GetParam().check(*doc, n);
        return t;
    };
    const double small = cost(16000);
    const double large = cost(64000);
    // 64000 against 16000: linear work gives about 4x, so 8x plus a quarter second leaves slack.
    EXPECT_LT(large, 8 * small + 0.25) << "16k: " << small << " s, 64k: " << large << " s";
}

INSTANTIATE_TEST_SUITE_P(Markup, LinearGrowth, ::testing::ValuesIn(kGrowthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting the properties of a style one by one parses its text once: an element with
// four times the declarations costs about four times as much to restyle.
TEST(InlineStyleGrowth, SettingEveryPropertyOfALongStyleIsLinear)
{
    // Builds n declarations "p0: v; p1: v; ..." and then sets each one to w through a single
    // InlineStyle; OuterHtml makes the style text get written.
    auto cost = [](size_t n) {
        std::wstring text;
        for (size_t i = 0; i < n; ++i)
            text += L"p" + std::to_wstring(i) + L": v; ";
        DocumentRef doc = Document::Create();
        ElementRef span = doc->CreateElement(L"span");
        doc->Body()->AppendChild(span);
        const double t = MedianOfThree([&] {
            // Setting the attribute again at the start of every timed run means each run starts
            // from the v values.
            span->SetAttribute(L"style", text);
            InlineStyle style = span->Style();
            for (size_t i = 0; i < n; ++i)
                style.Set(L"p" + std::to_wstring(i), L"w");
            span->OuterHtml();
        });
        EXPECT_EQ(span->Style().Get(L"p" + std::to_wstring(n - 1)), L"w");
        // The count stays n: setting an existing property replaces its value rather than adding a
        // declaration.
        EXPECT_EQ(span->Style().Properties().size(), n);
        return t;
    };
    const double small = cost(2000);
    const double large = cost(8000);
    EXPECT_LT(large, 8 * small + 0.25) << "2k: " << small << " s, 8k: " << large << " s";
}

}  // namespace
