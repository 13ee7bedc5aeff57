// The legacy text rules shared by innerText and the editing surface's writer, so the
// surface shows exactly the lines that the body's text reads.
#pragma once
#include "HtmlNode.h"
#include "HtmlTags.h"

namespace htmledit::textrules {

inline bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f';
}

inline bool KeepsBlanks(HtmlTag t)
{
    return t == HtmlTag::Pre || t == HtmlTag::Listing || t == HtmlTag::Xmp || t == HtmlTag::Textarea;
}

// white-space pre, pre-wrap or break-spaces in the element's own style (HtmlStyle.cpp).
bool StyleKeepsBlanks(const Element* e);

// Whether the text inside keeps its blanks and line ends.
inline bool KeepsBlanks(const Element* e)
{
    return KeepsBlanks(e->Tag()) || StyleKeepsBlanks(e);
}

// Line breaks a block element puts around itself: two for a paragraph, one for any other block.
inline int BreakLines(const Element* e)
{
    if (e->Is(HtmlTag::P))
        return 2;
    return HasFlag(e->Tag(), kBlock) ? 1 : 0;
}

// A table cell after another cell is set off by a tab.
inline bool FollowsCell(const Element* e)
{
    for (const Node* n = e->PrevSibling(); n; n = n->PrevSibling())
        if (const Element* s = n->AsElement())
            return s->Is(HtmlTag::Td) || s->Is(HtmlTag::Th);
    return false;
}

}  // namespace htmledit::textrules
