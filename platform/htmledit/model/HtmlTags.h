// HtmlTag, TagInfo: the element names the model knows and how each behaves.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace htmledit {

// Known elements; anything else is `Other` and keeps its own name.
enum class HtmlTag : uint8_t {
#define HTMLEDIT_TAG(id, name, flags) id,
#include "HtmlTagList.inc"
#undef HTMLEDIT_TAG
    Count
};

// Behaviour flags of a tag.
enum : uint16_t {
    kVoid = 1 << 0,        // never has children or an end tag
    kBlock = 1 << 1,       // starts on its own line in the text
    kFormatting = 1 << 2,  // reopened after a misnested end tag
    kSpecial = 1 << 3,     // stops "any other" end tags
    kScope = 1 << 4,       // end tags do not close through it
    kClosesP = 1 << 5,     // its start tag closes an open paragraph
    kRawText = 1 << 6,     // content is text up to its end tag
    kEscapable = 1 << 7,   // raw text with character references (title, textarea)
    kHidden = 1 << 8,      // not part of the text
    kHeadOnly = 1 << 9,    // goes into head before the body starts
    kTable = 1 << 10,      // table structure: table, sections, rows, cells, caption
};

struct TagInfo {
    std::wstring_view name;  // lower case
    std::wstring_view upper;
    uint16_t flags;
};

const TagInfo& InfoOf(HtmlTag tag);
// The lower-case name of a known tag, one copy for all its elements.
const std::wstring& KnownTagName(HtmlTag tag);
inline bool HasFlag(HtmlTag tag, uint16_t flag)
{
    return (InfoOf(tag).flags & flag) != 0;
}

// The tag of a lower-case name; `Other` when unknown.
HtmlTag LookupTag(std::wstring_view lowerName);

}  // namespace htmledit
