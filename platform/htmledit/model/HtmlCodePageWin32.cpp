// Code pages through the system's converter.
#include "HtmlEncoding.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace htmledit {

namespace {

struct NamedCodePage {
    const char* name;
    UINT codePage;
};

// Labels are matched exactly as the sniffer yields them, lower case and trimmed; several labels
// share one code page.
constexpr NamedCodePage kCodePages[] = {
    {"shift_jis", 932},     {"shift-jis", 932},      {"sjis", 932},          {"x-sjis", 932},
    {"windows-31j", 932},   {"cp932", 932},          {"ms_kanji", 932},      {"csshiftjis", 932},
    {"ms932", 932},         {"gb2312", 936},         {"gbk", 936},           {"big5", 950},
    {"euc-kr", 949},        {"ks_c_5601-1987", 949}, {"koi8-r", 20866},      {"windows-1250", 1250},
    {"windows-1251", 1251}, {"windows-1253", 1253},  {"windows-1254", 1254}, {"windows-1255", 1255},
    {"windows-1256", 1256}, {"windows-1257", 1257},  {"windows-1258", 1258}, {"iso-8859-2", 28592},
    {"iso-8859-5", 28595},  {"iso-8859-7", 28597},   {"iso-8859-15", 28605},
};

// The first call asks the system for the output length and the second fills a buffer of that size;
// success needs the second to write exactly that many units.
bool Convert(UINT codePage, std::string_view bytes, std::wstring& out)
{
    out.clear();
    // Empty input is success with empty output, because the system reports zero for it, which
    // would otherwise read as failure.
    if (bytes.empty())
        return true;
    // The length goes to the system as an int, so larger input is refused.
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        return false;
    const int inLen = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), inLen, nullptr, 0);
    if (n <= 0)
        return false;
    out.resize(static_cast<size_t>(n));
    return MultiByteToWideChar(codePage, 0, bytes.data(), inLen, out.data(), n) == n;
}

}  // namespace

bool HasNamedCharset(const std::string& charset)
{
    for (const NamedCodePage& cp : kCodePages)
        if (charset == cp.name)
            return true;
    return false;
}

// False both for an unknown label and for a failed conversion; DecodeHtmlBytes then goes on to its
// UTF-8 test.
bool DecodeNamedCharset(const std::string& charset, std::string_view bytes, std::wstring& out)
{
    for (const NamedCodePage& cp : kCodePages)
        if (charset == cp.name)
            return Convert(cp.codePage, bytes, out);
    return false;
}

std::wstring DecodeSystemCodePage(std::string_view bytes)
{
    std::wstring out;
    // CP_ACP is the system's ANSI code page; if that conversion fails, the bytes are read as UTF-8
    // with U+FFFD for bad sequences.
    if (!Convert(CP_ACP, bytes, out))
        out = DecodeUtf8(bytes);
    return out;
}

bool EncodeCodePage(unsigned codePage, std::wstring_view text, std::string& out)
{
    out.clear();
    if (text.empty())
        return true;
    if (text.size() > static_cast<size_t>(INT_MAX / 4))
        return false;
    const int inLen = static_cast<int>(text.size());
    // With WC_NO_BEST_FIT_CHARS and `lossy` checked, a character the code page can only
    // approximate or replace makes the whole call fail instead of writing a substitute.
    BOOL lossy = FALSE;
    const int n =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), inLen, nullptr, 0, nullptr, &lossy);
    if (n <= 0 || lossy)
        return false;
    out.resize(static_cast<size_t>(n));
    // The second pass checks `lossy` again, so output is kept only when it is complete and exact.
    return WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), inLen, out.data(), n, nullptr,
                               &lossy) == n &&
           !lossy;
}

}  // namespace htmledit
