/*
 * Tests ApplyFontSettings, which gives spans of class ZLHTML_ORG or ZLHTML_TXN, matched without
 * regard to case, the source or translation font read from the settings, and gives the spans and
 * links inside them matching inline styles. Each test starts from the empty settings of
 * EmptySettings, stores a few values, parses a body into a fresh document with Load and compares
 * inline styles as property maps. A plain reference walk, driven by pseudo-random nested
 * documents, pins down the outcome for nested marked spans. Two timing tests bound the CPU time on
 * deep and on long documents so that the styling stays linear.
 */
#include "ResultStyling.h"

#include "SettingsFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Properties = std::map<std::wstring, std::wstring>;

// The style expected on a marked span or a span inside one: the five font properties plus display,
// visibility and position fixed.
Properties SentenceProperties(const FontStyleTexts& f)
{
    return {{L"font-family", f.family.str()}, {L"font-size", f.size.str()}, {L"font-weight", f.weight.str()},
            {L"font-style", f.slant.str()},   {L"color", f.colour.str()},   {L"display", L"inline"},
            {L"visibility", L"visible"},      {L"position", L"static"}};
}

// The style expected on a link inside a marked span: the font and an underline, without the three
// fixed layout properties.
Properties LinkProperties(const FontStyleTexts& f)
{
    return {{L"font-family", f.family.str()}, {L"font-size", f.size.str()},
            {L"font-weight", f.weight.str()}, {L"font-style", f.slant.str()},
            {L"color", f.colour.str()},       {L"text-decoration", L"underline"}};
}

// A sorted map, so comparisons ignore the order in which properties were declared.
Properties StyleOf(htmledit::Element* element)
{
    Properties out;
    for (const auto& [name, value] : element->Style().Properties())
        out[name] = value;
    return out;
}

// A linear search over every element; null when no element has the id.
htmledit::Element* ById(htmledit::Document& document, const wchar_t* id)
{
    htmledit::ElementCollection all = document.All();
    for (size_t i = 0; i < all.Length(); ++i)
        if (all.Item(i)->GetAttribute(L"id") == id)
            return all.Item(i).get();
    return nullptr;
}

