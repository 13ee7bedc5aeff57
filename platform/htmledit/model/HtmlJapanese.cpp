// ISO-2022-JP and EUC-JP read by our own decoders: Wine's converters read neither
// ISO-2022-JP's half-width katakana nor any JIS X 0212 character. Bytes that make no
// character become U+FFFD, the way browsers decode.
#include "HtmlEncoding.h"
#include "HtmlJisTables.h"

#include <cstdint>

namespace htmledit {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

uint8_t At(std::string_view b, size_t i)
{
    return static_cast<uint8_t>(b[i]);
}

// 0 when the set has no character there.
uint16_t Jis(bool x0212, unsigned row, unsigned cell)
{
    const uint8_t r = (x0212 ? kJisX0212Rows : kJisX0208Rows)[row - 0x21];
    if (r == kNoRow)
        return 0;
    return x0212 ? kJisX0212[r][cell - 0x21] : kJisX0208[r][cell - 0x21];
}

bool InJisRange(uint8_t c)
{
    return c >= 0x21 && c <= 0x7E;
}

bool InEucRange(uint8_t c)
{
    return c >= 0xA1 && c <= 0xFE;
}

}  // namespace

// The escape sequences of ISO-2022-JP and its extensions that mail uses: ASCII, JIS
// Roman, half-width katakana by escape or by SO/SI, JIS X 0208 and JIS X 0212. A line
// end returns to ASCII, as senders that forget the escape before it mean.
std::wstring DecodeIso2022Jp(std::string_view b)
{
    enum class Set { Ascii, Roman, Katakana, Jis0208, Jis0212 };
    Set set = Set::Ascii;
    Set beforeShift = Set::Ascii;
    bool shifted = false;
    std::wstring out;
    out.reserve(b.size());
    for (size_t i = 0; i < b.size();) {
        const uint8_t c = At(b, i);
        if (c == 0x1B) {
            const std::string_view rest = b.substr(i + 1, 3);
            const auto starts = [&](std::string_view s) { return rest.substr(0, s.size()) == s; };
            size_t used = 3;
            if (starts("(B"))
                set = Set::Ascii;
            else if (starts("(J") || starts("(H"))
                set = Set::Roman;
            else if (starts("(I"))
                set = Set::Katakana;
            else if (starts("$@") || starts("$B"))
                set = Set::Jis0208;
            else if (starts("$(@") || starts("$(B"))
                set = Set::Jis0208, used = 4;
            else if (starts("$(D"))
                set = Set::Jis0212, used = 4;
            else if (!starts("&@"))  // the announcer before JIS X 0208-1990 changes nothing
                used = 0;
            if (used == 0) {
                out.push_back(kReplacement);
                ++i;
            } else {
                shifted = false;
                i += used;
            }
            continue;
        }
        if (c == 0x0E || c == 0x0F) {  // SO, SI
            if (c == 0x0E && !shifted)
                beforeShift = set, set = Set::Katakana, shifted = true;
            else if (c == 0x0F && shifted)
                set = beforeShift, shifted = false;
            ++i;
            continue;
        }
        if (c >= 0x80) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r') {
            if (set == Set::Jis0208 || set == Set::Jis0212)
                set = Set::Ascii;
            out.push_back(c);
            ++i;
            continue;
        }
        if (c < 0x21) {  // blanks and controls stay what they are in every set
            out.push_back(c);
            ++i;
            continue;
        }
        switch (set) {
        case Set::Ascii:
            out.push_back(c);
            ++i;
            break;
        case Set::Roman:
            out.push_back(c == 0x5C ? L'\xA5' : c == 0x7E ? L'\x203E' : static_cast<wchar_t>(c));
            ++i;
            break;
        case Set::Katakana:
            out.push_back(c <= 0x5F ? static_cast<wchar_t>(0xFF61 + c - 0x21) : kReplacement);
            ++i;
            break;
        case Set::Jis0208:
        case Set::Jis0212: {
            if (i + 1 >= b.size() || !InJisRange(c) || !InJisRange(At(b, i + 1))) {
                out.push_back(kReplacement);
                ++i;
                break;
            }
            const uint16_t u = Jis(set == Set::Jis0212, c, At(b, i + 1));
            out.push_back(u ? static_cast<wchar_t>(u) : kReplacement);
            i += 2;
            break;
        }
        }
    }
    return out;
}

// JIS X 0201 katakana after 0x8E, JIS X 0212 after 0x8F, JIS X 0208 in pairs of
// 0xA1-0xFE. A byte that ends a pair early is read again when it is ASCII.
std::wstring DecodeEucJp(std::string_view b)
{
    std::wstring out;
    out.reserve(b.size());
    const size_t n = b.size();
    for (size_t i = 0; i < n;) {
        const uint8_t c = At(b, i);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c != 0x8E && c != 0x8F && !InEucRange(c)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        uint8_t lead = c;
        if (c == 0x8F) {
            if (j >= n || !InEucRange(At(b, j))) {
                out.push_back(kReplacement);
                i = j < n && At(b, j) >= 0x80 ? j + 1 : j;
                continue;
            }
            lead = At(b, j++);
        }
        if (j >= n) {  // cut inside the character
            out.push_back(kReplacement);
            break;
        }
        const uint8_t trail = At(b, j);
        const bool valid = c == 0x8E ? trail >= 0xA1 && trail <= 0xDF : InEucRange(trail);
        if (!valid) {
            out.push_back(kReplacement);
            i = trail < 0x80 ? j : j + 1;
            continue;
        }
        uint16_t u;
        if (c == 0x8E)
            u = static_cast<uint16_t>(0xFF61 + trail - 0xA1);
        else
            u = Jis(c == 0x8F, lead - 0x80, trail - 0x80);
        out.push_back(u ? static_cast<wchar_t>(u) : kReplacement);
        i = j + 1;
    }
    return out;
}

}  // namespace htmledit
