// Markup of a subtree, written without recursion, as UTF-16 or straight as UTF-8.
#include "HtmlEncoding.h"
#include "HtmlTextRules.h"
#include "HtmlTreeOps.h"

namespace htmledit {

namespace {

bool KeepsLeadingNewline(HtmlTag t)
{
    return t == HtmlTag::Pre || t == HtmlTag::Listing || t == HtmlTag::Textarea;
}

template <class Out>
void EscapeText(std::wstring_view s, Out& out)
{
    for (wchar_t c : s) {
        switch (c) {
        case L'&':
            out.append(L"&amp;");
            break;
        case L'<':
            out.append(L"&lt;");
            break;
        case L'>':
            out.append(L"&gt;");
            break;
        case L'\r':
            out.append(L"&#13;");
            break;  // a raw CR would read back as LF
        default:
            out.push_back(c);
        }
    }
}

template <class Out>
void EscapeAttribute(std::wstring_view s, Out& out)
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

wchar_t Lower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

// Raw text is written as it is, except that what would end the element early is
// broken up ("</script>" becomes "<\/script>"), so the tree reads back the same.
template <class Out>
void WriteRawText(std::wstring_view s, std::wstring_view name, Out& out)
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

// Each form reads back as the same comment: what came in a form cannot hold what
// would end or change it (a '>', or "--" and "doctype" after "<!").
template <class Out>
void WriteComment(CommentForm form, std::wstring_view data, Out& out)
{
    switch (form) {
    case CommentForm::Dashes:
        out.append(L"<!--").append(data).append(L"-->");
        break;
    case CommentForm::Bang:
        out.append(L"<!").append(data).push_back(L'>');
        break;
    case CommentForm::Slash:
        out.append(L"</").append(data).push_back(L'>');
        break;
    case CommentForm::Question:
        out.append(L"<").append(data).push_back(L'>');
        break;
    }
}

bool IsRawText(const Element* e)
{
    return e && HasFlag(e->Tag(), kRawText) && !HasFlag(e->Tag(), kEscapable);
}

// Blanks that markup would fold: tabs, line ends, runs, and blanks at either end.
bool HasFoldingBlanks(std::wstring_view s)
{
    if (s.empty())
        return false;
    if (s.front() == L' ' || s.back() == L' ')
        return true;
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f' || (c == L' ' && s[i + 1] == L' '))
            return true;
    }
    return false;
}

// Set text keeps its blanks when read (HtmlText.cpp); outside an element that keeps
// them, it is written inside a span that keeps them too, so that a saved file reads
// back, and shows, the same text.
template <class Out>
void WriteText(const Text* t, int keepBlanks, Out& out)
{
    const Element* parent = t->Parent();
    const bool wrap = t->Literal() && keepBlanks == 0 && !(parent && HasFlag(parent->Tag(), kRawText)) &&
                      HasFoldingBlanks(t->Data());
    if (wrap)
        out.append(L"<span style=\"white-space: pre-wrap\">");
    EscapeText(t->Data(), out);
    if (wrap)
        out.append(L"</span>");
}

template <class Out>
void Open(const Node* n, int keepBlanks, Out& out)
{
    switch (n->Type()) {
    case NodeType::Text:
        WriteText(static_cast<const Text*>(n), keepBlanks, out);
        break;
    case NodeType::Comment: {
        const Comment* c = static_cast<const Comment*>(n);
        WriteComment(c->Form(), c->Data(), out);
        break;
    }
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

template <class Out>
void Close(const Node* n, Out& out)
{
    const Element* e = n->AsElement();
    if (!e || HasFlag(e->Tag(), kVoid))
        return;
    out.append(L"</").append(e->LocalName()).push_back(L'>');
}

// Gathers markup in a small UTF-16 buffer and encodes it as the buffer fills, so that
// saving never holds the whole document as UTF-16 beside its bytes.
class Utf8Writer {
public:
    explicit Utf8Writer(std::string& out) : m_out(out) { m_buffer.reserve(kChunk + 64); }
    void push_back(wchar_t c)
    {
        m_buffer.push_back(c);
        if (m_buffer.size() >= kChunk)
            Flush(false);
    }
    Utf8Writer& append(std::wstring_view s)
    {
        m_buffer.append(s);
        if (m_buffer.size() >= kChunk)
            Flush(false);
        return *this;
    }
    void Finish() { Flush(true); }

private:
    static constexpr size_t kChunk = 8192;
    void Flush(bool last)
    {
        size_t n = m_buffer.size();
        if (!last && n > 1 && m_buffer[n - 1] >= 0xD800 && m_buffer[n - 1] <= 0xDBFF)
            --n;  // a pair split by the chunk is encoded with the next one
        AppendUtf8(std::wstring_view(m_buffer).substr(0, n), m_out);
        m_buffer.erase(0, n);
    }
    std::string& m_out;
    std::wstring m_buffer;
};

template <class Out>
void Write(const Node* node, bool self, Out& out)
{
    if (!self && IsRawText(node->AsElement())) {
        std::wstring joined;
        for (const Node* c = node->FirstChild(); c; c = c->NextSibling())
            if (c->IsText())
                joined.append(static_cast<const Text*>(c)->Data());
        WriteRawText(joined, node->AsElement()->LocalName(), out);
        return;
    }
    // How many open elements around the current node keep blanks.
    int keepBlanks = 0;
    for (const Element* e = self ? node->Parent() : node->AsElement(); e; e = e->Parent())
        keepBlanks += textrules::KeepsBlanks(e) ? 1 : 0;
    const Node* cur = self ? node : node->FirstChild();
    while (cur) {
        Open(cur, keepBlanks, out);
        const Element* e = cur->AsElement();
        if (cur->FirstChild() && !(e && (HasFlag(e->Tag(), kVoid) || IsRawText(e)))) {
            keepBlanks += textrules::KeepsBlanks(e) ? 1 : 0;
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
            if (!cur || (!self && cur == node))
                return;
            keepBlanks -= textrules::KeepsBlanks(cur->AsElement()) ? 1 : 0;
        }
    }
}

}  // namespace

void SerializeNode(const Node* node, bool self, std::wstring& out)
{
    Write(node, self, out);
}

void SerializeComment(CommentForm form, std::wstring_view data, std::wstring& out)
{
    WriteComment(form, data, out);
}

void SerializeNodeUtf8(const Node* node, bool self, std::string& out)
{
    Utf8Writer writer(out);
    Write(node, self, writer);
    writer.Finish();
}

}  // namespace htmledit
