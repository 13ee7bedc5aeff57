#include "QuoteCharacterMap.h"

namespace {

constexpr wchar_t kApostropheLike[] = {
    0x0060, 0x00B4, 0x02B9, 0x02BC, 0x02BD, 0x02C8, 0x02CA, 0x0301, 0x0374,
    0x055B, 0x2018, 0x2019, 0x201A, 0x201B, 0x2032, 0xA78C, 0xFF07,
};

constexpr wchar_t kQuotationMarkLike[] = {
    0x02BA, 0x02DD, 0x030B, 0x030E, 0x030F, 0x201C, 0x201D, 0x201E, 0x2033, 0x3003, 0x301D, 0x301F,
};

}  // namespace

void QuoteCharacterMap::Fill()
{
    clear();
    // Combining marks too: a letter followed by U+0301 becomes the letter and an apostrophe.
    for (const wchar_t ch : kApostropheLike)
        (*this)[ch] = L'\'';
    for (const wchar_t ch : kQuotationMarkLike)
        (*this)[ch] = L'"';
}
