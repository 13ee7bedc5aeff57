#include "HtmlEncoding.h"

#include "HtmlEntities.h"

#include <cstdint>
#include <vector>

namespace htmledit {

namespace {

constexpr uint16_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

char LowerByte(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

size_t FindIgnoringCase(std::string_view hay, std::string_view needle, size_t from)
{
    for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && LowerByte(hay[i + k]) == needle[k])
            ++k;
        if (k == needle.size())
            return i;
    }
    return std::string_view::npos;
}

// Unpaired surrogates become U+FFFD, as browsers decode UTF-16.
std::wstring DecodeUtf16(std::string_view b, bool bigEndian)
{
    std::vector<uint16_t> units;
    units.reserve(b.size() / 2);
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        const auto lo = static_cast<uint8_t>(b[i]), hi = static_cast<uint8_t>(b[i + 1]);
        units.push_back(static_cast<uint16_t>(bigEndian ? (lo << 8 | hi) : (hi << 8 | lo)));
    }
    std::wstring out;
    out.reserve(units.size() + 1);
    for (size_t i = 0; i < units.size(); ++i) {
        const uint16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(u));
            out.push_back(static_cast<wchar_t>(units[++i]));
        } else {
            out.push_back(static_cast<wchar_t>(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u));
        }
    }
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
        out.push_back(static_cast<wchar_t>(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c));
    }
    return out;
}

// Decodes one UTF-8 sequence at `i`; returns its length, or 0 when invalid.
size_t Utf8Sequence(std::string_view b, size_t i, uint32_t& cp)
{
    const auto c = static_cast<uint8_t>(b[i]);
    size_t len;
    uint32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > b.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto t = static_cast<uint8_t>(b[i + k]);
        if ((t & 0xC0) != 0x80)
            return 0;
        cp = cp << 6 | (t & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

}  // namespace

std::wstring DecodeUtf8(std::string_view b)
{
    std::wstring out;
    out.reserve(b.size());
    for (size_t i = 0; i < b.size();) {
        uint32_t cp = 0;
        const size_t len = Utf8Sequence(b, i, cp);
        if (len == 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        i += len;
        AppendUtf16(out, cp);
    }
    return out;
}

bool IsValidUtf8(std::string_view b)
{
    uint32_t cp;
    for (size_t i = 0; i < b.size();) {
        const size_t len = Utf8Sequence(b, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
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

std::string SniffMetaCharset(std::string_view bytes)
{
    const std::string_view head = bytes.substr(0, 1024);
    for (size_t at = FindIgnoringCase(head, "<meta", 0); at != std::string_view::npos;
         at = FindIgnoringCase(head, "<meta", at + 5)) {
        const size_t end = head.find('>', at);
        const std::string_view tag = head.substr(at, end == std::string_view::npos ? head.npos : end - at);
        size_t p = FindIgnoringCase(tag, "charset", 0);
        if (p == std::string_view::npos)
            continue;
        p += 7;
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r'))
            ++p;
        if (p >= tag.size() || tag[p] != '=')
            continue;
        ++p;
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '"' || tag[p] == '\'' || tag[p] == '\t'))
            ++p;
        std::string name;
        for (; p < tag.size() && name.size() < 40; ++p) {
            const char c = LowerByte(tag[p]);
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                  c == ':'))
                break;
            name.push_back(c);
        }
        if (!name.empty())
            return name;
    }
    return {};
}

std::wstring DecodeHtmlBytes(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return DecodeUtf8(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return DecodeUtf16(bytes.substr(2), true);
    const std::string charset = SniffMetaCharset(bytes);
    // A meta element that names UTF-16 cannot be right: it was readable as bytes.
    if (charset == "utf-8" || charset == "utf8" || charset.rfind("utf-16", 0) == 0)
        return DecodeUtf8(bytes);
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii" || charset == "ascii" ||
        charset == "windows-1252" || charset == "cp1252")
        return DecodeCp1252(bytes);
    std::wstring out;
    if (!charset.empty() && DecodeNamedCharset(charset, bytes, out))
        return out;
    if (IsValidUtf8(bytes))
        return DecodeUtf8(bytes);
    return DecodeSystemCodePage(bytes);
}

}  // namespace htmledit
