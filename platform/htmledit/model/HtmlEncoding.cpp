// Text of file bytes: UTF-8, UTF-16 and windows-1252, and which encoding a file is in.
#include "HtmlEncoding.h"

#include "HtmlEntities.h"

#include <cstdint>
#include <vector>

namespace htmledit {

namespace {

// Indexed by the byte minus 0x80, for bytes 0x80 to 0x9F.
constexpr uint16_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Unpaired surrogates become U+FFFD, as browsers decode UTF-16.
std::wstring DecodeUtf16(std::string_view b, bool bigEndian)
{
    std::vector<uint16_t> units;
    units.reserve(b.size() / 2);
    // Units are built two bytes at a time in the given order; an odd last byte is left for the
    // end.
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        const auto lo = static_cast<uint8_t>(b[i]), hi = static_cast<uint8_t>(b[i + 1]);
        units.push_back(static_cast<uint16_t>(bigEndian ? (lo << 8 | hi) : (hi << 8 | lo)));
    }
    std::wstring out;
    out.reserve(units.size() + 1);
    for (size_t i = 0; i < units.size(); ++i) {
        const uint16_t u = units[i];
        // A high surrogate followed by a low one is kept as a pair; any other surrogate becomes
        // U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(u));
            out.push_back(static_cast<wchar_t>(units[++i]));
        } else {
            out.push_back(static_cast<wchar_t>(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u));
        }
    }
    // A lone last byte becomes one U+FFFD.
    if (b.size() % 2)
        out.push_back(0xFFFD);
    return out;
}

std::wstring DecodeCp1252(std::string_view b)
{
    std::wstring out;
    out.reserve(b.size());
    for (char ch : b) {
        const auto c = static_cast<uint8_t>(ch);
        // Bytes 0x80 to 0x9F go through the table; every other byte keeps its value as the code
        // point.
        out.push_back(static_cast<wchar_t>(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c));
    }
    return out;
}

// One UTF-8 sequence at `i`: its length and code point; or, when it is invalid, the
// length of its longest valid beginning (at least 1), which reads as one U+FFFD.
struct Utf8Step {
    size_t length;
    uint32_t cp;
    bool valid;
    bool cut;  // a valid beginning that the end of the bytes cut off
};

Utf8Step ReadUtf8(std::string_view b, size_t i)
{
    const auto c = static_cast<uint8_t>(b[i]);
    if (c < 0x80)
        return {1, c, true, false};
    size_t need;
    uint32_t cp;
    uint8_t lo = 0x80, hi = 0xBF;  // the second byte's range
    // Leads C0, C1, F5 to FF and stray continuation bytes fall through to the invalid step of
    // length 1.
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2, cp = c & 0x0F;
        // E0 80 is thus invalid at its second byte, with length 1 and one U+FFFD.
        lo = c == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        hi = c == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3, cp = c & 0x07;
        lo = c == 0xF0 ? 0x90 : 0x80;
        hi = c == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return {1, 0, false, false};
    }
    // Only the second byte has the narrowed range; later bytes take 80 to BF. Example: E2 82 AC
    // starts at cp 2, becomes 0x82, then 0x82 << 6 | 0x2C = 0x20AC, with length 3.
    for (size_t k = 1; k <= need; ++k) {
        // The end of the bytes inside a sequence gives its length so far with cut set, so a final
        // E2 82 gives length 2.
        if (i + k >= b.size())
            return {k, 0, false, true};
        const auto t = static_cast<uint8_t>(b[i + k]);
        if (t < lo || t > hi)
            return {k, 0, false, false};
        lo = 0x80, hi = 0xBF;
        cp = cp << 6 | (t & 0x3F);
    }
    return {need + 1, cp, true, false};
}

