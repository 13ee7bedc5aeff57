// The code pages through iconv, standing in for the system converter in the native
// builds (the fuzz target and the benchmark). The system code page is 932, as on the
// machines the pad is made for; a byte the converter cannot read becomes U+FFFD.
#include "HtmlEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace htmledit {

namespace {

// A charset label and the name iconv knows the same code page by.
struct NamedCodePage {
    const char* name;
    const char* iconvName;
};

// Looked up by exact comparison, so a label is found only as written here, in lower case.
constexpr NamedCodePage kCodePages[] = {
    {"shift_jis", "CP932"},
    {"shift-jis", "CP932"},
    {"sjis", "CP932"},
    {"x-sjis", "CP932"},
    {"windows-31j", "CP932"},
    {"cp932", "CP932"},
    {"ms_kanji", "CP932"},
    {"csshiftjis", "CP932"},
    {"ms932", "CP932"},
    {"gb2312", "CP936"},
    {"gbk", "CP936"},
    {"big5", "CP950"},
    {"euc-kr", "CP949"},
    {"ks_c_5601-1987", "CP949"},
    {"koi8-r", "KOI8-R"},
    {"windows-1250", "CP1250"},
    {"windows-1251", "CP1251"},
    {"windows-1253", "CP1253"},
    {"windows-1254", "CP1254"},
    {"windows-1255", "CP1255"},
    {"windows-1256", "CP1256"},
    {"windows-1257", "CP1257"},
    {"windows-1258", "CP1258"},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso-8859-15", "ISO-8859-15"},
};

// Each byte pair becomes one code unit, the low byte first; an odd byte at the end is left out.
void AppendUtf16Le(const char* begin, const char* end, std::wstring& out)
{
    for (const char* p = begin; p + 1 < end; p += 2)
        out.push_back(
            static_cast<wchar_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8));
}

// To UTF-16LE, so that the result holds the code units the Windows converter gives.
bool Convert(const char* from, std::string_view bytes, std::wstring& out)
{
    out.clear();
    // False only when iconv cannot open the converter; the callers then fall back or report the
    // label as unknown.
    iconv_t cd = iconv_open("UTF-16LE", from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // A copy, since iconv takes its input through a non-const pointer.
    std::string in(bytes);
    char* src = in.data();
    size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const bool failed = iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1);
        const int error = errno;
        AppendUtf16Le(buffer, dst, out);
        // E2BIG means only that the buffer filled, and the loop goes on with an empty one; any
        // other failure puts U+FFFD in place of the byte at `src` and goes on from the byte after
        // it.
        if (failed && error != E2BIG) {
            out.push_back(L'\xFFFD');
            ++src;
            --srcLeft;
        }
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    // A call without input makes the converter write what it still holds, and that is appended as
    // well.
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    AppendUtf16Le(buffer, dst, out);
    iconv_close(cd);
    return true;
}

}  // namespace

bool HasNamedCharset(const std::string& charset)
{
    for (const NamedCodePage& cp : kCodePages)
        if (charset == cp.name)
            return true;
    return false;
}

// False for a label not in the table and when iconv lacks the converter.
bool DecodeNamedCharset(const std::string& charset, std::string_view bytes, std::wstring& out)
{
    for (const NamedCodePage& cp : kCodePages)
        if (charset == cp.name)
            return Convert(cp.iconvName, bytes, out);
    return false;
}

std::wstring DecodeSystemCodePage(std::string_view bytes)
{
    std::wstring out;
    // When iconv has no CP932 the bytes are read as UTF-8.
    if (!Convert("CP932", bytes, out))
        out = DecodeUtf8(bytes);
    return out;
}

// The number names the converter: 932 opens "CP932"; empty text gives true and empty output
// without opening one.
bool EncodeCodePage(unsigned codePage, std::wstring_view text, std::string& out)
{
    out.clear();
    if (text.empty())
        return true;
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open(name.c_str(), "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string in;
    in.reserve(text.size() * 2);
    // Each code unit goes in low byte first, as UTF-16LE.
    for (const wchar_t c : text) {
        in.push_back(static_cast<char>(c & 0xFF));
        in.push_back(static_cast<char>(c >> 8 & 0xFF));
    }
    char* src = in.data();
    size_t srcLeft = in.size();
    bool ok = true;
    while (ok && srcLeft > 0) {
        char buffer[4096];
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // Without //TRANSLIT a character the code page lacks stops the conversion.
        const bool failed = iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1);
        const int error = errno;
        out.append(buffer, dst);
        // Only a full buffer lets the loop go on; any other failure ends it.
        ok = !failed || error == E2BIG;
    }
    iconv_close(cd);
    // A failed conversion leaves the output empty rather than partial.
    if (!ok)
        out.clear();
    return ok;
}

}  // namespace htmledit
