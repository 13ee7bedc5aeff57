// Edits of the model at places on the surface: text typed, pasted or deleted there, and
// formats applied to a stretch of it. Every node outside the edited stretch stays as it
// was. Each takes the surface's map as it was before the edit and leaves it stale.
#pragma once
#include "SurfaceMap.h"

#include <string_view>

namespace htmledit {

// What an edit of the model's text did, when it was the plain case: `removed`
// characters of one text node at `offset` replaced by `inserted` ones, each shown as
// itself, so that the map can be patched in place. `node` is null otherwise.
struct TextEdit {
    Text* node = nullptr;
    size_t offset = 0;
    size_t removed = 0;
    size_t inserted = 0;
};

// The surface's characters [from, to) of `map.text` became `inserted`; `now` is the
// surface's new text from position `nowAt` on, at least a few characters around the
// edit (to see which blanks the model would fold together).
TextEdit EditModelText(Element& body, const SurfaceMap& map, CharPos from, CharPos to,
                       std::wstring_view inserted, std::wstring_view now, CharPos nowAt = 0);
// Patches `map` for `edit` (from EditModelText on the same map and range) as a new walk
// of the model would map it; false, leaving the map as it was, when the edit does not
// fit the map's spans.
bool PatchMap(SurfaceMap& map, const TextEdit& edit, CharPos from, CharPos to, std::wstring_view inserted);

enum class InlineFormat { Bold, Italic, Underline };
// Turns the format on or off for the text of [from, to).
void FormatModelText(Element& body, const SurfaceMap& map, CharPos from, CharPos to, InlineFormat format,
                     bool on);
// Puts the text of [from, to) into copies of `wrapper` (a link, a span with a font).
void WrapModelText(Element& body, const SurfaceMap& map, CharPos from, CharPos to, const Element& wrapper);
// Puts `node` at surface position `at`, where text typed there would go.
void InsertModelNode(Element& body, const SurfaceMap& map, CharPos at, Node& node);

// A place in the model: before the character `offset` of a text node, or before (with
// `after`, after) any other node.
struct ModelPlace {
    Node* node = nullptr;
    size_t offset = 0;
    bool after = false;
};
// Enter at surface position `at`: the block there splits in two as an editor splits it
// (a new paragraph, a new list item, a paragraph after the end of a heading, a new line
// in preformatted text; an empty list item ends the list). Where the caret goes;
// `sameLines` tells whether the new lines are of the format of the one split, so that
// paragraph marks put in the control's line show them.
ModelPlace SplitModelBlock(Element& body, const SurfaceMap& map, CharPos at, bool* sameLines = nullptr);
// Shift+Enter at `at`: a br there, or a line end in preformatted text. Where the caret goes.
ModelPlace InsertModelLineBreak(Element& body, const SurfaceMap& map, CharPos at, bool* sameLines = nullptr);
// Where `place` is shown on the surface: the position of the first character shown at or
// after it; the end of the text when none is.
CharPos PositionOf(const SurfaceMap& map, const ModelPlace& place);

enum class ParagraphFormat { Left, Center, Right, Indent, Outdent, Bullets, Numbers, NoList };
// Applies the format to each paragraph the surface's [from, to] touches.
void FormatModelParagraphs(Element& body, const SurfaceMap& map, CharPos from, CharPos to,
                           ParagraphFormat format);

}  // namespace htmledit
