// Node, Text, Comment, Element, InlineStyle: the tree of an HTML document.
#pragma once
#include "HtmlError.h"
#include "HtmlRef.h"
#include "HtmlTags.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace htmledit {

class Document;
class Element;
class ElementCollection;
class InlineStyle;

enum class NodeType : uint8_t { Element, Text, Comment };

// How a comment was written: "<!--x-->", or the "<!x>", "</!x>" and "<?x>" that HTML
// reads as comments ("<?xml ...?>", a mail program's "<![if ...]>"), so that a save
// writes each as it came.
enum class CommentForm : uint8_t { Dashes, Bang, Slash, Question };

// A node of the tree: parent / first child / next sibling, with back links so that
// appending and removing cost O(1). Every node belongs to one document.
class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeType Type() const { return m_type; }
    bool IsElement() const { return m_type == NodeType::Element; }
    bool IsText() const { return m_type == NodeType::Text; }
    Element* AsElement();
    const Element* AsElement() const;

    Document& OwnerDocument() const { return *m_doc; }
    Element* Parent() const { return m_parent; }
    Node* FirstChild() const { return m_first; }
    Node* NextSibling() const { return m_next; }
    Node* PrevSibling() const { return m_prev; }

    // Next node in document order inside `scope` (not leaving it), or null.
    Node* NextInOrder(const Node* scope) const;

    void AddRefImpl();
    void ReleaseImpl();

protected:
    Node(Document& doc, NodeType type) : m_doc(&doc), m_type(type) {}
    virtual ~Node() = default;

private:
    friend class Document;
    friend class Element;
    friend class TreeOps;

    Document* m_doc;
    Element* m_parent = nullptr;
    Node* m_first = nullptr;
    Node* m_last = nullptr;
    Node* m_next = nullptr;
    Node* m_prev = nullptr;
    uint32_t m_refs = 0;
    NodeType m_type;
};

// Character data. `Literal` text came from setting text: its blanks are kept when the
// text is read back, where blanks of the markup collapse.
class Text : public Node {
public:
    const std::wstring& Data() const { return m_data; }
    void SetData(std::wstring data);
    bool Literal() const { return m_literal; }

private:
    friend class TreeOps;
    friend class UndoHistory;
    Text(Document& doc, std::wstring data, bool literal)
        : Node(doc, NodeType::Text), m_data(std::move(data)), m_literal(literal)
    {
    }
    std::wstring m_data;
    bool m_literal;
};

class Comment : public Node {
public:
    const std::wstring& Data() const { return m_data; }
    CommentForm Form() const { return m_form; }

private:
    friend class TreeOps;
    Comment(Document& doc, std::wstring data, CommentForm form)
        : Node(doc, NodeType::Comment), m_data(std::move(data)), m_form(form)
    {
    }
    std::wstring m_data;
    CommentForm m_form;
};

struct Attribute {
    std::wstring name;  // lower case
    std::wstring value;
};

class Element : public Node {
public:
    HtmlTag Tag() const { return m_tag; }
    bool Is(HtmlTag tag) const { return m_tag == tag; }
    // Lower case; elements of a known tag share one copy of the name.
    const std::wstring& LocalName() const { return m_tag == HtmlTag::Other ? m_name : KnownTagName(m_tag); }
    std::wstring TagName() const;  // upper case, as the legacy engine says it

    const std::vector<Attribute>& Attributes() const
    {
        WriteStyle();
        return m_attrs;
    }
    const std::wstring* FindAttribute(std::wstring_view name) const;  // name compared ignoring case
    std::wstring GetAttribute(std::wstring_view name) const;          // "" when absent
    void SetAttribute(std::wstring_view name, std::wstring value);
    void RemoveAttribute(std::wstring_view name);

    // The style's declarations when they were read or set already, nullptr otherwise:
    // read without writing a style just set out as text.
    const std::vector<std::pair<std::wstring, std::wstring>>* ParsedStyleIfAny() const
    {
        return m_styleParsed ? &m_style : nullptr;
    }
    std::wstring ClassName() const { return GetAttribute(L"class"); }
    void SetClassName(std::wstring value) { SetAttribute(L"class", std::move(value)); }
    InlineStyle Style();

    std::wstring InnerText() const;
    std::wstring OuterText() const { return InnerText(); }
    void SetInnerText(std::wstring_view text);
    void SetOuterText(std::wstring_view text);
    std::wstring InnerHtml() const;
    std::wstring OuterHtml() const;
    void SetInnerHtml(std::wstring_view html);
    void SetOuterHtml(std::wstring_view html);

    // Appends `child`, moving it from wherever it was; returns it.
    Ref<Node> AppendChild(const Ref<Node>& child);
    // Removes every child; children still referenced elsewhere survive detached.
    void RemoveChildren();

    // Every element inside this one, in document order; live.
    ElementCollection All();

private:
    friend class TreeOps;
    friend class InlineStyle;
    friend class UndoHistory;
    using Declarations = std::vector<std::pair<std::wstring, std::wstring>>;

    Element(Document& doc, HtmlTag tag, std::wstring name)
        : Node(doc, NodeType::Element), m_tag(tag), m_name(std::move(name))
    {
    }
    void CheckReplaceable() const;
    // The style attribute parsed once and kept while properties are set one by one;
    // its text is written when the attributes are next read.
    Declarations& ParsedStyle();
    void StyleChanged();
    void WriteStyle() const
    {
        if (m_stylePending)
            WritePendingStyle();
    }
    void WritePendingStyle() const;
    void DropParsedStyle();

    HtmlTag m_tag;
    bool m_styleParsed = false;
    mutable bool m_stylePending = false;
    std::wstring m_name;  // of an unknown tag only
    mutable std::vector<Attribute> m_attrs;
    Declarations m_style;
};

inline Element* Node::AsElement()
{
    return IsElement() ? static_cast<Element*>(this) : nullptr;
}
inline const Element* Node::AsElement() const
{
    return IsElement() ? static_cast<const Element*>(this) : nullptr;
}

using NodeRef = Ref<Node>;
using ElementRef = Ref<Element>;

// The inline style of an element as a property map over its `style` attribute.
// Property names are CSS names ("font-family"); an empty value removes the property.
class InlineStyle {
public:
    explicit InlineStyle(ElementRef element) : m_element(std::move(element)) {}
    std::wstring Get(std::wstring_view property) const;
    void Set(std::wstring_view property, std::wstring_view value);
    // The element's own parsed declarations, valid until its style or attributes change.
    const std::vector<std::pair<std::wstring, std::wstring>>& Properties() const;

private:
    ElementRef m_element;
};

}  // namespace htmledit
