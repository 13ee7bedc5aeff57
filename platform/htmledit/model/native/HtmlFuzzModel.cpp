// Fuzz target of the model's operations on any document: styles set read back, and so
// they do after a save; text read from the body and set again reads back the same, and
// so it does after a save, in the body and in elements of other kinds.
#include "HtmlFuzzCheck.h"

#include <cstdint>
#include <utility>
#include <vector>

using namespace htmledit;
using fuzzcheck::Check;
using fuzzcheck::Reparsed;

namespace {

void CheckStyles(Document& doc)
{
    using Properties = std::vector<std::pair<std::wstring, std::wstring>>;
    std::vector<Properties> set;
    ElementCollection all = doc.All();
    for (size_t i = 0; i < all.Length() && i < 32; ++i) {
        InlineStyle style = all.Item(i)->Style();
        style.Properties();
        style.Set(L"color", L"#a52a00");
        style.Set(L"font-size", L"12pt");
        Check(style.Get(L"color") == L"#a52a00", "a style property set reads back");
        set.push_back(style.Properties());
    }
    const std::wstring styled = doc.Html();
    Check(Reparsed(styled) == styled, "styled markup reads back the same");
    DocumentRef saved = fuzzcheck::Reloaded(doc);
    ElementCollection read = saved->All();
    Check(read.Length() == all.Length(), "styled markup reads back the same elements");
    for (size_t i = 0; i < set.size(); ++i)
        Check(read.Item(i)->Style().Properties() == set[i], "the styles set read back after a save");
}

// The document's markup and body text read back the same after a save.
void CheckSaved(Document& doc, const char* what)
{
    const std::wstring html = doc.Html();
    Check(Reparsed(html) == html, what);
    DocumentRef saved = fuzzcheck::Reloaded(doc);
    Check(saved->Html() == html, what);
    Check(saved->Body()->InnerText() == doc.Body()->InnerText(), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DocumentRef doc = Document::Create();
    doc->LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::wstring html = doc->Html();
    const std::wstring text = doc->Body()->InnerText();

    CheckStyles(*doc);

    doc->LoadHtml(html);
    Element* body = doc->Body();
    body->SetInnerText(text);
    Check(body->InnerText() == text, "text set on the body reads back the same");
    CheckSaved(*doc, "text set on the body reads back the same after a save");

    DocumentRef other = Document::Create();
    // A piece of the text, not cut inside a CRLF or a surrogate pair.
    std::wstring part = text.substr(0, 256);
    while (!part.empty() && (part.back() == L'\r' || (part.back() >= 0xD800 && part.back() <= 0xDBFF)))
        part.pop_back();
    for (const wchar_t* tag : {L"div", L"p", L"b", L"pre", L"textarea"}) {
        ElementRef e = other->CreateElement(tag);
        other->Body()->AppendChild(e);
        e->SetInnerText(part);
        Check(e->InnerText() == part, "text set in an element reads back the same");
    }
    CheckSaved(*other, "text set in elements reads back the same after a save");
    return 0;
}
