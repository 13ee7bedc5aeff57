#include "ResultStyling.h"

#include "SettingsStore.h"
#include "TextCompare.h"

#include <string_view>

namespace {

void SetFont(htmledit::InlineStyle& style, const FontStyleTexts& font)
{
    style.Set(L"font-family", font.family.str());
    style.Set(L"font-size", font.size.str());
    style.Set(L"font-weight", font.weight.str());
    style.Set(L"font-style", font.slant.str());
    style.Set(L"color", font.colour.str());
}

void SetSentenceStyle(htmledit::InlineStyle style, const FontStyleTexts& font)
{
    SetFont(style, font);
    style.Set(L"display", L"inline");
    style.Set(L"visibility", L"visible");
    style.Set(L"position", L"static");
}

void SetLinkStyle(htmledit::InlineStyle style, const FontStyleTexts& font)
{
    SetFont(style, font);
    style.Set(L"text-decoration", L"underline");
}

// Read in place: an answer has tens of thousands of elements, and a copy of each one's
// tag name and class costs an allocation.
bool IsMarkedSpan(const htmledit::Element& element, const wchar_t* className)
{
    if (!EqualsIgnoringCase(element.LocalName(), L"span"))
        return false;
    const std::wstring* found = element.FindAttribute(L"class");
    return found && EqualsIgnoringCase(*found, className);
}

// The node after `node` and everything inside it, without leaving `scope`.
htmledit::Node* NextAfterSubtree(const htmledit::Node* node, const htmledit::Node* scope)
{
    for (; node && node != scope; node = node->Parent()) {
        if (node->NextSibling())
            return node->NextSibling();
    }
    return nullptr;
}

HRESULT StyleMarkedSpan(htmledit::Element* element, const wchar_t* className, const FontStyleTexts& font)
{
    if (!element)
        return E_FAIL;
    try {
        if (!IsMarkedSpan(*element, className))
            return S_OK;
        SetSentenceStyle(element->Style(), font);
        // Everything inside, at any depth, whatever its class. A span of this same class
        // inside is passed over with all it holds: the document walk reaches it later
        // and writes this same font over all of it again, so the result is the same and
        // nested sentences cost linear rather than quadratic time.
        for (htmledit::Node* node = element->FirstChild(); node;) {
            htmledit::Element* inside = node->AsElement();
            if (inside && IsMarkedSpan(*inside, className)) {
                node = NextAfterSubtree(node, element);
                continue;
            }
            if (inside && EqualsIgnoringCase(inside->LocalName(), L"span"))
                SetSentenceStyle(inside->Style(), font);
            else if (inside && EqualsIgnoringCase(inside->LocalName(), L"a"))
                SetLinkStyle(inside->Style(), font);
            node = node->NextInOrder(element);
        }
        return S_OK;
    } catch (...) {
        // A value the style cannot take, or an allocation failure: this span stops here.
        return E_FAIL;
    }
}

CString FormatColour(COLORREF colour)
{
    CString text;
    text.Format(L"#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

}  // namespace

FontStyleTexts MakeFontStyleTexts(const FontSettings& font)
{
    FontStyleTexts texts;
    texts.family = font.faceName;
    texts.size.Format(L"%dpt", font.pointSize);
    texts.weight = font.bold ? L"bold" : L"normal";
    texts.slant = font.italic ? L"italic" : L"normal";
    texts.colour = FormatColour(font.color);
    return texts;
}

FontStyleTexts ReadSourceFontStyleTexts()
{
    return MakeFontStyleTexts(ReadSrcFontSettings());
}

FontStyleTexts ReadTranslationFontStyleTexts()
{
    return MakeFontStyleTexts(ReadDstFontSettings());
}

HRESULT ApplyFontSettings(htmledit::Document* document)
{
    if (!document)
        return E_FAIL;
    try {
        const FontStyleTexts source = ReadSourceFontStyleTexts();
        const FontStyleTexts translation = ReadTranslationFontStyleTexts();
        htmledit::ElementCollection all = document->All();
        // The length is asked again at every step: the collection is live.
        for (size_t i = 0; i < all.Length(); ++i) {
            const htmledit::ElementRef element = all.Item(i);
            if (!element)
                continue;
            StyleSourceSpan(element.get(), source);
            StyleTranslationSpan(element.get(), translation);
        }
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT StyleSourceSpan(htmledit::Element* element, const FontStyleTexts& font)
{
    return StyleMarkedSpan(element, L"ZLHTML_ORG", font);
}

HRESULT StyleTranslationSpan(htmledit::Element* element, const FontStyleTexts& font)
{
    return StyleMarkedSpan(element, L"ZLHTML_TXN", font);
}
