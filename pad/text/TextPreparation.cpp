#include "TextPreparation.h"

#include "SettingsStore.h"

#include <string_view>

namespace {

std::wstring ToLf(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r') {
            out += text[i];
            continue;
        }
        out += L'\n';
        if (i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
    }
    return out;
}

// The non-empty lines of an LF-only text; views into `text`.
std::vector<std::wstring_view> NonEmptyLines(const std::wstring& text)
{
    std::vector<std::wstring_view> lines;
    const std::wstring_view all(text);
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(L'\n', start);
        if (end == std::wstring_view::npos)
            end = all.size();
        if (end > start)
            lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool IsAsciiDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

// Text of the scripts that write blanks between words: Latin, Greek and Cyrillic letters
// and digits with their punctuation and symbols (quotes, brackets, ? ! : ; dashes,
// currency). A line break between two of these was a blank. Japanese and Chinese write
// none, and full-width forms belong to them; other scripts stay joined as before.
bool IsBlankSeparatedText(wchar_t ch)
{
    return (ch >= 0x0021 && ch <= 0x007E) || (ch >= 0x00A1 && ch <= 0x036F) ||
           (ch >= 0x0370 && ch <= 0x052F) || (ch >= 0x1E00 && ch <= 0x1FFF) ||
           (ch >= 0x2010 && ch <= 0x2027) || (ch >= 0x2030 && ch <= 0x205E) ||
           (ch >= 0x20A0 && ch <= 0x20CF) || (ch >= 0x2100 && ch <= 0x218F);
}

// A word broken at its own hyphen joins again without a blank.
bool IsHyphen(wchar_t ch)
{
    return ch == L'-' || ch == 0x00AD || ch == 0x2010 || ch == 0x2011;
}

// The first character of `line` after its leading run of `skip` characters; 0 when none.
wchar_t FirstAfter(std::wstring_view line, std::wstring_view skip)
{
    const size_t at = skip.empty() ? 0 : line.find_first_not_of(skip);
    return at == std::wstring_view::npos || at >= line.size() ? 0 : line[at];
}

// The strip set of StripQuotationPrefixes: the characters trimmed, and a blank.
CString StripSet(const wchar_t* characters)
{
    CString set(characters);
    set.Trim();
    set += L' ';
    return set;
}

}  // namespace

std::vector<CString> SplitText(const wchar_t* text, const wchar_t* delimiter)
{
    std::vector<CString> pieces;
    if (!text || !*text || !delimiter || !*delimiter)
        return pieces;
    const std::wstring_view all(text), match(delimiter);
    size_t start = 0;
    for (size_t at = all.find(match); at != std::wstring_view::npos; at = all.find(match, start)) {
        if (at > start)
            pieces.emplace_back(std::wstring(all.substr(start, at - start)));
        start = at + match.size();
    }
    // The rest after the last match is always a piece, also when empty.
    pieces.emplace_back(std::wstring(all.substr(start)));
    return pieces;
}

CString ReflowParagraph(const CString& text, const wchar_t* quotation)
{
    if (text.IsEmpty())
        return CString();
    const CString skipSet = quotation && *quotation ? StripSet(quotation) : CString();
    const std::wstring_view skip(skipSet.GetString(), skipSet.GetLength());
    const std::wstring normalized = ToLf(text.str());
    const std::vector<std::wstring_view> lines = NonEmptyLines(normalized);
    std::wstring out;
    out.reserve(normalized.size() + 3 * lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::wstring_view line = lines[i];
        const size_t n = line.size();
        out += line;
        const wchar_t last = line[n - 1];
        const bool sentenceMark = last == L'.' || last == L',';
        if (n >= 2 && sentenceMark) {
            // Only the ASCII marks and digits count: a full-width comma is ordinary text.
            const bool numberGoesOn =
                i + 1 < lines.size() && IsAsciiDigit(line[n - 2]) && IsAsciiDigit(lines[i + 1][0]);
            if (!numberGoesOn)
                out += L' ';
        } else if (!sentenceMark && !IsHyphen(last) && i + 1 < lines.size() && IsBlankSeparatedText(last) &&
                   IsBlankSeparatedText(FirstAfter(lines[i + 1], skip))) {
            // "He said “yes”" and "and left." are two halves of one English sentence.
            out += L' ';
        }
        out += L"\r\n";
    }
    return CString(std::move(out));
}

CString StripQuotationPrefixes(const CString& text, const wchar_t* characters)
{
    if (text.IsEmpty())
        return CString();
    if (!characters || !*characters)
        return text;
    const CString set = StripSet(characters);
    const std::wstring_view strip(set.GetString(), set.GetLength());

    const std::wstring normalized = ToLf(text.str());
    std::wstring out;
    out.reserve(normalized.size() + normalized.size() / 8);
    for (const std::wstring_view line : NonEmptyLines(normalized)) {
        const size_t first = line.find_first_not_of(strip);
        if (first != std::wstring_view::npos)
            out += line.substr(first);
        out += L"\r\n";
    }
    return CString(std::move(out));
}

PreparationSettings ReadPreparationSettings()
{
    PreparationSettings settings;
    settings.ignoreQuotation = ReadIsIgnoreQuotationText();
    settings.quotationText = ReadIgnoreQuotationText();
    return settings;
}

CString PrepareParagraph(const CString& text, const PreparationSettings& settings)
{
    if (text.IsEmpty())
        return CString();
    const bool strip = settings.ignoreQuotation && !settings.quotationText.IsEmpty();
    const CString reflowed = ReflowParagraph(text, strip ? settings.quotationText.GetString() : nullptr);
    if (reflowed.IsEmpty() || !strip)
        return reflowed;
    return StripQuotationPrefixes(reflowed, settings.quotationText);
}

CString PrepareParagraph(const CString& text)
{
    if (text.IsEmpty())
        return CString();
    return PrepareParagraph(text, ReadPreparationSettings());
}

CString NormalizeLineBreaks(const CString& text)
{
    return CString(ToLf(text.str()));
}

CString RemoveLineBreaks(const CString& text)
{
    std::wstring out;
    out.reserve(text.GetLength());
    for (const wchar_t ch : text.str()) {
        if (ch != L'\r' && ch != L'\n')
            out += ch;
    }
    return CString(std::move(out));
}
