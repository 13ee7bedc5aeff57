// TextSpan, SurfaceMap: where each character of the surface's text comes from in the
// model, so that an edit on the surface becomes an edit of the model at the same place.
#pragma once
#include "HtmlNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace htmledit {

// A character position on the surface, as the control counts them (a paragraph mark is one).
using CharPos = int32_t;

// A stretch of the surface's text.
// Text: `length` characters of the text node `node` from `offset` on, one for one; or,
//   when `dataLength` differs from `length`, one character standing for `dataLength`
//   characters there (a run of blanks shown as one, a CRLF of kept white space).
// Break: the line end of a br element. Object: the marker text of an img or hr.
// Made: a line end, tab or blank that the layout adds between blocks or cells (no node).
struct TextSpan {
    enum class Kind : uint8_t { Text, Break, Object, Made };
    CharPos cp = 0;
    CharPos length = 0;
    Node* node = nullptr;
    uint32_t offset = 0;
    uint32_t dataLength = 0;
    Kind kind = Kind::Made;

    bool OneForOne() const { return kind == Kind::Text && dataLength == static_cast<uint32_t>(length); }
};

struct SurfaceMap {
    std::wstring text;            // as the control holds it: paragraph marks are "\r"
    std::vector<TextSpan> spans;  // in order, covering `text` without gaps
    // Index of the span holding character `cp`; spans.size() past the end.
    size_t SpanAt(CharPos cp) const;
};

}  // namespace htmledit
