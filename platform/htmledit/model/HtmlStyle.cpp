// Inline style: the declarations of the `style` attribute read and written as a map.
#include "HtmlTextRules.h"
#include "HtmlTreeOps.h"

namespace htmledit {

namespace {

using Declarations = std::vector<std::pair<std::wstring, std::wstring>>;

// Drops leading and trailing CSS blanks (space, tab, LF, CR, FF) by narrowing the view, so nothing
// is copied. An all-blank input gives an empty view.
std::wstring_view Trim(std::wstring_view s)
{
    const auto blank = [](wchar_t c) {
        return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f';
    };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Trims, then lower-cases ASCII letters only; other characters are kept as they are. For example "
// Color " gives "color".
std::wstring LowerName(std::wstring_view s)
{
    std::wstring out(Trim(s));
    for (wchar_t& c : out)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c + 32);
    return out;
}

// Splits at ';' outside quotes and parentheses, so "url(a;b)" stays one value. A quote
// or parenthesis left open at the end is closed there, as CSS reads it, so that the
// declarations written after it when the map is written do not fall inside it.
Declarations Parse(std::wstring_view text)
{
    Declarations out;
    size_t start = 0;
    wchar_t quote = 0;
    int depth = 0;
    // The loop runs one step past the end and reads a virtual ';' there, so the last declaration
    // is cut off by the same code as the others.
    for (size_t i = 0; i <= text.size(); ++i) {
        const wchar_t c = i < text.size() ? text[i] : L';';
        // Inside quotes every character is skipped, except at the virtual end, which falls through
        // so that an unclosed quote cannot swallow the last declaration.
        if (quote) {
            if (c == quote && i < text.size())
                quote = 0;
            else if (i < text.size())
                continue;
        } else if (c == L'"' || c == L'\'') {
            quote = c;
            continue;
        } else if (c == L'(') {
            ++depth;
        } else if (c == L')' && depth > 0) {
            --depth;
        }
        // Only a ';' at depth zero and outside quotes ends a declaration; at the virtual end one
        // always does.
        if (c != L';' || (depth > 0 && i < text.size()) || (quote && i < text.size()))
            continue;
        const std::wstring_view decl = text.substr(start, i - start);
        start = i + 1;
        // The first colon splits the name from the value, so "background: url(a:b)" keeps its
        // later colon in the value.
        const size_t colon = decl.find(L':');
        // A piece with no colon is dropped; start has already moved past it.
        if (colon == std::wstring_view::npos)
            continue;
        std::wstring name = LowerName(decl.substr(0, colon));
        std::wstring value(Trim(decl.substr(colon + 1)));
        if (name.empty() || value.empty())
            continue;
        // For "a: url('x" the loop ends with the quote open and depth 1, so the value "url('x"
        // becomes "url('x')".
        if (i == text.size()) {
            if (quote)
                value.push_back(quote);
            value.append(static_cast<size_t>(depth), L')');
        }
        out.emplace_back(std::move(name), std::move(value));
    }
    return out;
}

// Only ASCII letters, digits and '-' are accepted, so a name can never carry a ':' or ';' into the
// written attribute.
bool ValidName(std::wstring_view name)
{
    if (name.empty())
        return false;
    for (wchar_t c : name)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-'))
            return false;
    return true;
}

// A value that would end its declaration early or leave a quote open would change
// other properties of the map; such a value is refused.
bool ValidValue(std::wstring_view value)
{
    wchar_t quote = 0;
    int depth = 0;
    for (wchar_t c : value) {
        // Control characters other than tab are refused even inside quotes.
        if (c < 0x20 && c != L'\t')
            return false;
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == L'"' || c == L'\'') {
            quote = c;
        } else if (c == L'(') {
            ++depth;
        } else if (c == L')') {
            // A ')' with no matching '(' is refused.
            if (--depth < 0)
                return false;
        } else if (c == L';' || c == L'{' || c == L'}') {
            return false;
        }
    }
    // An empty value passes here; Set treats it as removal.
    return quote == 0 && depth == 0;
}

// Expects `lower` already in lower case and folds `hay` by OR-ing 0x20. It is only a cheap check
// before parsing; the answer comes from the parse that follows.
bool ContainsIgnoringCase(std::wstring_view hay, std::wstring_view lower)
{
    for (size_t i = 0; i + lower.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < lower.size() && (hay[i + k] | 0x20) == lower[k])
            ++k;
        if (k == lower.size())
            return true;
    }
    return false;
}

}  // namespace

