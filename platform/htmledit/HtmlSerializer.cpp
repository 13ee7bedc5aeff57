// Markup of a subtree, written without recursion.
#include "HtmlTreeOps.h"

namespace htmledit {

namespace {

// A parser drops one newline right after these start tags. So when the content itself starts with
// a newline, an extra one is written to keep it.
bool KeepsLeadingNewline(HtmlTag t) { return t == HtmlTag::Pre || t == HtmlTag::Listing || t == HtmlTag::Textarea; }

// Text is never inside quotes, so '"' stays as it is. In attributes, '<' and '>' stay as they are.
void EscapeText(std::wstring_view s, std::wstring& out)
{
    for (wchar_t c : s) {
        switch (c) {
        case L'&': out.append(L"&amp;"); break;
        case L'<': out.append(L"&lt;"); break;
        case L'>': out.append(L"&gt;"); break;
        case L'\r': out.append(L"&#13;"); break;  // a raw CR would read back as LF
        default: out.push_back(c);
        }
    }
}

void EscapeAttribute(std::wstring_view s, std::wstring& out)
{
    for (wchar_t c : s) {
        if (c == L'&')
            out.append(L"&amp;");
        else if (c == L'"')
            out.append(L"&quot;");
        else if (c == L'\r')
            out.append(L"&#13;");
        else
            out.push_back(c);
    }
}

// Lowers ASCII letters only. `name` is compared as given, so it must already be lower case.
wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

// Raw text is written as it is, except that what would end the element early is
// broken up ("</script>" becomes "<\/script>"), so the tree reads back the same.
void WriteRawText(std::wstring_view s, std::wstring_view name, std::wstring& out)
{
    for (size_t i = 0; i < s.size(); ++i) {
        out.push_back(s[i]);
        const size_t end = i + 2 + name.size();
        if (s[i] != L'<' || end >= s.size() || s[i + 1] != L'/')
            continue;
        bool same = true;
        for (size_t k = 0; same && k < name.size(); ++k)
            same = Lower(s[i + 2 + k]) == name[k];
        const wchar_t after = s[end];
        if (same && (after == L' ' || after == L'\t' || after == L'\n' || after == L'\r' || after == L'\f' ||
                     after == L'/' || after == L'>'))
            out.push_back(L'\\');
    }
}

// Raw text that is also escapable, such as a textarea's, goes through EscapeText like ordinary
// text.
bool IsRawText(const Element* e) { return e && HasFlag(e->Tag(), kRawText) && !HasFlag(e->Tag(), kEscapable); }

// The start tag and, for raw-text elements, all of their text children. SerializeNode then does
// not descend into those children.
void Open(const Node* n, std::wstring& out)
{
    switch (n->Type()) {
    case NodeType::Text:
        EscapeText(static_cast<const Text*>(n)->Data(), out);
        break;
    case NodeType::Comment:
        out.append(L"<!--").append(static_cast<const Comment*>(n)->Data()).append(L"-->");
        break;
    case NodeType::Element: {
        const Element* e = static_cast<const Element*>(n);
        out.push_back(L'<');
        out.append(e->LocalName());
        for (const Attribute& a : e->Attributes()) {
            out.push_back(L' ');
            out.append(a.name).append(L"=\"");
            EscapeAttribute(a.value, out);
            out.push_back(L'"');
        }
        out.push_back(L'>');
        if (KeepsLeadingNewline(e->Tag()) && e->FirstChild() && e->FirstChild()->IsText()) {
            const std::wstring& d = static_cast<const Text*>(e->FirstChild())->Data();
            if (!d.empty() && d[0] == L'\n')
                out.push_back(L'\n');
        }
        if (IsRawText(e)) {
            std::wstring joined;
            for (const Node* c = e->FirstChild(); c; c = c->NextSibling())
                if (c->IsText())
                    joined.append(static_cast<const Text*>(c)->Data());
            WriteRawText(joined, e->LocalName(), out);
        }
        break;
    }
    }
}

// Void elements, texts and comments get no end tag.
void Close(const Node* n, std::wstring& out)
{
    const Element* e = n->AsElement();
    if (!e || HasFlag(e->Tag(), kVoid))
        return;
    out.append(L"</").append(e->LocalName()).push_back(L'>');
}

}  // namespace

// With `self`, the node's own tags are written; without it, only its content. The walk descends to
// a first child when there is one. Otherwise it closes the current node and moves to the next
// sibling, climbing to the parent and closing it when there is none. It stops on returning to
// `node`.
void SerializeNode(const Node* node, bool self, std::wstring& out)
{
    if (!self && IsRawText(node->AsElement())) {
        std::wstring joined;
        for (const Node* c = node->FirstChild(); c; c = c->NextSibling())
            if (c->IsText())
                joined.append(static_cast<const Text*>(c)->Data());
        WriteRawText(joined, node->AsElement()->LocalName(), out);
        return;
    }
    const Node* cur = self ? node : node->FirstChild();
    while (cur) {
        Open(cur, out);
        const Element* e = cur->AsElement();
        if (cur->FirstChild() && !(e && (HasFlag(e->Tag(), kVoid) || IsRawText(e)))) {
            cur = cur->FirstChild();
            continue;
        }
        for (;;) {
            Close(cur, out);
            if (self && cur == node)
                return;
            if (const Node* next = cur->NextSibling()) {
                cur = next;
                break;
            }
            cur = cur->Parent();
            // A null parent means the walk left the tree, so it ends there too.
            if (!cur || (!self && cur == node))
                return;
        }
    }
}

}  // namespace htmledit
