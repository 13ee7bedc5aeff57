/*
 * Builds the element list by walking the tree and builds it again only when the document's shape
 * version differs from the one it was built at; Length and Item both call Refresh first.
 */
#include "HtmlDocument.h"

namespace htmledit {

ElementCollection::ElementCollection(Ref<Document> doc, ElementRef scope)
    : m_doc(std::move(doc)), m_scope(std::move(scope))
{
}

ElementCollection::ElementCollection(ElementCollection&&) noexcept = default;
ElementCollection::~ElementCollection() = default;

void ElementCollection::Refresh()
{
    // m_version starts at all ones, so the first call always walks.
    if (m_version == m_doc->ShapeVersion())
        return;
    m_items.clear();
    const Node* scope = m_scope ? static_cast<Node*>(m_scope.get()) : m_doc->Root();
    // A scoped walk starts at the scope's first child, so the scope element itself is not listed;
    // the whole-document walk starts at the root and lists it.
    Node* n = m_scope ? scope->FirstChild() : const_cast<Node*>(scope);
    for (; n; n = n->NextInOrder(scope))
        if (Element* e = n->AsElement())
            m_items.push_back(e);
    m_version = m_doc->ShapeVersion();
}

size_t ElementCollection::Length()
{
    Refresh();
    return m_items.size();
}

ElementRef ElementCollection::Item(size_t index)
{
    Refresh();
    return index < m_items.size() ? ElementRef(m_items[index]) : ElementRef();
}

}  // namespace htmledit
