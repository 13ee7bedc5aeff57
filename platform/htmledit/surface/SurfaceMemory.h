// ControlCanHold, ShownLengthBound: whether the RichEdit control can take a text.
// Wine's control ends the process when one of its allocations fails (it writes through
// the null it was given), so no text goes into it that the process has no room for: a
// 32-bit pad holds about 18 million characters in its 4 GB.
#pragma once
#include "HtmlNode.h"

#include <cstddef>

namespace htmledit {

// What Wine's control takes to hold a text, with a margin: measured 170 to 180 bytes a
// character (a 16 MiB mail 2.8 GB, 160,000 short paragraphs 1.7 GB).
constexpr size_t kControlBytesPerChar = 200;

// Whether the control can take `characters` characters once it has let go of `freed`
// characters it holds now (a text it gives up for the new one).
bool ControlCanHold(size_t characters, size_t freed = 0);

// At least as many characters as the surface shows for `root`'s content, without
// building its text.
size_t ShownLengthBound(const Element* root);

}  // namespace htmledit
