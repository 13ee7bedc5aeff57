// Element: attributes, text and markup access, appending.
#include "HtmlTreeOps.h"

#include <algorithm>

namespace htmledit {

namespace {

wchar_t Lower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

// Folds ASCII letters only; attribute names are found and replaced through this comparison.
bool SameIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// A name the serializer can write and the parser reads back as the same name.
void CheckAttributeName(std::wstring_view name)
{
    if (name.empty())
        throw HtmlError(kErrorInvalidArg, "empty attribute name");
    // Blanks, control characters, quotes, '/', '<', '>' and '=' are refused, since any of them
    // would end or split the name in markup.
    for (wchar_t c : name)
        if (c <= L' ' || c == L'/' || c == L'>' || c == L'=' || c == L'"' || c == L'\'' || c == L'<')
            throw HtmlError(kErrorInvalidArg, "invalid attribute name");
}

}  // namespace

std::wstring Element::TagName() const
{
    // Known tags take the tag table's upper-case name; other tags upper-case the stored local
    // name, ASCII letters only.
    if (m_tag != HtmlTag::Other)
        return std::wstring(InfoOf(m_tag).upper);
    std::wstring upper = m_name;
    for (wchar_t& c : upper)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - 32);
    return upper;
}

const std::wstring* Element::FindAttribute(std::wstring_view name) const
{
    WriteStyle();
    for (const Attribute& a : m_attrs)
        if (SameIgnoringCase(a.name, name))
            return &a.value;
    return nullptr;
}

std::wstring Element::GetAttribute(std::wstring_view name) const
{
    const std::wstring* v = FindAttribute(name);
    return v ? *v : std::wstring();
}

void Element::SetAttribute(std::wstring_view name, std::wstring value)
{
    CheckAttributeName(name);
    // Undo records the attributes before anything changes.
    if (UndoHistory* undo = TreeOps::Undo(OwnerDocument()))
        undo->NoteAttributes(this);
    WriteStyle();
    if (SameIgnoringCase(name, L"style"))
        DropParsedStyle();
    // A name matched ignoring case keeps its stored spelling and position; a new name is stored in
    // lower case at the end, so SetAttribute(L"Title", v) adds "title".
    for (Attribute& a : m_attrs) {
        if (SameIgnoringCase(a.name, name)) {
            a.value = std::move(value);
            // False marks no shape change, so ChangeCount grows while collections keep their
            // lists.
            TreeOps::Touch(OwnerDocument(), false);
            return;
        }
    }
    std::wstring lower(name);
    for (wchar_t& c : lower)
        c = Lower(c);
    m_attrs.push_back({std::move(lower), std::move(value)});
    TreeOps::Touch(OwnerDocument(), false);
}

void Element::RemoveAttribute(std::wstring_view name)
{
    // Undo is noted only when the attribute exists; removing an absent name changes no attribute
    // and does not Touch.
    if (UndoHistory* undo = TreeOps::Undo(OwnerDocument()); undo && FindAttribute(name))
        undo->NoteAttributes(this);
    WriteStyle();
    if (SameIgnoringCase(name, L"style"))
        DropParsedStyle();
    for (auto it = m_attrs.begin(); it != m_attrs.end(); ++it) {
        if (SameIgnoringCase(it->name, name)) {
            m_attrs.erase(it);
            TreeOps::Touch(OwnerDocument(), false);
            return;
        }
    }
}

InlineStyle Element::Style()
{
    return InlineStyle(ElementRef(this));
}

std::wstring Element::InnerText() const
{
    return ReadText(this);
}

void Element::SetInnerText(std::wstring_view text)
{
    // Void elements and the root are refused, so the root keeps head and body as its children.
    if (HasFlag(m_tag, kVoid) || this == OwnerDocument().Root())
        throw HtmlError(kErrorFail, "element cannot hold text");
    TreeOps::RemoveChildren(this);
    // A raw-text element gets a single text node as given, or none for empty text; other elements
    // go through WriteText.
    if (HasFlag(m_tag, kRawText)) {
        if (!text.empty())
            TreeOps::Append(this, TreeOps::NewText(OwnerDocument(), std::wstring(text), true));
    } else {
        WriteText(this, nullptr, text);
    }
    TreeOps::Touch(OwnerDocument(), true);
}

void Element::CheckReplaceable() const
{
    if (!Parent())
        throw HtmlError(kErrorFail, "element has no parent");
    // html, head and body are never replaced, so the document keeps its three fixed elements.
    if (m_tag == HtmlTag::Html || m_tag == HtmlTag::Head || m_tag == HtmlTag::Body)
        throw HtmlError(kErrorFail, "element cannot be replaced");
}

