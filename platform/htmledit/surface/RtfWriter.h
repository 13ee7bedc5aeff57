// RenderRtf: the RTF that shows a document body on the RichEdit surface.
#pragma once
#include "HtmlNode.h"
#include "RtfText.h"
#include "SurfaceFormat.h"
#include "SurfaceMap.h"

#include <string>
#include <vector>

namespace htmledit {

struct ObjectRange {
    CharPos cpMin = 0;
    CharPos cpMax = 0;
};

// A place where the RTF may be cut: `offset` in the RTF just after a paragraph mark,
// `cp` the character position there. The character style is set again after it.
struct RtfCut {
    size_t offset = 0;
    CharPos cp = 0;
};

struct RenderedRtf {
    std::string rtf;
    // A text past the piece size goes in as pieces, each the header (the first
    // `headBytes`, with the font and colour tables), the text between two cuts and "}".
    size_t headBytes = 0;
    std::vector<RtfCut> cuts;
    std::vector<SurfaceObject> objects;  // links, images and rules met, in order
    std::vector<ObjectRange> ranges;     // where each object's text lies, same order
    // Paragraph formats the control does not take from the RTF (its last paragraph,
    // numbered lists): set on the paragraphs from `cpMin` to `cpMax` after loading, one
    // selection for each stretch of paragraphs of the same format.
    struct Fixup {
        CharPos cpMin = 0;
        CharPos cpMax = 0;
        ParaStyle para;
    };
    std::vector<Fixup> fixups;
    SurfaceMap map;  // the text the control will hold, and where it comes from
};

// The paragraphs come out as the legacy text rules break them (block boundaries, br,
// the empty line after p), so the surface's text is the body's innerText. `base` gives
// the default face and size. Walks the tree without recursion.
// One stream loads as fast as the control can (pieces of 128 KiB took twice as long on a
// styled answer of 1.5 MB); only a text past this many bytes of RTF goes in pieces.
constexpr size_t kRtfPieceBytes = 4 * 1024 * 1024;
// `windowText` is the colour automatic text shows in (the look-alike of a long run's cut);
// `codePage` is the one the RTF is written in.
RenderedRtf RenderRtf(const Element* body, const CharStyle& base, size_t pieceBytes = kRtfPieceBytes,
                      Color windowText = Rgb(0, 0, 0), const RtfCodePage& codePage = {});
// The same walk without RTF: only the text and its map, for checking an edit.
SurfaceMap MapSurface(const Element* body);

// The text of the horizontal-line marker.
const std::wstring& RuleMarkerText();

}  // namespace htmledit
