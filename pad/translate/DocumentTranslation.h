// The translation of the whole editor document, apart from any window: the engine
// tested, the body's text turned into one div per paragraph, the body's HTML sent to
// the engine and the answer put in the body's place. The view's translate commands
// run it and show ShowTranslationFailure when it fails.
#pragma once
#include <windows.h>

#include "CString.h"
#include "HtmlDocument.h"
#include "TranslateEngine.h"

#include <functional>

// Where the engine comes from: the view's parent frame, asked after the busy flag is
// set. false when there is no parent frame.
using CurrentEngineSource = std::function<bool(TranslateEngine& engine)>;

// S_OK when the body holds the engine's answer. `busy` is true while it runs and false
// afterwards, on every way out. Failures before the body is read leave the document
// untouched; a failing translation leaves the paragraph divs, and so does an answer the
// editor has no room to show (E_OUTOFMEMORY).
HRESULT TranslateDocument(htmledit::DocumentRef document, bool& busy,
                          const CurrentEngineSource& currentEngine);

// Text that markup cannot take apart: &, < and > as character references.
CString EscapeHtmlText(const CString& text);
// Each key character of QuoteCharacterMap replaced by its value.
CString MapQuoteCharacters(const CString& html);

// The one message the user gets when a translation fails.
void ShowTranslationFailure();