bool textrules::StyleKeepsBlanks(const Element* e)
{
    std::wstring value;
    // An element that already has a parsed map is read from it, without parsing the attribute
    // again.
    if (const Declarations* parsed = e->ParsedStyleIfAny()) {
        for (const auto& d : *parsed)
            if (d.first == L"white-space")
                value = d.second;
    } else {
        const std::wstring* text = e->FindAttribute(L"style");
        if (!text || !ContainsIgnoringCase(*text, L"white-space"))
            return false;
        // Names from Parse are lower case, so an exact compare works. When the property is
        // repeated, the last declaration wins.
        for (auto& d : Parse(*text))
            if (d.first == L"white-space")
                value = std::move(d.second);
    }
    for (wchar_t& c : value)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c + 32);
    // The value is compared in ASCII lower case, so "white-space: PRE" keeps blanks.
    return value == L"pre" || value == L"pre-wrap" || value == L"break-spaces";
}

// Parses the attribute lazily on first use. Later calls return the same map until DropParsedStyle
// clears the flag. Set edits this map in place through the returned reference.
Element::Declarations& Element::ParsedStyle()
{
    if (!m_styleParsed) {
        WriteStyle();
        const std::wstring* text = FindAttribute(L"style");
        m_style = text ? Parse(*text) : Declarations();
        m_styleParsed = true;
    }
    return m_style;
}

void Element::StyleChanged()
{
    // Only marks the map as needing to be written back to the attribute; WritePendingStyle does
    // the writing.
    m_stylePending = true;
    TreeOps::Touch(OwnerDocument(), false);
}

// Writes the map back into the first `style` attribute, or removes that attribute when the map is
// empty. Fields that are changed here in a const method must be mutable.
void Element::WritePendingStyle() const
{
    m_stylePending = false;
    auto at = m_attrs.begin();
    while (at != m_attrs.end() && !(at->name == L"style"))
        ++at;
    if (m_style.empty()) {
        if (at != m_attrs.end())
            m_attrs.erase(at);
        return;
    }
    size_t length = 0;
    // Each declaration costs its name and value plus 4 for ": " and "; ". For example, {color:
    // red} and {margin: 0} reserve 22 and give "color: red; margin: 0".
    for (const auto& d : m_style)
        length += d.first.size() + d.second.size() + 4;
    std::wstring text;
    text.reserve(length);
    for (const auto& d : m_style) {
        if (!text.empty())
            text.append(L"; ");
        text.append(d.first).append(L": ").append(d.second);
    }
    if (at != m_attrs.end())
        at->value = std::move(text);
    else
        m_attrs.push_back({L"style", std::move(text)});
}

// Forgets the map and any unwritten change, so the next ParsedStyle reads the attribute again.
void Element::DropParsedStyle()
{
    m_styleParsed = false;
    m_stylePending = false;
    m_style.clear();
}

// The name is trimmed and lower-cased. The last matching declaration wins, and an absent property
// gives an empty string. Parse drops empty values, so empty always means absent.
std::wstring InlineStyle::Get(std::wstring_view property) const
{
    const std::wstring name = LowerName(property);
    const wchar_t* value = L"";
    for (const auto& d : m_element->ParsedStyle())
        if (d.first == name)
            value = d.second.c_str();
    return value;
}

// The first declaration of the property takes the new value and its repeats go, so
// the map holds each property once after it has been set.
void InlineStyle::Set(std::wstring_view property, std::wstring_view value)
{
    // Validation comes before the undo note and any edit, so a refused call changes nothing.
    property = Trim(property);
    if (!ValidName(property))
        throw HtmlError(kErrorInvalidArg, "invalid style property name");
    value = Trim(value);
    if (!ValidValue(value))
        throw HtmlError(kErrorInvalidArg, "invalid style value");
    if (UndoHistory* undo = TreeOps::Undo(m_element->OwnerDocument()))
        undo->NoteAttributes(m_element.get());
    // The names kept are lower case, and a valid name is ASCII: compared in place, not
    // copied for every property of every span of an answer.
    const auto named = [property](const std::wstring& kept) {
        if (kept.size() != property.size())
            return false;
        for (size_t k = 0; k < kept.size(); ++k) {
            const wchar_t c = property[k];
            if ((c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c) != kept[k])
                return false;
        }
        return true;
    };
    Declarations& decls = m_element->ParsedStyle();
    // An empty value counts as already placed, so every match is dropped and nothing is appended.
    bool placed = value.empty();
    size_t kept = 0;
    // In-place compaction in order. For [color: red, margin: 0, color: blue], Set("Color",
    // "green") gives [color: green, margin: 0], and Set("color", "") gives [margin: 0].
    for (size_t i = 0; i < decls.size(); ++i) {
        if (!named(decls[i].first)) {
            if (kept != i)
                decls[kept] = std::move(decls[i]);
            ++kept;
        } else if (!placed) {
            decls[i].second.assign(value);
            if (kept != i)
                decls[kept] = std::move(decls[i]);
            ++kept;
            placed = true;
        }
    }
    decls.resize(kept);
    if (!placed)
        decls.emplace_back(LowerName(property), std::wstring(value));
    m_element->StyleChanged();
}

const std::vector<std::pair<std::wstring, std::wstring>>& InlineStyle::Properties() const
{
    return m_element->ParsedStyle();
}

}  // namespace htmledit
