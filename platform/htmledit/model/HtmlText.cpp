// Text of an element the way the legacy engine reads it: br is CRLF, a block starts on
// a line of its own, a paragraph is set apart by an empty line, markup blanks collapse.
#include "HtmlTreeOps.h"
#include "HtmlTextWalk.h"

#include <algorithm>

namespace htmledit {

namespace {

using namespace textrules;

// Holds pending line breaks, a space and a tab until the next visible character, so blanks and
// breaks at the end are never written.
class TextWriter {
public:
    // Pending breaks take the maximum, not the sum. The end of a p (2) followed by a div start (1)
    // gives one empty line, and any pending space or tab is cancelled.
    void Break(int lines)
    {
        m_breaks = std::max(m_breaks, lines);
        m_space = false;
        m_tab = false;
    }
    void Tab() { m_tab = true; }
    // A br always writes CRLF, after any pending breaks, even at the very start of the text.
    void LineBreak()
    {
        m_space = false;
        m_tab = false;
        Flush();
        m_out.append(L"\r\n");
    }
    // Runs of blanks shrink to one pending space, written only when a non-blank follows.
    void Collapsed(std::wstring_view s)
    {
        for (wchar_t c : s) {
            if (IsBlank(c)) {
                m_space = true;
            } else {
                Flush();
                m_out.push_back(c);
            }
        }
    }
    // CR, LF and CRLF each become one CRLF; every other character is copied as it is.
    void Preserved(std::wstring_view s)
    {
        if (s.empty())
            return;
        Flush();
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == L'\r' || s[i] == L'\n') {
                if (s[i] == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n')
                    ++i;
                m_out.append(L"\r\n");
            } else {
                m_out.push_back(s[i]);
            }
        }
    }
    std::wstring Take() { return std::move(m_out); }

private:
    // Counts at most two CRLF already at the end. When the text ends "x\r\n", Break(2) adds only
    // one more.
    size_t TrailingLineBreaks() const
    {
        size_t n = 0;
        for (size_t i = m_out.size(); n < 2 && i >= 2 && m_out[i - 1] == L'\n' && m_out[i - 2] == L'\r';
             i -= 2)
            ++n;
        return n;
    }
    // Block boundaries and blanks count only when more text follows.
    void Flush()
    {
        // Nothing written yet means leading block breaks and spaces are dropped.
        if (m_out.empty()) {
            m_breaks = 0;
            m_space = false;
        }
        if (m_breaks > 0) {
            for (size_t n = TrailingLineBreaks(); n < static_cast<size_t>(m_breaks); ++n)
                m_out.append(L"\r\n");
            m_breaks = 0;
        }
        if (m_tab) {
            m_out.push_back(L'\t');
            m_tab = false;
            m_space = false;
        }
        // No space follows a line end or a tab.
        if (m_space && m_out.back() != L'\n' && m_out.back() != L'\t')
            m_out.push_back(L' ');
        m_space = false;
    }

    std::wstring m_out;
    int m_breaks = 0;
    bool m_space = false;
    bool m_tab = false;
};

}  // namespace

std::wstring ReadText(const Element* root)
{
    // Raw-text elements give just the joined data of their direct text children.
    if (HasFlag(root->Tag(), kRawText)) {
        std::wstring out;
        for (const Node* c = root->FirstChild(); c; c = c->NextSibling())
            if (c->IsText())
                out.append(static_cast<const Text*>(c)->Data());
        return out;
    }
    // The writer, and how many elements around the current node keep their blanks.
    struct Visitor {
        TextWriter w;
        int keepBlanks = 0;
        void Break(int lines) { w.Break(lines); }
        void Tab() { w.Tab(); }
        void LineBreak(const Element*) { w.LineBreak(); }
        // Only elements with children are counted, because WalkText calls Close only for those;
        // this keeps the count balanced.
        void Open(const Element* e, bool hasChildren) { keepBlanks += hasChildren && KeepsBlanks(e) ? 1 : 0; }
        void Close(const Element* e) { keepBlanks -= KeepsBlanks(e) ? 1 : 0; }
        void Content(const Text* t)
        {
            if (t->Literal() || keepBlanks > 0)
                w.Preserved(t->Data());
            else
                w.Collapsed(t->Data());
        }
    } v;
    // Counting the root and its ancestors means the text of an element inside a pre keeps its
    // blanks.
    for (const Element* e = root; e; e = e->Parent())
        v.keepBlanks += KeepsBlanks(e) ? 1 : 0;
    WalkText(root, v);
    return v.w.Take();
}

// Inserts the text as text nodes with a br at each line end, all before `before`, or at the end
// when it is null. "a\r\nb" gives "a", br, "b", and an empty string inserts nothing.
void WriteText(Element* parent, Node* before, std::wstring_view text)
{
    Document& doc = parent->OwnerDocument();
    auto put = [&](Node* n) {
        if (before)
            TreeOps::InsertBefore(before, n);
        else
            TreeOps::Append(parent, n);
    };
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != L'\r' && text[i] != L'\n')
            continue;
        if (i > start)
            put(TreeOps::NewText(doc, std::wstring(text.substr(start, i - start)), true));
        if (i == text.size())
            break;
        // CRLF is one line end, giving one br.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        put(TreeOps::NewElement(doc, HtmlTag::Br, {}));
        start = i + 1;
    }
}

}  // namespace htmledit
