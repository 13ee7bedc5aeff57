// Character references: named ones of HTML 4 plus apos, and numeric ones.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace htmledit {

// Decodes the reference that starts at `in[pos]` (just after '&') and appends it to `out`.
// Returns the number of characters consumed after '&', or 0 when nothing is a reference
// (the caller then keeps the '&' as text). `inAttribute` follows the attribute rule that a
// name without ';' followed by a letter, digit or '=' is left alone.
size_t DecodeReference(std::wstring_view in, size_t pos, bool inAttribute, std::wstring& out);

// Appends code point `cp` as UTF-16; surrogates and values past U+10FFFF become U+FFFD.
void AppendCodePoint(std::wstring& out, uint32_t cp);
// Appends a valid code point (U+0000 to U+10FFFF, no surrogate) as UTF-16.
void AppendUtf16(std::wstring& out, uint32_t cp);

}  // namespace htmledit
