// The JIS character sets that ISO-2022-JP and EUC-JP are made of, to UTF-16
// (HtmlJisTables.cpp, made by native/make-jis-tables.py).
#pragma once
#include <cstdint>

namespace htmledit {

constexpr uint8_t kNoRow = 255;

// A character (row, cell), both 0x21-0x7E: kJisX0208[kJisX0208Rows[row - 0x21]][cell - 0x21]
// when that row is not kNoRow; 0 there is no character.
extern const uint8_t kJisX0208Rows[94];
extern const uint16_t kJisX0208[82][94];
extern const uint8_t kJisX0212Rows[94];
extern const uint16_t kJisX0212[68][94];

}  // namespace htmledit
