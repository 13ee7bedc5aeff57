// BuildBody: the body of the model rebuilt from what the surface holds.
#pragma once
#include "HtmlDocument.h"
#include "RtfReader.h"

namespace htmledit {

// Replaces the body's children by the paragraphs: paragraphs of the same non-default
// format share a div (or a list), each paragraph but the last ends with br, so that the
// body's innerText is the surface's text. Text nodes keep their blanks.
void BuildBody(Document& doc, Element& body, const std::vector<SurfaceParagraph>& paragraphs,
               const std::vector<SurfaceObject>& objects);

}  // namespace htmledit
