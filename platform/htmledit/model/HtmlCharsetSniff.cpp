// Which encoding a file names or shows before it is decoded: UTF-16 without a
// byte-order mark, and the charset of a meta element, looked for as browsers do.
#include "HtmlEncoding.h"

#include <cstdint>
#include <vector>

namespace htmledit {

namespace {

// Both sniffers look only at this many leading bytes, so a meta element or a UTF-16 pattern
// further in is not seen.
constexpr size_t kPrescanBytes = 1024;

char LowerByte(char c)
{
    // Lowers ASCII only; bytes at or above 0x80 pass unchanged, so a label is compared byte for
    // byte.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// `lower` must already be lower case, since only the bytes of `b` are lowered; the only caller
// keeps `at` below the size, so the subtraction cannot wrap.
bool StartsIgnoringCase(std::string_view b, size_t at, std::string_view lower)
{
    if (b.size() - at < lower.size())
        return false;
    for (size_t k = 0; k < lower.size(); ++k)
        if (LowerByte(b[at + k]) != lower[k])
            return false;
    return true;
}

struct RawAttribute {
    std::string name;
    std::string value;
};

// Reads the attribute at `p` (names and values lower case); false when there is none
// before '>' or the bytes end inside it.
bool GetAttribute(std::string_view b, size_t& p, RawAttribute& a)
{
    const size_t n = b.size();
    a.name.clear();
    a.value.clear();
    // Leading blanks and slashes are skipped, so "<meta/charset=x>" still yields its attribute.
    while (p < n && (IsSpace(b[p]) || b[p] == '/'))
        ++p;
    if (p >= n || b[p] == '>')
        return false;
    for (;; ++p) {
        if (p >= n)
            return false;
        const char c = b[p];
        // An '=' ends the name only once the name has a character, so in "=x" the '=' becomes the
        // name's first character.
        if (c == '=' && !a.name.empty())
            break;
        // A name followed by blanks and no '=' is an attribute with an empty value, and `p` is
        // left on the next attribute's first byte; "charset utf-8" thus gives the name "charset"
        // with no value.
        if (IsSpace(c)) {
            while (p < n && IsSpace(b[p]))
                ++p;
            if (p >= n)
                return false;
            if (b[p] != '=')
                return true;
            break;
        }
        // `p` stays on the '/' or '>', so the next call skips the slash or stops at '>' and
        // returns false.
        if (c == '/' || c == '>')
            return true;
        a.name.push_back(LowerByte(c));
    }
    ++p;  // the '='
    while (p < n && IsSpace(b[p]))
        ++p;
    if (p >= n)
        return false;
    // A quoted value runs to the matching quote and may hold blanks and '>'; no closing quote
    // before the end gives false.
    if (b[p] == '"' || b[p] == '\'') {
        const char quote = b[p];
        for (++p; p < n; ++p) {
            if (b[p] == quote) {
                ++p;
                return true;
            }
            a.value.push_back(LowerByte(b[p]));
        }
        return false;
    }
    // An unquoted value ends at a blank or '>', which `p` is left on.
    for (; p < n; ++p) {
        if (IsSpace(b[p]) || b[p] == '>')
            return true;
        a.value.push_back(LowerByte(b[p]));
    }
    return false;
}

// "text/html; charset=x" gives "x".
std::string CharsetOfContent(const std::string& s)
{
    // A "charset" without a following '=' is passed over and the search goes on after it, so
    // "charsetx; charset=y" gives "y".
    for (size_t p = 0;;) {
        const size_t at = s.find("charset", p);
        if (at == std::string::npos)
            return {};
        p = at + 7;
        while (p < s.size() && IsSpace(s[p]))
            ++p;
        if (p >= s.size() || s[p] != '=')
            continue;
        ++p;
        while (p < s.size() && IsSpace(s[p]))
            ++p;
        if (p >= s.size())
            return {};
        // A quoted value without its closing quote gives "".
        if (s[p] == '"' || s[p] == '\'') {
            const size_t end = s.find(s[p], p + 1);
            return end == std::string::npos ? std::string() : s.substr(p + 1, end - p - 1);
        }
        size_t end = p;
        // An unquoted value stops at a blank or ';', so "charset=x; y" gives "x".
        while (end < s.size() && !IsSpace(s[end]) && s[end] != ';')
            ++end;
        return s.substr(p, end - p);
    }
}

std::string Trimmed(const std::string& s)
{
    size_t from = 0, to = s.size();
    while (from < to && IsSpace(s[from]))
        ++from;
    while (to > from && IsSpace(s[to - 1]))
        --to;
    return s.substr(from, to - from);
}

// The charset of the meta element whose attributes start at `p`, or "" when it names
// none (or only in a content attribute without http-equiv="content-type").
std::string MetaCharset(std::string_view b, size_t& p)
{
    // Only the first attribute of each name counts; later ones with the same name are skipped.
    std::vector<std::string> seen;
    bool gotPragma = false, needPragma = false, hasCharset = false;
    std::string charset;
    RawAttribute a;
    while (GetAttribute(b, p, a)) {
        bool repeated = false;
        for (const std::string& s : seen)
            repeated = repeated || s == a.name;
        if (repeated)
            continue;
        seen.push_back(a.name);
        // A content attribute alone sets needPragma, so its charset is kept only if
        // http-equiv="content-type" appears among the attributes; a charset attribute clears
        // needPragma and replaces it, and a content after a charset is ignored through hasCharset.
        if (a.name == "http-equiv") {
            gotPragma = gotPragma || a.value == "content-type";
        } else if (a.name == "content" && !hasCharset) {
            charset = CharsetOfContent(a.value);
            hasCharset = needPragma = !charset.empty();
        } else if (a.name == "charset") {
            charset = a.value;
            hasCharset = true;
            needPragma = false;
        }
    }
    // Trimmed turns " utf-8 " into "utf-8"; an all-blank value becomes "", which the caller treats
    // as naming none.
    if (!hasCharset || (needPragma && !gotPragma))
        return {};
    return Trimmed(charset);
}

}  // namespace

Utf16Order SniffUtf16(std::string_view bytes)
{
    const std::string_view b = bytes.substr(0, kPrescanBytes);
    if (b.size() < 2)
        return Utf16Order::None;
    // Printable ASCII from 0x20 to 0x7E, plus tab, LF, CR and FF.
    const auto text = [](uint8_t c) {
        return c >= 0x20 ? c < 0x7F : c == '\t' || c == '\n' || c == '\r' || c == '\f';
    };
    // The two cannot both hold, since NUL is not text: the first unit must be an ASCII text
    // character in one byte order or the other.
    const bool little = text(static_cast<uint8_t>(b[0])) && b[1] == 0;
    const bool big = b[0] == 0 && text(static_cast<uint8_t>(b[1]));
    if (!little && !big)
        return Utf16Order::None;
    // A NUL on the high side of a unit makes an ASCII character, which must be one of
    // text; on the other side it is one of the few characters such as U+4E00 whose low
    // byte is 0.
    size_t own = 0, other = 0;
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        const auto high = static_cast<uint8_t>(b[little ? i + 1 : i]);
        const auto low = static_cast<uint8_t>(b[little ? i : i + 1]);
        if (high == 0) {
            if (!text(low))
                return Utf16Order::None;
            ++own;
        } else if (low == 0) {
            ++other;
        }
    }
    // Example: "<p>" in little-endian UTF-16 is 3C 00 70 00 3E 00, three units with a NUL high
    // byte and none with a NUL low byte, so LittleEndian; an odd last byte is not looked at.
    if (other > own)
        return Utf16Order::None;
    return little ? Utf16Order::LittleEndian : Utf16Order::BigEndian;
}

std::string SniffMetaCharset(std::string_view bytes)
{
    const std::string_view b = bytes.substr(0, kPrescanBytes);
    const size_t n = b.size();
    for (size_t p = 0; p < n;) {
        // Comments are skipped whole, so a meta inside one is not read; an unclosed comment ends
        // the scan with no charset.
        if (b.substr(p, 4) == "<!--") {
            const size_t end = b.find("-->", p + 2);  // "<!-->" is a whole comment
            if (end == std::string_view::npos)
                return {};
            p = end + 3;
        } else if (StartsIgnoringCase(b, p, "<meta") && p + 5 < n && (IsSpace(b[p + 5]) || b[p + 5] == '/')) {
            p += 6;
            const std::string charset = MetaCharset(b, p);
            // An empty or unknown label does not end the scan: it goes on from where the meta's
            // attributes stopped, so a later meta can still name the charset.
            if (!charset.empty() && IsReadableCharset(charset))
                return charset;
        } else if (b[p] == '<' && p + 1 < n &&
                   (IsLetter(b[p + 1]) || (b[p + 1] == '/' && p + 2 < n && IsLetter(b[p + 2])))) {
            // For any other start or end tag the name is skipped and its attributes are read and
            // dropped, so a '>' or "<meta" inside a quoted value is not taken for markup; `p` is
            // then left on the '>' and the last branch steps over it.
            while (p < n && !IsSpace(b[p]) && b[p] != '>')
                ++p;
            RawAttribute skipped;
            while (GetAttribute(b, p, skipped)) {
            }
        } else if (b[p] == '<' && p + 1 < n && (b[p + 1] == '!' || b[p + 1] == '/' || b[p + 1] == '?')) {
            // "<!", "<?" and "</" not followed by a letter run to the next '>'; when there is
            // none, the scan ends with no charset.
            const size_t end = b.find('>', p + 2);
            if (end == std::string_view::npos)
                return {};
            p = end + 1;
        } else {
            ++p;
        }
    }
    return {};
}

}  // namespace htmledit
