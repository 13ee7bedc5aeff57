#include "DocumentTranslation.h"

#include "AfxMessageBox.h"
#include "AutoValue.h"
#include "KorvelClientModule.h"
#include "QuoteCharacterMap.h"
#include "SurfaceMemory.h"
#include "TextCompare.h"
#include "TextPreparation.h"

#include <new>

namespace {

constexpr wchar_t kQuoteMappedGroup[] = L"英語";

// Steps after the engine is known; exceptions pass to the caller.
HRESULT TranslateWithEngine(htmledit::Document* document, const TranslateEngine& engine)
{
    const std::wstring moduleName = GetEngineModuleName(engine.GetKey());
    if (moduleName.empty())
        return E_FAIL;
    KorvelClientModule module(moduleName.c_str());
    const std::wstring engineId = GetEngineId(engine.GetKey());
    if (engineId.empty())
        return E_FAIL;
    if (!module.IsEngineAvailable(engineId.c_str()))
        return E_FAIL;
    // The document is untouched up to here.

    if (!document)
        return E_POINTER;
    const htmledit::ElementRef body = document->Body();
    if (!body)
        return E_FAIL;
    const CString text = NormalizeLineBreaks(CString(body->OuterText()));
    body->SetInnerText(L"");

    // Once per translation rather than per paragraph: a changed setting still takes
    // effect with the next one.
    const PreparationSettings settings = ReadPreparationSettings();
    std::wstring divs;
    divs.reserve(text.str().size() + text.str().size() / 8);
    for (const CString& paragraph : SplitText(text, L"\n\n")) {
        if (paragraph.IsEmpty())
            continue;
        const CString prepared = PrepareParagraph(paragraph, settings);
        if (prepared.IsEmpty())
            continue;
        // A paragraph of quotation characters only keeps its place, as an empty div.
        divs += L"<div>";
        divs += EscapeHtmlText(RemoveLineBreaks(prepared)).str();
        divs += L"</div>";
    }
    // The divs are read in one go: each element made through the document would first
    // ask the editing surface whether the user changed its text, and a control holding a
    // long text takes a tenth of a millisecond and more to answer (a 4 MiB mail's 15,000
    // paragraphs: three seconds).
    body->SetInnerHtml(divs);

    CString html(body->OuterHtml());
    if (EqualsIgnoringCase(GetEngineGroupName(engine.GetDisplayText()), kQuoteMappedGroup))
        html = MapQuoteCharacters(html);

    // An answer the editor has no room to show is not taken: the editor's control would
    // end the process. The body keeps the paragraphs then, as after any failure.
    const size_t shownBefore = htmledit::ShownLengthBound(body.get());
    const std::wstring prepared = body->InnerHtml();
    std::wstring result;
    const HRESULT hr = module.TranslateText(engineId.c_str(), html.str(), result, 1, L"");
    if (FAILED(hr))
        return hr;
    try {
        body->SetInnerHtml(result);
        std::wstring().swap(result);
        if (htmledit::ControlCanHold(htmledit::ShownLengthBound(body.get()), shownBefore))
            return S_OK;
    } catch (const std::bad_alloc&) {
    }
    body->SetInnerHtml(prepared);
    return E_OUTOFMEMORY;
}

}  // namespace

HRESULT TranslateDocument(htmledit::DocumentRef document, bool& busy,
                          const CurrentEngineSource& currentEngine)
{
    busy = true;
    AutoValue<bool> resetBusy(&busy, false);
    try {
        TranslateEngine engine;
        if (!currentEngine || !currentEngine(engine))
            return E_FAIL;
        const HRESULT hr = TranslateWithEngine(document.get(), engine);
        return hr == E_POINTER ? E_FAIL : hr;
    } catch (...) {
        // A failing document call or an allocation failure.
        return E_FAIL;
    }
}

CString EscapeHtmlText(const CString& text)
{
    std::wstring out;
    out.reserve(text.str().size());
    for (const wchar_t c : text.str()) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        default:
            out += c;
            break;
        }
    }
    return CString(std::move(out));
}

CString MapQuoteCharacters(const CString& html)
{
    // One pass over the text: no value of the map is a key, so this is the same as
    // replacing key by key.
    const QuoteCharacterMap map;
    std::wstring out = html.str();
    for (wchar_t& c : out) {
        const auto entry = map.find(c);
        if (entry != map.end())
            c = entry->second;
    }
    return CString(std::move(out));
}

void ShowTranslationFailure()
{
    AfxMessageBox(L"翻訳に失敗しました。", MB_OK | MB_ICONEXCLAMATION, 0);
}
