// WalkText: the one walk of the legacy text rules over an element's content, shared by
// innerText and the editing surface's writer so that both break and skip alike.
#pragma once
#include "HtmlTextRules.h"

namespace htmledit::textrules {

// Walks `root`'s content in document order, without recursion, and tells `v`:
//   Break(lines), Tab()     where a block begins or ends, before a cell that follows a cell;
//   LineBreak(br)           at each br;
//   Open(e, hasChildren)    at any other shown element, after its breaks; Close(e) after
//                           its children when it has any;
//   Content(text)           at each text node.
// Hidden elements and what they hold are left out.
template <class Visitor>
void WalkText(const Element* root, Visitor& v)
{
    const Node* cur = root->FirstChild();
    while (cur) {
        bool descend = false;
        if (const Element* e = cur->AsElement()) {
            if (e->Is(HtmlTag::Br)) {
                v.LineBreak(e);
            } else if (!HasFlag(e->Tag(), kHidden)) {
                const int lines = BreakLines(e);
                if (lines)
                    v.Break(lines);
                if ((e->Is(HtmlTag::Td) || e->Is(HtmlTag::Th)) && FollowsCell(e))
                    v.Tab();
                descend = e->FirstChild() != nullptr;
                v.Open(e, descend);
                if (!descend && lines)
                    v.Break(lines);
            }
        } else if (cur->IsText()) {
            v.Content(static_cast<const Text*>(cur));
        }
        if (descend) {
            cur = cur->FirstChild();
            continue;
        }
        // Leave finished elements, closing their blocks.
        for (;;) {
            if (const Node* next = cur->NextSibling()) {
                cur = next;
                break;
            }
            const Element* parent = cur->Parent();
            if (!parent || parent == root) {
                cur = nullptr;
                break;
            }
            v.Close(parent);
            if (const int lines = BreakLines(parent))
                v.Break(lines);
            cur = parent;
        }
    }
}

}  // namespace htmledit::textrules
