// Turning a pasted mail text into paragraphs the engine reads as whole sentences:
// cut at blank lines, re-flow each paragraph's lines, strip quotation prefixes.
// None of the routines changes its input.
#pragma once
#include <vector>

#include "CString.h"

// The pieces of `text` between matches of `delimiter`; empty pieces are dropped except
// the last one. A null or empty text or delimiter gives no pieces.
std::vector<CString> SplitText(const wchar_t* text, const wchar_t* delimiter);

// Each line ends in CRLF, with a blank before it where the joined line needs a space:
// after a full stop or comma, unless a number continues on the next line, and between
// two characters of the scripts that write blanks between words (letters, digits and
// their punctuation, quotes and brackets), unless the line ends in a hyphen. That test
// looks past a next line's leading `quotation` characters and blanks (those the
// stripping will remove; null: none).
CString ReflowParagraph(const CString& text, const wchar_t* quotation = nullptr);

// Removes from each line's start the run of `characters` (trimmed) and blanks.
CString StripQuotationPrefixes(const CString& text, const wchar_t* characters);

// The two quotation settings, read once for a whole translation.
struct PreparationSettings {
    bool ignoreQuotation = true;
    CString quotationText = L">";
};
PreparationSettings ReadPreparationSettings();

// ReflowParagraph, then StripQuotationPrefixes as the two quotation settings say.
CString PrepareParagraph(const CString& text, const PreparationSettings& settings);
// The same with the settings read anew for this call.
CString PrepareParagraph(const CString& text);

// CRLF and lone CR become LF; and all CR and LF removed. Both in one pass: replacing
// in place moves the rest of the text for every match.
CString NormalizeLineBreaks(const CString& text);
CString RemoveLineBreaks(const CString& text);
