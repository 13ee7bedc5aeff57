/*
 * Splits an HTML string into tokens, one per call to Next, moving m_pos forward. Next looks at the
 * character after '<' and hands off to the lexers for start tags, end tags, comments, doctypes and
 * bogus comments; anything else is lexed as text, with character references decoded on the way. A
 * start tag whose tag has the raw-text flag sets m_raw, and the next call then reads text up to
 * the matching end tag in LexRawText. ReadAllAsText does the same up to the end of the input.
 * Lexers that yield nothing return false, and Next loops until it has a token or reaches the end.
 */
#include "HtmlTokenizer.h"

#include "HtmlEntities.h"

#include <algorithm>
#include <cstdint>

namespace htmledit {

namespace {

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f';
}
bool IsLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
wchar_t Lower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

// A few attributes are checked for repeats by a scan; more are kept and sorted out
// now and then, which copies no names and keeps memory within twice what stays.
constexpr size_t kLinearAttributeCheck = 16;

// Keeps the first attribute of each name, in their order.
void RemoveRepeats(std::vector<Attribute>& attrs)
{
    // Sorts indices, not attributes, by name. stable_sort keeps equal names in input order, so the
    // first of each name is the one not marked. For names b, a, b, c the order is 1, 0, 2, 3;
    // index 2 is marked, leaving b, a, c.
    std::vector<uint32_t> order(attrs.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&attrs](uint32_t a, uint32_t b) { return attrs[a].name < attrs[b].name; });
    std::vector<bool> repeat(attrs.size());
    for (size_t i = 1; i < order.size(); ++i)
        repeat[order[i]] = attrs[order[i]].name == attrs[order[i - 1]].name;
    size_t kept = 0;
    for (size_t i = 0; i < attrs.size(); ++i) {
        if (repeat[i])
            continue;
        if (kept != i)
            attrs[kept] = std::move(attrs[i]);
        ++kept;
    }
    attrs.resize(kept);
}

}  // namespace

// Copies the character at `i`, reading CR LF and CR as LF and NUL as U+FFFD.
void Tokenizer::AppendChar(std::wstring& out, size_t& i) const
{
    // Advances `i` by two for CR LF, otherwise by one.
    const wchar_t c = m_in[i++];
    if (c == L'\r') {
        if (i < m_in.size() && m_in[i] == L'\n')
            ++i;
        out.push_back(L'\n');
    } else {
        out.push_back(c == 0 ? L'\xFFFD' : c);
    }
}

// Copies the character or the character reference at `i`; an '&' that starts no
// reference stays as it is.
void Tokenizer::AppendTextAt(std::wstring& out, size_t& i, bool inAttribute) const
{
    if (m_in[i] != L'&') {
        AppendChar(out, i);
        return;
    }
    // `used` counts the characters after '&' that the reference took; zero keeps a plain '&'.
    const size_t used = DecodeReference(m_in, i + 1, inAttribute, out);
    if (used == 0)
        out.push_back(L'&');
    i += 1 + used;
}

bool Tokenizer::IsTagStart(size_t at) const
{
    // A '<' at the end, or one followed by anything other than a letter, '/', '!' or '?', is text,
    // as in "a < b".
    if (at + 1 >= m_in.size())
        return false;
    const wchar_t c = m_in[at + 1];
    return IsLetter(c) || c == L'/' || c == L'!' || c == L'?';
}

void Tokenizer::Next(Token& t)
{
    // Clears the token so that one Token object can be reused for every call.
    t.name.clear();
    t.attrs.clear();
    t.data.clear();
    t.selfClosing = false;
    t.form = CommentForm::Dashes;
    for (;;) {
        if (m_pos >= m_in.size()) {
            t.kind = Token::Eof;
            return;
        }
        if (m_raw) {
            LexRawText(t);
            // An empty raw run, such as "<script></script>", loops so that the end tag is lexed
            // next.
            if (!t.data.empty())
                return;
            continue;
        }
        if (m_in[m_pos] != L'<' || !IsTagStart(m_pos)) {
            if (LexText(t))
                return;
            continue;
        }
        const wchar_t c = m_in[m_pos + 1];
        if (IsLetter(c)) {
            if (LexStartTag(t))
                return;
        } else if (c == L'/') {
            // "</3>" is neither an end tag nor "</>", so it becomes a bogus comment.
            if (m_pos + 2 < m_in.size() && IsLetter(m_in[m_pos + 2])) {
                if (LexEndTag(t))
                    return;
            } else if (m_pos + 2 < m_in.size() && m_in[m_pos + 2] == L'>') {
                m_pos += 3;  // "</>" is dropped
            } else if (m_pos + 2 >= m_in.size()) {
                t.kind = Token::Text;  // "</" at the end stays text
                t.data = L"</";
                m_pos = m_in.size();
                return;
            } else {
                LexBogusComment(t, m_pos + 2, CommentForm::Slash);
                return;
            }
        } else if (c == L'!') {
            if (m_in.substr(m_pos, 4) == L"<!--") {
                LexComment(t);
                return;
            }
            // substr clamps at the end, so the size check makes sure all seven letters exist
            // before "DOCTYPE" is matched in any case.
            std::wstring_view rest = m_in.substr(m_pos + 2, 7);
            bool doctype = rest.size() == 7;
            for (size_t i = 0; doctype && i < 7; ++i)
                doctype = Lower(rest[i]) == L"doctype"[i];
            if (doctype) {
                LexDoctype(t);
                return;
            }
            LexBogusComment(t, m_pos + 2, CommentForm::Bang);
            return;
        } else {
            LexBogusComment(t, m_pos + 1, CommentForm::Question);  // "<?...>" keeps the '?'
            return;
        }
    }
}