void Element::SetOuterText(std::wstring_view text)
{
    CheckReplaceable();
    ElementRef keep(this);  // this may be freed when `keep` goes
    // WriteText puts the text into the parent by this element, and only then is the element
    // unlinked; `keep` holds it until the method returns.
    WriteText(Parent(), this, text);
    TreeOps::Unlink(this);
    TreeOps::Touch(OwnerDocument(), true);
}

std::wstring Element::InnerHtml() const
{
    std::wstring out;
    SerializeNode(this, false, out);
    return out;
}

std::wstring Element::OuterHtml() const
{
    std::wstring out;
    SerializeNode(this, true, out);
    return out;
}

void Element::SetInnerHtml(std::wstring_view html)
{
    if (HasFlag(m_tag, kVoid) || this == OwnerDocument().Root())
        throw HtmlError(kErrorFail, "element cannot hold markup");
    TreeOps::RemoveChildren(this);
    ParseFragment(this, html);
    TreeOps::Touch(OwnerDocument(), true);
}

void Element::SetOuterHtml(std::wstring_view html)
{
    CheckReplaceable();
    ElementRef keep(this);
    Element* parent = Parent();
    // The fragment is parsed inside a detached element with the parent's tag and name, so it is
    // read in the context it will land in.
    ElementRef holder(TreeOps::NewElement(OwnerDocument(), parent->Tag(), parent->LocalName()));
    ParseFragment(holder.get(), html);
    // The parsed nodes move into the parent by this element, which is unlinked afterwards.
    TreeOps::MoveChildren(holder.get(), parent, this);
    TreeOps::Unlink(this);
    TreeOps::Touch(OwnerDocument(), true);
}

Ref<Node> Element::AppendChild(const Ref<Node>& child)
{
    if (!child)
        throw HtmlError(kErrorInvalidArg, "no node to append");
    Document& doc = OwnerDocument();
    if (&child->OwnerDocument() != &doc)
        throw HtmlError(kErrorInvalidArg, "node of another document");
    // Void elements take no child, and raw-text elements take only text.
    if (HasFlag(m_tag, kVoid) || (HasFlag(m_tag, kRawText) && !child->IsText()))
        throw HtmlError(kErrorHierarchy, "element cannot hold this node");
    // html holds exactly head and body; those three never move.
    if (this == doc.Root() || child.get() == doc.Root() || (child->Parent() && child->Parent() == doc.Root()))
        throw HtmlError(kErrorHierarchy, "the document's own elements stay in place");
    // Walking up from this element catches a node being appended into itself or one of its
    // descendants.
    for (const Node* n = this; n; n = n->Parent())
        if (n == child.get())
            throw HtmlError(kErrorHierarchy, "node would contain itself");
    // A node already in a tree is unlinked from its old parent first, so appending moves it.
    TreeOps::Unlink(child.get());
    TreeOps::Append(this, child.get());
    TreeOps::Touch(doc, true);
    return child;
}

void Element::RemoveChildren()
{
    // The root's children are head and body, which must stay.
    if (this == OwnerDocument().Root())
        throw HtmlError(kErrorHierarchy, "the document's own elements stay in place");
    TreeOps::RemoveChildren(this);
    TreeOps::Touch(OwnerDocument(), true);
}

ElementCollection Element::All()
{
    return ElementCollection(Ref<Document>(&OwnerDocument()), ElementRef(this));
}

void Text::SetData(std::wstring data)
{
    if (UndoHistory* undo = TreeOps::Undo(OwnerDocument())) {
        // Only the stretch that changed is kept.
        const size_t n = std::min(m_data.size(), data.size());
        size_t prefix = 0;
        while (prefix < n && m_data[prefix] == data[prefix])
            ++prefix;
        size_t suffix = 0;
        // The suffix is bounded by n - prefix so that it cannot overlap the prefix: "abcd" to
        // "abXd" gives prefix 2 and suffix 1, noted as (2, 1, 1); "aa" to "aaa" gives prefix 2 and
        // suffix 0, noted as (2, 0, 1).
        while (suffix < n - prefix && m_data[m_data.size() - 1 - suffix] == data[data.size() - 1 - suffix])
            ++suffix;
        undo->NoteData(this, prefix, m_data.size() - prefix - suffix, data.size() - prefix - suffix);
    }
    m_data = std::move(data);
    TreeOps::Touch(OwnerDocument(), false);
}

}  // namespace htmledit
