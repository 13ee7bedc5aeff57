// Fuzz target of the document model: any file bytes load; the markup written for the
// tree reads back as the same tree, through text and through the file bytes; text read
// from the body and set again reads back the same; fragments parse in any context and
// their markup reads back the same there; styles and replacements do no harm.
#include "HtmlDocument.h"
#include "HtmlEncoding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace htmledit;

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

std::wstring Reparsed(std::wstring_view html)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(html);
    return doc->Html();
}

// The bytes as UTF-16 code units, unpaired surrogates and NULs included.
std::wstring AsCodeUnits(const uint8_t* data, size_t size)
{
    std::wstring out;
    out.reserve(size / 2);
    for (size_t i = 0; i + 1 < size; i += 2)
        out.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8));
    return out;
}

void CheckFragment(Document& doc, const wchar_t* context, std::wstring_view markup)
{
    ElementRef e = doc.CreateElement(context);
    doc.Body()->AppendChild(e);
    e->SetInnerHtml(markup);
    const std::wstring inner = e->InnerHtml();
    ElementRef again = doc.CreateElement(context);
    again->SetInnerHtml(inner);
    Check(again->InnerHtml() == inner, "fragment markup reads back the same in its context");
    e->InnerText();
    if (ElementRef first = e->All().Item(0)) {
        try {
            first->SetOuterHtml(markup.substr(0, 64));
            first->InnerHtml();
        } catch (const HtmlError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DocumentRef doc = Document::Create();
    doc->LoadBytes(bytes);
    const std::wstring html = doc->Html();
    Check(Reparsed(html) == html, "markup reads back as the same tree");
    {
        const std::string bytesOut = doc->SaveBytes();
        Check(bytesOut == EncodeUtf8(html, true), "saved bytes are the markup in UTF-8");
        DocumentRef saved = Document::Create();
        saved->LoadBytes(bytesOut);
        Check(saved->Html() == html, "saved bytes load as the same tree");
    }
    const std::wstring units = AsCodeUnits(data, size);
    {
        const std::wstring once = Reparsed(units);
        Check(Reparsed(once) == once, "markup of any code units reads back the same");
    }

    Element* body = doc->Body();
    const std::wstring text = body->InnerText();
    ElementCollection all = doc->All();
    for (size_t i = 0; i < all.Length() && i < 32; ++i) {
        ElementRef e = all.Item(i);
        e->InnerText();
        try {
            InlineStyle style = e->Style();
            style.Properties();
            style.Set(L"color", L"#a52a00");
            style.Set(L"font-size", L"12pt");
            Check(style.Get(L"color") == L"#a52a00", "a style property set reads back");
        } catch (const HtmlError&) {
        }
    }
    {
        const std::wstring styled = doc->Html();
        Check(Reparsed(styled) == styled, "styled markup reads back the same");
    }

    // Text read and set again reads back the same, and so does its markup.
    body->SetInnerText(text);
    Check(body->InnerText() == text, "text set on the body reads back the same");
    {
        const std::wstring withText = doc->Html();
        const std::wstring once = Reparsed(withText);
        Check(Reparsed(once) == once, "markup of set text reads back the same");
    }

    const std::wstring_view fragment = std::wstring_view(html).substr(html.size() / 3);
    for (const wchar_t* context :
         {L"div", L"p", L"table", L"tr", L"ul", L"pre", L"span", L"script", L"textarea", L"title"})
        CheckFragment(*doc, context, fragment);
    CheckFragment(*doc, L"div", units);

    doc->LoadBytes(doc->SaveBytes());
    doc->Html();
    return 0;
}