bool Tokenizer::LexText(Token& t)
{
    t.kind = Token::Text;
    size_t i = m_pos;
    while (i < m_in.size()) {
        const wchar_t c = m_in[i];
        // A '<' that starts no tag is kept as a literal character.
        if (c == L'<') {
            if (IsTagStart(i))
                break;
            t.data.push_back(c);
            ++i;
        } else {
            AppendTextAt(t.data, i, false);
        }
    }
    m_pos = i;
    return !t.data.empty();
}

bool Tokenizer::ReadAttributeValue(std::wstring& value)
{
    const size_t n = m_in.size();
    const wchar_t q = m_in[m_pos];
    // A quoted value runs to the same quote; with no closing quote it returns false and the caller
    // drops the tag. An unquoted value ends at a blank or '>', so "href=a/b" keeps its '/'.
    if (q == L'"' || q == L'\'') {
        size_t i = m_pos + 1;
        while (i < n && m_in[i] != q)
            AppendTextAt(value, i, true);
        if (i >= n)
            return false;
        m_pos = i + 1;
        return true;
    }
    size_t i = m_pos;
    while (i < n && !IsSpace(m_in[i]) && m_in[i] != L'>')
        AppendTextAt(value, i, true);
    m_pos = i;
    return true;
}

// Appends the lower-cased tag name that starts at `i` to `name`; where it ends.
size_t Tokenizer::ReadTagName(size_t i, std::wstring& name) const
{
    const size_t n = m_in.size();
    while (i < n && !IsSpace(m_in[i]) && m_in[i] != L'/' && m_in[i] != L'>') {
        name.push_back(m_in[i] == 0 ? L'\xFFFD' : Lower(m_in[i]));
        ++i;
    }
    return i;
}

// A tag cut off by the end of the input is dropped, as browsers do.
bool Tokenizer::LexStartTag(Token& t)
{
    const size_t n = m_in.size();
    m_pos = ReadTagName(m_pos + 1, t.name);
    // The first sorting pass happens at 32 attributes.
    size_t sortAt = 2 * kLinearAttributeCheck;
    for (;;) {
        while (m_pos < n && IsSpace(m_in[m_pos]))
            ++m_pos;
        if (m_pos >= n)
            break;
        const wchar_t c = m_in[m_pos];
        if (c == L'>') {
            ++m_pos;
            t.kind = Token::StartTag;
            // Above 16 attributes the linear check stopped, so repeats are removed here before the
            // tag is returned.
            if (t.attrs.size() > kLinearAttributeCheck)
                RemoveRepeats(t.attrs);
            const HtmlTag tag = LookupTag(t.name);
            // For raw-text tags such as script or title, the next call reads text up to the
            // matching end tag.
            if (HasFlag(tag, kRawText)) {
                m_raw = true;
                m_rawName = t.name;
                m_rawEscapable = HasFlag(tag, kEscapable);
                m_rawToEnd = false;
            }
            return true;
        }
        if (c == L'/') {
            ++m_pos;
            // A '/' not followed by '>' is skipped.
            if (m_pos < n && m_in[m_pos] == L'>')
                t.selfClosing = true;
            continue;
        }
        Attribute a;
        // For "<a =x>" the attribute name is "=x" with an empty value.
        a.name.push_back(c == 0 ? L'\xFFFD' : Lower(c));  // may be '='
        ++m_pos;
        while (m_pos < n && !IsSpace(m_in[m_pos]) && m_in[m_pos] != L'/' && m_in[m_pos] != L'>' &&
               m_in[m_pos] != L'=') {
            a.name.push_back(m_in[m_pos] == 0 ? L'\xFFFD' : Lower(m_in[m_pos]));
            ++m_pos;
        }
        while (m_pos < n && IsSpace(m_in[m_pos]))
            ++m_pos;
        if (m_pos < n && m_in[m_pos] == L'=') {
            ++m_pos;
            while (m_pos < n && IsSpace(m_in[m_pos]))
                ++m_pos;
            // "a=>" gives an empty value; the end of input, or an unclosed quote, drops the whole
            // tag.
            if (m_pos >= n || (m_in[m_pos] != L'>' && !ReadAttributeValue(a.value)))
                break;
        }
        // The first of repeated attributes holds.
        bool repeated = false;
        if (t.attrs.size() < kLinearAttributeCheck)
            for (const Attribute& b : t.attrs)
                repeated = repeated || b.name == a.name;
        if (!repeated)
            t.attrs.push_back(std::move(a));
        // Removes repeats and doubles the threshold from what remains; it never goes down. With 20
        // distinct names kept, the next pass comes at 40.
        if (t.attrs.size() >= sortAt) {
            RemoveRepeats(t.attrs);
            sortAt = std::max(sortAt, 2 * t.attrs.size());
        }
    }
    // End of input inside the tag.
    m_pos = n;
    t.name.clear();
    t.attrs.clear();
    return false;
}

