// Fuzz target of markup set into the tree: fragments parse in any context and their
// markup reads back the same there; replacing an element by markup does no harm; any
// UTF-16 code units, NULs and lone surrogates included, parse to markup that reads back
// the same.
#include "HtmlFuzzCheck.h"

#include <cstdint>

using namespace htmledit;
using fuzzcheck::Check;
using fuzzcheck::Reparsed;

namespace {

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
    DocumentRef doc = Document::Create();
    doc->LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::wstring html = doc->Html();
    const std::wstring_view fragment = std::wstring_view(html).substr(html.size() / 3);
    for (const wchar_t* context :
         {L"div", L"p", L"table", L"tr", L"ul", L"pre", L"span", L"script", L"textarea", L"title"})
        CheckFragment(*doc, context, fragment);

    const std::wstring units = AsCodeUnits(data, size);
    const std::wstring once = Reparsed(units);
    Check(Reparsed(once) == once, "markup of any code units reads back the same");
    CheckFragment(*doc, L"div", units);
    doc->Html();
    return 0;
}