// UTF-8 but for a few invalid sequences: at least four valid multi-byte sequences for
// each invalid one, so that Shift_JIS, whose bytes rarely happen to form UTF-8, is not
// taken for it. A sequence that the end of the file cuts off is no sign against.
bool MostlyUtf8(std::string_view b)
{
    size_t valid = 0, invalid = 0;
    for (size_t i = 0; i < b.size();) {
        // ASCII bytes count neither way.
        if (static_cast<uint8_t>(b[i]) < 0x80) {
            ++i;
            continue;
        }
        const Utf8Step s = ReadUtf8(b, i);
        if (s.valid)
            ++valid;
        else if (!s.cut)
            ++invalid;
        i += s.length;
    }
    // 8 valid and 2 invalid sequences pass, 7 and 2 do not; bytes with no invalid sequence always
    // pass.
    return invalid == 0 || valid >= 4 * invalid;
}

bool IsUtf8Label(const std::string& c)
{
    return c == "utf-8" || c == "utf8" || c == "unicode-1-1-utf-8";
}

// A meta element that names UTF-16 cannot be right: it was readable as bytes.
bool IsUtf16Label(const std::string& c)
{
    // Any label starting with "utf-16", such as "utf-16le", counts.
    return c.rfind("utf-16", 0) == 0 || c == "unicode" || c == "ucs-2";
}

bool IsLatin1Label(const std::string& c)
{
    return c == "iso-8859-1" || c == "latin1" || c == "l1" || c == "us-ascii" || c == "ascii" ||
           c == "windows-1252" || c == "cp1252" || c == "x-cp1252" || c == "iso8859-1" || c == "iso_8859-1";
}

bool IsIso2022JpLabel(const std::string& c)
{
    return c == "iso-2022-jp" || c == "csiso2022jp";
}

bool IsEucJpLabel(const std::string& c)
{
    return c == "euc-jp" || c == "x-euc-jp" || c == "cseucpkdfmtjapanese";
}

}  // namespace

std::wstring DecodeUtf8(std::string_view b)
{
    std::wstring out;
    out.reserve(b.size());
    for (size_t i = 0; i < b.size();) {
        const Utf8Step s = ReadUtf8(b, i);
        i += s.length;
        // Each valid step writes its code point, and each invalid step writes one U+FFFD whatever
        // its length.
        if (s.valid)
            AppendUtf16(out, s.cp);
        else
            out.push_back(0xFFFD);
    }
    return out;
}

std::string EncodeUtf8(std::wstring_view text, bool byteOrderMark)
{
    std::string out;
    out.reserve(text.size() + 3);
    if (byteOrderMark)
        out.append("\xEF\xBB\xBF");
    AppendUtf8(text, out);
    return out;
}

void AppendUtf8(std::wstring_view text, std::string& out)
{
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = static_cast<uint32_t>(text[i]);
        // A surrogate pair is joined first: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600, which is written as four bytes.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | cp >> 6));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | cp >> 12));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | cp >> 18));
            out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

// The meta sniffer passes over any meta whose label fails this test and keeps scanning.
bool IsReadableCharset(const std::string& c)
{
    return IsUtf8Label(c) || IsUtf16Label(c) || IsLatin1Label(c) || IsIso2022JpLabel(c) || IsEucJpLabel(c) ||
           HasNamedCharset(c);
}

std::wstring DecodeHtmlBytes(std::string_view bytes)
{
    // A byte-order mark decides the encoding and is stripped, so it does not reach the text.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return DecodeUtf8(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return DecodeUtf16(bytes.substr(2), true);
    if (const Utf16Order order = SniffUtf16(bytes); order != Utf16Order::None)
        return DecodeUtf16(bytes, order == Utf16Order::BigEndian);
    const std::string charset = SniffMetaCharset(bytes);
    if (IsUtf8Label(charset) || IsUtf16Label(charset))
        return DecodeUtf8(bytes);
    if (IsLatin1Label(charset))
        return DecodeCp1252(bytes);
    if (IsIso2022JpLabel(charset))
        return DecodeIso2022Jp(bytes);
    if (IsEucJpLabel(charset))
        return DecodeEucJp(bytes);
    std::wstring out;
    // An empty charset skips the table; an unknown label or a failed conversion falls through to
    // the UTF-8 test and then to the system code page.
    if (!charset.empty() && DecodeNamedCharset(charset, bytes, out))
        return out;
    if (MostlyUtf8(bytes))
        return DecodeUtf8(bytes);
    return DecodeSystemCodePage(bytes);
}

}  // namespace htmledit
