// ElementCollection: a live list of the elements of a document or inside an element.
#pragma once
#include "HtmlNode.h"

#include <cstdint>
#include <vector>

namespace htmledit {

// Reads the tree again only after its shape changed, so a walk that asks for the
// length before every step costs O(n) in all; attribute and style changes keep the list.
class ElementCollection {
public:
    ElementCollection(Ref<Document> doc, ElementRef scope);  // null scope: the whole document
    ElementCollection(const ElementCollection&) = delete;
    ElementCollection& operator=(const ElementCollection&) = delete;
    ElementCollection(ElementCollection&&) noexcept;
    ~ElementCollection();

    size_t Length();
    ElementRef Item(size_t index);  // null past the end

private:
    void Refresh();

    Ref<Document> m_doc;
    ElementRef m_scope;
    std::vector<Element*> m_items;  // valid while the shape version matches
    uint64_t m_version = ~uint64_t{0};
};

}  // namespace htmledit
