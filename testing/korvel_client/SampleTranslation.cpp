/*
 * Splits the text between HTML tags into sentences and writes each one twice, first as a
 * ZLHTML_ORG span and then, after a marker, as a ZLHTML_TXN span, copying the tags unchanged.
 * SampleTranslation walks the wide input once. It hands the pending sentence to EmitSentence
 * whenever a tag starts or a sentence-ending mark is read, and converts the whole result to UTF-8
 * at the end.
 */
#include "SampleTranslation.h"

#include "Script.h"

namespace {

bool EndsSentence(wchar_t c)
{
    return c == L'.' || c == L'!' || c == L'?' || c == L'。' || c == L'！' || c == L'？';
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'　';
}

// Leading blanks stay outside the spans, and an all-blank piece emits only its blanks. For
// example, " Hi." gives " " and then the two spans of "Hi.".
void EmitSentence(std::wstring& out, const std::wstring& sentence)
{
    size_t first = 0;
    while (first < sentence.size() && IsBlank(sentence[first]))
        ++first;
    out += sentence.substr(0, first);
    if (first == sentence.size())
        return;
    const std::wstring body = sentence.substr(first);
    out += L"<span class=\"ZLHTML_ORG\">" + body + L"</span>";
    out += L"<span class=\"ZLHTML_TXN\">【訳】" + body + L"</span>";
}

}  // namespace

std::string SampleTranslation(const std::wstring& html)
{
    std::wstring out, sentence;
    for (size_t i = 0; i < html.size(); ++i) {
        const wchar_t c = html[i];
        if (c == L'<') {
            EmitSentence(out, sentence);
            sentence.clear();
            // A '<' with no closing '>' takes the rest of the input as the tag.
            const size_t close = html.find(L'>', i);
            const size_t end = close == std::wstring::npos ? html.size() : close + 1;
            out += html.substr(i, end - i);
            i = end - 1;
            continue;
        }
        sentence += c;
        if (EndsSentence(c)) {
            EmitSentence(out, sentence);
            sentence.clear();
        }
    }
    EmitSentence(out, sentence);
    return WideToUtf8(out);
}
