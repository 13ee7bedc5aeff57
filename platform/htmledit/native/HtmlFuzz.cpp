// Fuzz target: any bytes load, serialize to markup that parses back to the same tree,
// read as text, and take fragments, text and styles without harm.
#include "HtmlDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace htmledit;

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DocumentRef doc = Document::Create();
    doc->LoadBytes(bytes);
    const std::wstring html = doc->Html();

    DocumentRef again = Document::Create();
    again->LoadHtml(html);
    Check(again->Html() == html);
    again->LoadBytes(doc->SaveBytes());
    Check(again->Html() == html);

    Element* body = doc->Body();
    const std::wstring text = body->InnerText();
    ElementCollection all = doc->All();
    for (size_t i = 0; i < all.Length(); ++i) {
        ElementRef e = all.Item(i);
        e->InnerText();
        try {
            e->Style().Set(L"color", L"#a52a00");
            Check(e->Style().Get(L"color") == L"#a52a00");
        } catch (const HtmlError&) {
        }
    }

    // Text set on an element reads back exactly, line breaks as CRLF.
    body->SetInnerText(text);
    Check(body->InnerText() == text);

    // The same bytes as a fragment in a few contexts.
    std::wstring fragment(html.begin() + static_cast<long>(html.size() / 3), html.end());
    for (const wchar_t* context : {L"div", L"table", L"tr", L"ul", L"script", L"textarea", L"span"}) {
        ElementRef e = doc->CreateElement(context);
        body->AppendChild(e);
        e->SetInnerHtml(fragment);
        e->InnerHtml();
        e->InnerText();
        if (ElementRef first = e->All().Item(0)) {
            try {
                first->SetOuterHtml(fragment.substr(0, 64));
            } catch (const HtmlError&) {
            }
        }
    }
    doc->Html();
    return 0;
}
