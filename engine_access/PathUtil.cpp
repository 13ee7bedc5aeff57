/*
 * Splits and joins strings on a separator, and uses that to tidy backslash paths. NormalizePath
 * splits at backslashes, drops "." pieces, cancels each name followed by "..", then joins again.
 * AppendPath and AppendPathString append text and normalise the result. StripFileName and
 * GetDirectoryPart cut a path back to its last backslash.
 */
#include "PathUtil.h"

std::vector<std::wstring> SplitStringBy(const std::wstring& text, const std::wstring& separator)
{
    std::vector<std::wstring> pieces;
    // Empty text gives no pieces, while separators at the ends give empty pieces: "a,,b," split on
    // "," gives "a", "", "b", "".
    if (text.empty())
        return pieces;
    // An empty separator would match at every position, so the text is kept whole.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::wstring::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::vector<std::wstring> SplitString(const std::wstring& text, wchar_t separator)
{
    return SplitStringBy(text, std::wstring(1, separator));
}

std::wstring JoinStringsBy(const std::vector<std::wstring>& pieces, const std::wstring& separator)
{
    std::wstring text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            text += separator;
        text += pieces[i];
    }
    return text;
}

std::wstring JoinStrings(const std::vector<std::wstring>& pieces, wchar_t separator)
{
    return JoinStringsBy(pieces, std::wstring(1, separator));
}

void NormalizePath(std::wstring& path)
{
    if (path.empty())
        return;
    const bool trailingBackslash = path.back() == L'\\';
    std::vector<std::wstring> pieces = SplitString(path, L'\\');
    size_t i = 0;
    while (i < pieces.size()) {
        if (pieces[i] == L".") {
            pieces.erase(pieces.begin() + i);
        } else if (pieces[i] == L".." && i > 0 && pieces[i - 1] != L".." && !pieces[i - 1].empty()) {
            pieces.erase(pieces.begin() + (i - 1), pieces.begin() + (i + 1));
            // The piece after the removed pair now sits at i-1, so that piece is examined next.
            --i;
        } else {
            ++i;
        }
    }
    path = JoinStrings(pieces, L'\\');
    // Joining usually restores a trailing backslash from the final empty piece, but when
    // everything else cancels it does not: "a\..\" leaves only one empty piece, joins to "", and
    // becomes "\" here.
    if (trailingBackslash && (path.empty() || path.back() != L'\\'))
        path += L'\\';
}

std::wstring AppendPathString(const std::wstring& path, const wchar_t* text)
{
    std::wstring result = path;
    return AppendPath(result, text);
}

std::wstring& AppendPath(std::wstring& path, const wchar_t* text)
{
    // A null text appends nothing, but the path is still normalised.
    if (text)
        path += text;
    NormalizePath(path);
    return path;
}

void StripFileName(std::wstring& path)
{
    const size_t at = path.rfind(L'\\');
    // With no backslash the whole text is a file name, so nothing remains.
    if (at == std::wstring::npos)
        path.clear();
    else
        path.erase(at + 1);
}

std::wstring GetDirectoryPart(const std::wstring& path)
{
    std::wstring directory = path;
    StripFileName(directory);
    return directory;
}
