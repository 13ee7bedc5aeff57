/*
 * Builds, on first use, one static table from the HtmlTagList.inc list. For each tag it holds the
 * lower- and upper-case name and the flags, and it keeps the tag ids sorted by name. InfoOf and
 * KnownTagName index the table by tag value, and LookupTag binary-searches the sorted ids. The
 * function-local static is initialized once, under the language's thread-safe rule for local
 * statics.
 */
#include "HtmlTags.h"

#include <algorithm>
#include <array>
#include <string>

namespace htmledit {

namespace {

constexpr size_t kTagCount = static_cast<size_t>(HtmlTag::Count);

struct TagTable {
    std::array<TagInfo, kTagCount> info;
    std::array<std::wstring, kTagCount> lower;
    std::array<std::wstring, kTagCount> upper;
    std::array<HtmlTag, kTagCount> byName;  // sorted by name, for binary search

    TagTable()
    {
        // Names and flags expand from the same list as the enum, so index i of each array belongs
        // to tag i.
        constexpr std::wstring_view names[] = {
#define HTMLEDIT_TAG(id, name, flags) name,
#include "HtmlTagList.inc"
#undef HTMLEDIT_TAG
        };
        constexpr uint16_t flags[] = {
#define HTMLEDIT_TAG(id, name, f) static_cast<uint16_t>(f),
#include "HtmlTagList.inc"
#undef HTMLEDIT_TAG
        };
        for (size_t i = 0; i < kTagCount; ++i) {
            lower[i].assign(names[i]);
            upper[i].assign(names[i]);
            for (wchar_t& c : upper[i])
                if (c >= L'a' && c <= L'z')
                    c = static_cast<wchar_t>(c - 32);
            // `upper` views strings owned by the table, and `name` views literals, so both last
            // for the whole program.
            info[i] = TagInfo{names[i], upper[i], flags[i]};
            byName[i] = static_cast<HtmlTag>(i);
        }
        std::sort(byName.begin(), byName.end(),
                  [this](HtmlTag a, HtmlTag b) { return Of(a).name < Of(b).name; });
    }
    const TagInfo& Of(HtmlTag t) const
    {
        return info[static_cast<size_t>(t)];
    }
};

const TagTable& Table()
{
    static const TagTable table;
    return table;
}

}  // namespace

const TagInfo& InfoOf(HtmlTag tag)
{
    return Table().Of(tag);
}

const std::wstring& KnownTagName(HtmlTag tag)
{
    return Table().lower[static_cast<size_t>(tag)];
}

// The match is exact and case-sensitive; "DIV" gives Other, so callers lower-case first.
HtmlTag LookupTag(std::wstring_view lowerName)
{
    if (lowerName.empty())
        return HtmlTag::Other;
    const TagTable& t = Table();
    // lower_bound finds the first tag whose name is not below `lowerName`; the check after it
    // confirms an exact match.
    auto it = std::lower_bound(t.byName.begin(), t.byName.end(), lowerName,
                               [&t](HtmlTag a, std::wstring_view n) { return t.Of(a).name < n; });
    if (it != t.byName.end() && t.Of(*it).name == lowerName)
        return *it;
    return HtmlTag::Other;
}

}  // namespace htmledit
