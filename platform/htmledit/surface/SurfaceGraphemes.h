// Where one user-perceived character ends and the next begins in UTF-16 text: a
// surrogate pair, a letter with its combining marks, an emoji with its modifiers and
// joined parts, a flag of two regional indicators, a Hangul syllable of jamo.
#pragma once
#include <cstddef>
#include <string_view>

namespace htmledit {

// The end of the character that starts at `i` (text.size() past the end).
size_t NextCharacterEnd(std::wstring_view text, size_t i);
// The start of the character that ends at `i`. The text from its start is taken to
// begin with a whole character.
size_t PreviousCharacterStart(std::wstring_view text, size_t i);
// `i` when it lies between two characters, else the start (or, with `forward`, the
// end) of the character it cuts.
size_t SnapToCharacter(std::wstring_view text, size_t i, bool forward);
// A UTF-16 unit that is half of a surrogate pair without its other half.
bool IsLoneSurrogateAt(std::wstring_view text, size_t i);

}  // namespace htmledit
