// Styling of the translation answer: each "ZLHTML_ORG" span (source sentence) and
// "ZLHTML_TXN" span (translated sentence) gets the source or translation font of the
// settings in its inline style, as do the spans and links inside it.
#pragma once
#include <windows.h>

#include "CString.h"
#include "FontSettings.h"
#include "HtmlDocument.h"

// The five style texts of one font.
struct FontStyleTexts {
    CString family;  // face name as stored
    CString size;    // "12pt"
    CString weight;  // "bold" or "normal"
    CString slant;   // "italic" or "normal"
    CString colour;  // "#rrggbb"
};

FontStyleTexts MakeFontStyleTexts(const FontSettings& font);
// Read from the settings, in the order face name, size, bold, italic, colour.
FontStyleTexts ReadSourceFontStyleTexts();
FontStyleTexts ReadTranslationFontStyleTexts();

// S_OK after a full walk of the document's elements; E_FAIL without a document or when
// the walk cannot go on (what was styled stays).
HRESULT ApplyFontSettings(htmledit::Document* document);
// S_OK when the element is not a span of that class or is styled fully; E_FAIL when
// styling stopped (what was set stays). A span of the same class inside is left to
// its own call, which ApplyFontSettings makes after this one.
HRESULT StyleSourceSpan(htmledit::Element* element, const FontStyleTexts& font);
HRESULT StyleTranslationSpan(htmledit::Element* element, const FontStyleTexts& font);