std::string Utf8Of(const wchar_t* text)
{
    // n counts the terminating null, so the string gets n - 1 characters; a failed conversion
    // gives an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

class StylingTest : public EmptySettings {
protected:
    htmledit::DocumentRef Load(const std::wstring& bodyHtml)
    {
        htmledit::DocumentRef document = htmledit::Document::Create();
        document->Body()->SetInnerHtml(bodyHtml);
        return document;
    }
};

TEST_F(StylingTest, StyleTextsFromTheSettings)
{
    // Defaults: the face depends on the system version, 12pt, normal weight and slant, black for
    // the source and a fixed colour for the translation.
    const CString face = IsWindowsNt6OrLater() ? L"メイリオ" : L"ＭＳ Ｐゴシック";
    FontStyleTexts source = ReadSourceFontStyleTexts(), translation = ReadTranslationFontStyleTexts();
    for (const auto& [font, colour] : {std::pair{&source, L"#000000"}, std::pair{&translation, L"#a52a00"}}) {
        EXPECT_EQ(font->family, face);
        EXPECT_EQ(font->size, L"12pt");
        EXPECT_EQ(font->weight, L"normal");
        EXPECT_EQ(font->slant, L"normal");
        EXPECT_EQ(font->colour, colour);
    }

    StoreText(L"SrcFontName", L"Times New Roman");
    StoreDword(L"SrcFontSize", 9);
    StoreDword(L"IsSrcFontBold", 1);
    // The low byte is red: 0x123456 gives red 56, green 34, blue 12, so "#563412"; likewise
    // 0x0000FF gives "#ff0000".
    StoreDword(L"SrcFontColor", 0xFF123456);  // the top byte is not used
    StoreText(L"DstFontName", L"ＭＳ 明朝");
    // A negative size is written as it is, as "-5pt".
    StoreDword(L"DstFontSize", static_cast<DWORD>(-5));
    StoreDword(L"IsDstFontItalic", 1);
    StoreDword(L"DstFontColor", 0x0000FF);
    source = ReadSourceFontStyleTexts();
    translation = ReadTranslationFontStyleTexts();
    EXPECT_EQ(source.family, L"Times New Roman");
    EXPECT_EQ(source.size, L"9pt");
    EXPECT_EQ(source.weight, L"bold");
    EXPECT_EQ(source.slant, L"normal");
    EXPECT_EQ(source.colour, L"#563412");
    EXPECT_EQ(translation.family, L"ＭＳ 明朝");
    EXPECT_EQ(translation.size, L"-5pt");
    EXPECT_EQ(translation.weight, L"normal");
    EXPECT_EQ(translation.slant, L"italic");
    EXPECT_EQ(translation.colour, L"#ff0000");
}

TEST_F(StylingTest, MarkedSpansAndWhatIsInsideThemGetTheirFont)
{
    StoreText(L"SrcFontName", L"Arial");
    StoreDword(L"IsSrcFontBold", 1);
    StoreText(L"DstFontName", L"Courier");
    StoreDword(L"DstFontSize", 10);
    const FontStyleTexts src = ReadSourceFontStyleTexts(), dst = ReadTranslationFontStyleTexts();
    // Inside org, the link and the deeper link get the link style and the plain inner span the
    // sentence style; nested and the lowercase-classed txn get the translation font; b, the
    // two-class span, the div and any link outside a marked span stay without style.
    htmledit::DocumentRef document = Load(
        L"<p><span id=org class=ZLHTML_ORG>a<a id=link href=x>l</a><b id=b><span id=deep class=q>d</span>"
        L"<i><a id=deeplink href=y>m</a></i></b><span id=nested class=ZLHTML_TXN>t</span></span>"
        L"<span id=txn class=zlhtml_txn>x</span>"
        L"<span id=styled class=ZLHTML_ORG style=\"margin: 1px; color: red; position: absolute\">s</span>"
        L"<span id=two class=\"ZLHTML_ORG other\">n</span><div id=div class=ZLHTML_ORG>v</div>"
        L"<span id=plain>p<a id=outlink href=z>o</a></span><a id=toplink class=ZLHTML_TXN href=w>w</a></p>");
    ASSERT_EQ(ApplyFontSettings(document.get()), S_OK);

    EXPECT_EQ(StyleOf(ById(*document, L"org")), SentenceProperties(src));
    EXPECT_EQ(StyleOf(ById(*document, L"link")), LinkProperties(src));
    EXPECT_EQ(StyleOf(ById(*document, L"deeplink")), LinkProperties(src));
    EXPECT_EQ(StyleOf(ById(*document, L"deep")), SentenceProperties(src));
    // A translation span inside a source span ends with its own font.
    EXPECT_EQ(StyleOf(ById(*document, L"nested")), SentenceProperties(dst));
    EXPECT_EQ(StyleOf(ById(*document, L"txn")), SentenceProperties(dst));
    Properties styled = SentenceProperties(src);
    styled[L"margin"] = L"1px";
    // An existing style keeps its other properties, such as margin, while colour and position are
    // overwritten.
    EXPECT_EQ(StyleOf(ById(*document, L"styled")), styled);
    for (const wchar_t* untouched : {L"b", L"two", L"div", L"plain", L"outlink", L"toplink"}) {
        SCOPED_TRACE(Utf8Of(untouched));
        EXPECT_EQ(ById(*document, untouched)->FindAttribute(L"style"), nullptr);
    }
}

TEST_F(StylingTest, StylingTwiceIsStylingOnceAndPlainDocumentsStayAsTheyAre)
{
    const std::wstring html = L"<span class=ZLHTML_ORG>a<span>b</span></span><span class=ZLHTML_TXN>c</span>";
    htmledit::DocumentRef once = Load(html), twice = Load(html);
    ASSERT_EQ(ApplyFontSettings(once.get()), S_OK);
    ASSERT_EQ(ApplyFontSettings(twice.get()), S_OK);
    ASSERT_EQ(ApplyFontSettings(twice.get()), S_OK);
    // A second run over the same document changes nothing more.
    EXPECT_EQ(twice->Html(), once->Html());

    const std::wstring plain = L"<div><span class=x>a</span><a href=b>c</a></div>";
    htmledit::DocumentRef document = Load(plain);
    const std::wstring before = document->Html();
    EXPECT_EQ(ApplyFontSettings(document.get()), S_OK);
    EXPECT_EQ(document->Html(), before);
    // A null document is refused with E_FAIL.
    EXPECT_EQ(ApplyFontSettings(nullptr), E_FAIL);
}

TEST_F(StylingTest, AFontTheStyleRefusesStopsOnlyThatSpan)
{
    // A face name that would end its declaration early is not written.
    StoreText(L"SrcFontName", L"Arial; position: fixed");
    htmledit::DocumentRef document = Load(
        L"<span id=org class=ZLHTML_ORG>a<span id=in>b</span></span><span id=txn class=ZLHTML_TXN>c</span>");
    EXPECT_EQ(ApplyFontSettings(document.get()), S_OK);
    EXPECT_EQ(ById(*document, L"org")->FindAttribute(L"style"), nullptr);
    EXPECT_EQ(ById(*document, L"in")->FindAttribute(L"style"), nullptr);
    EXPECT_EQ(StyleOf(ById(*document, L"txn")), SentenceProperties(ReadTranslationFontStyleTexts()));
    EXPECT_EQ(StyleSourceSpan(ById(*document, L"org"), ReadSourceFontStyleTexts()), E_FAIL);
    // With the same source texts, StyleSourceSpan fails on org but succeeds on the translation
    // span.
    EXPECT_EQ(StyleSourceSpan(ById(*document, L"txn"), ReadSourceFontStyleTexts()), S_OK);
}

// The walk as plainly written: every marked span styles everything inside it, nested
// marked spans included, and later ones write over earlier ones.
void StyleEverythingInside(htmledit::Document& document, const FontStyleTexts& src, const FontStyleTexts& dst)
{
    const auto font = [](htmledit::InlineStyle& style, const FontStyleTexts& f) {
        style.Set(L"font-family", f.family.str());
        style.Set(L"font-size", f.size.str());
        style.Set(L"font-weight", f.weight.str());
        style.Set(L"font-style", f.slant.str());
        style.Set(L"color", f.colour.str());
    };
    const auto sentence = [&font](htmledit::Element& e, const FontStyleTexts& f) {
        htmledit::InlineStyle style = e.Style();
        font(style, f);
        style.Set(L"display", L"inline");
        style.Set(L"visibility", L"visible");
        style.Set(L"position", L"static");
    };
    htmledit::ElementCollection all = document.All();
    for (size_t i = 0; i < all.Length(); ++i) {
        const htmledit::ElementRef element = all.Item(i);
        // Only spans whose whole class equals a marker, ordinal and case-insensitive, start a
        // sentence.
        for (const auto& [cls, texts] : {std::pair{L"ZLHTML_ORG", &src}, std::pair{L"ZLHTML_TXN", &dst}}) {
            if (element->LocalName() != L"span" ||
                CompareStringOrdinal(element->ClassName().c_str(), -1, cls, -1, TRUE) != CSTR_EQUAL)
                continue;
            sentence(*element, *texts);
            // Every descendant, marked spans included, is restyled with this span's font; a nested
            // marked span comes later in the walk and writes its own font last.
            htmledit::ElementCollection inside = element->All();
            for (size_t j = 0; j < inside.Length(); ++j) {
                const htmledit::ElementRef item = inside.Item(j);
                if (item->LocalName() == L"span") {
                    sentence(*item, *texts);
                } else if (item->LocalName() == L"a") {
                    htmledit::InlineStyle style = item->Style();
                    font(style, *texts);
                    style.Set(L"text-decoration", L"underline");
                }
            }
        }
    }
}

// Random trees of marked spans, plain spans, links and other elements, nested up to
// six deep, some with a style of their own.
std::wstring RandomNesting(unsigned& seed, int depth)
{
    const auto next = [&seed](unsigned n) {
        // A linear congruential step, so seed 7 yields the same 300 documents on every run; (seed
        // >> 16) % n gives 0 to n - 1.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    static const wchar_t* const opens[] = {L"<span class=ZLHTML_ORG>",
                                           L"<span class=ZLHTML_TXN>",
                                           L"<span class=zlhtml_org>",
                                           L"<span>",
                                           L"<a href=x>",
                                           L"<b>",
                                           L"<span class=ZLHTML_TXN style=\"color: red; margin: 0\">"};
    static const wchar_t* const closes[] = {L"</span>", L"</span>", L"</span>", L"</span>",
                                            L"</a>",    L"</b>",    L"</span>"};
    std::wstring html;
    // Up to three children per level and none at depth six, which bounds the tree.
    const unsigned children = depth >= 6 ? 0 : next(4);
    for (unsigned i = 0; i < children; ++i) {
        const unsigned kind = next(7);
        // Each child begins with a "t" text before its nested content.
        html += opens[kind] + std::wstring(L"t") + RandomNesting(seed, depth + 1) + closes[kind];
    }
    return html;
}

TEST_F(StylingTest, NestedSentencesEndAsIfEveryMarkedSpanStyledAllInsideIt)
{
    StoreText(L"SrcFontName", L"Arial");
    StoreDword(L"IsDstFontItalic", 1);
    const FontStyleTexts src = ReadSourceFontStyleTexts(), dst = ReadTranslationFontStyleTexts();
    unsigned seed = 7;
    for (int round = 0; round < 300; ++round) {
        const std::wstring html =
            L"<span class=ZLHTML_ORG>" + RandomNesting(seed, 0) + L"</span>" + RandomNesting(seed, 0);
        htmledit::DocumentRef styled = Load(html), expected = Load(html);
        ASSERT_EQ(ApplyFontSettings(styled.get()), S_OK);
        StyleEverythingInside(*expected, src, dst);
        ASSERT_EQ(styled->Html(), expected->Html()) << round;
    }
}

TEST_F(StylingTest, DeeplyNestedSentencesTakeLinearTime)
{
    std::wstring html;
    // Twenty thousand spans, each inside the one before: i % 3 == 0 gives a translation span, any
    // other i a source span.
    for (int i = 0; i < 20000; ++i)
        html += i % 3 ? L"<span class=ZLHTML_ORG>s" : L"<span class=ZLHTML_TXN>t";
    htmledit::DocumentRef document = Load(html);
    const double start = testing_support::ThreadCpuSeconds();
    EXPECT_EQ(ApplyFontSettings(document.get()), S_OK);
    // A bound on this thread's CPU time, not on wall time.
    EXPECT_LT(testing_support::ThreadCpuSeconds() - start, 20.0);
    htmledit::ElementCollection all = document->All();
    const FontStyleTexts dst = ReadTranslationFontStyleTexts();
    // All lists the elements in document order, so the last is the deepest, i = 19999 with 19999 %
    // 3 = 1, a source span; the one before is i = 19998, a translation span.
    EXPECT_EQ(StyleOf(all.Item(all.Length() - 1).get()), SentenceProperties(ReadSourceFontStyleTexts()));
    EXPECT_EQ(StyleOf(all.Item(all.Length() - 2).get()), SentenceProperties(dst));
}

double StylingSeconds(int spans)
{
    std::wstring html;
    for (int i = 0; i < spans; ++i)
        html +=
            i % 2 ? L"<span class=ZLHTML_TXN>t<a href=x>l</a></span>" : L"<span class=ZLHTML_ORG>o</span>";
    // All five documents are parsed before timing, so parsing is not measured and no document is
    // styled twice.
    std::vector<htmledit::DocumentRef> documents;
    for (int run = 0; run < 5; ++run) {
        documents.push_back(htmledit::Document::Create());
        documents.back()->Body()->SetInnerHtml(html);
    }
    size_t next = 0;
    return testing_support::MedianCpuSeconds(
        5, [&] { EXPECT_EQ(ApplyFontSettings(documents[next++].get()), S_OK); });
}

TEST_F(StylingTest, StylingTimeGrowsLinearlyWithTheSpans)
{
    const double small = StylingSeconds(10000);
    const double large = StylingSeconds(40000);
    // Four times the spans; a walk that reread the tree at every step would take sixteen.
    // CPU time, the median of five runs, with the clock's tick of slack.
    EXPECT_LT(large, 8 * small + 0.2) << small << " s for 10000 spans, " << large << " s for 40000";
    EXPECT_LT(small, 10.0);
}

}  // namespace