bool Tokenizer::LexEndTag(Token& t)
{
    const size_t n = m_in.size();
    // Anything after the name up to '>' is skipped. Without a '>' the tag and the rest of the
    // input are dropped.
    const size_t i = ReadTagName(m_pos + 2, t.name);
    const size_t end = m_in.find(L'>', i);
    if (end == std::wstring_view::npos) {
        m_pos = n;
        t.name.clear();
        return false;
    }
    m_pos = end + 1;
    t.kind = Token::EndTag;
    return true;
}

void Tokenizer::LexComment(Token& t)
{
    t.kind = Token::Comment;
    const size_t begin = m_pos + 4;
    // "<!-->" and "<!--->" are empty comments.
    if (m_in.substr(begin, 1) == L">") {
        m_pos = begin + 1;
        return;
    }
    if (m_in.substr(begin, 2) == L"->") {
        m_pos = begin + 2;
        return;
    }
    // A comment with no "-->" runs to the end of the input.
    size_t end = m_in.find(L"-->", begin);
    const size_t stop = end == std::wstring_view::npos ? m_in.size() : end;
    for (size_t i = begin; i < stop;)
        AppendChar(t.data, i);
    m_pos = end == std::wstring_view::npos ? m_in.size() : end + 3;
}

void Tokenizer::LexBogusComment(Token& t, size_t dataStart, CommentForm form)
{
    t.kind = Token::Comment;
    t.form = form;
    // The data runs from `dataStart` to the first '>', with CR and NUL normalized. With no '>' it
    // takes the rest of the input.
    const size_t end = m_in.find(L'>', dataStart);
    const size_t stop = end == std::wstring_view::npos ? m_in.size() : end;
    for (size_t i = dataStart; i < stop;)
        AppendChar(t.data, i);
    m_pos = end == std::wstring_view::npos ? m_in.size() : end + 1;
}

void Tokenizer::LexDoctype(Token& t)
{
    // The data starts after "<!", so "<!DOCTYPE html>" gives the data "DOCTYPE html".
    LexBogusComment(t, m_pos + 2, CommentForm::Bang);
    t.kind = Token::Doctype;
}

// The rest of the input becomes text with no end tag searched; `escapable` decides whether
// references are decoded.
void Tokenizer::ReadAllAsText(bool escapable)
{
    m_raw = true;
    m_rawToEnd = true;
    m_rawEscapable = escapable;
}

void Tokenizer::LexRawText(Token& t)
{
    t.kind = Token::Text;
    const size_t n = m_in.size();
    size_t stop = n;
    if (!m_rawToEnd) {
        // Looks for "</" followed by the raw name in any case and then a blank, '/', '>' or the
        // end; "</scriptx>" does not end a script.
        for (size_t at = m_in.find(L"</", m_pos); at != std::wstring_view::npos;
             at = m_in.find(L"</", at + 2)) {
            const size_t nameEnd = at + 2 + m_rawName.size();
            // A name cut off by the end of the input cannot match, so the rest is text.
            if (nameEnd > n)
                break;
            bool same = true;
            for (size_t k = 0; same && k < m_rawName.size(); ++k)
                same = Lower(m_in[at + 2 + k]) == m_rawName[k];
            if (same &&
                (nameEnd == n || IsSpace(m_in[nameEnd]) || m_in[nameEnd] == L'/' || m_in[nameEnd] == L'>')) {
                stop = at;
                break;
            }
        }
    }
    // Escapable elements such as title and textarea decode references. Others are copied with only
    // NUL replaced, and CR is kept as it is.
    if (m_rawEscapable) {
        for (size_t i = m_pos; i < stop;)
            AppendTextAt(t.data, i, false);
    } else {
        t.data.reserve(stop - m_pos);
        for (size_t i = m_pos; i < stop; ++i)
            t.data.push_back(m_in[i] == 0 ? L'\xFFFD' : m_in[i]);
    }
    m_pos = stop;
    // Leaving raw mode lets the next call lex the end tag as usual.
    m_raw = false;
}

}  // namespace htmledit
