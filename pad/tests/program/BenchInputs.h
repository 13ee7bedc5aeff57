// The whole-program benchmark's inputs, made by the benchmark itself, and the RTF that
// the bare control loads for the same content: written the cheap way, as an RTF writer
// that knows its text would write it (font and colour tables once, each styled run a
// group, no per-run \plain).
#pragma once
#include "HtmlDocument.h"

#include <string>

namespace bench {

// `count` short paragraphs, each a <p> of about 60 characters.
std::string ParagraphsHtml(int count);
// A quoted mail of `bytes` of UTF-8 text: paragraphs of hard-wrapped lines, some quoted
// with "> > ", with Japanese words; as plain text (CRLF line ends), and as an HTML file
// (a <p> a paragraph, its lines ended by <br>).
std::wstring MailText(size_t bytes);
std::string MailHtml(size_t bytes);
// `count` sentence spans as the pad styles a translation: source and translation in
// turn, ten pairs to a <div>, the fonts of the settings in each span's style.
std::string SpansHtml(int count);

// The body's text and formats in cheap RTF: blocks and line breaks as paragraphs (an
// empty line after a <p>, as the text rules read it), runs in the fonts, sizes, weights
// and colours their style attributes give, over `face` at `halfPoints`.
std::string CheapRtf(const htmledit::Element* body, const std::wstring& face, int halfPoints);

}  // namespace bench
