/*
 * Builds benchmark inputs: HTML made of repeated paragraphs, of mail-like quoted lines or of
 * styled span pairs, the same mail as plain text, and a cheap HTML-to-RTF conversion.
 * MailParagraphs gives MailText and MailHtml the same lines, so both forms hold one mail. CheapRtf
 * walks the element tree depth first without recursion, keeps a stack of inherited Styles and
 * feeds CheapWriter. The writer holds paragraph breaks back, collapses blanks and puts each run of
 * one style in a brace group. Finish must come last, since it adds the font and colour tables in
 * front of the body.
 */
#include "BenchInputs.h"

#include "RtfText.h"
#include "SurfaceFormat.h"
#include "TestSupport.h"

#include <map>
#include <vector>

namespace bench {

namespace {

// Counts UTF-8 bytes for each UTF-16 unit: 1 below 0x80, 2 below 0x800, otherwise 3, so "日" counts
// 3.
size_t Utf8Length(const std::wstring& s)
{
    size_t n = 0;
    for (wchar_t c : s)
        n += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    return n;
}

// Escapes only &, < and >, enough for text content; quotes stay as they are, and an eighth more is
// reserved for the longer entities.
std::string EscapeHtml(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 8);
    for (wchar_t c : text) {
        if (c == L'&')
            out += L"&amp;";
        else if (c == L'<')
            out += L"&lt;";
        else if (c == L'>')
            out += L"&gt;";
        else
            out += c;
    }
    return testing_support::WideToUtf8(out);
}

// The mail as lines of paragraphs: each paragraph ends with an empty line.
std::vector<std::vector<std::wstring>> MailParagraphs(size_t bytes)
{
    std::vector<std::vector<std::wstring>> paragraphs;
    size_t total = 0;
    for (int paragraph = 0; total < bytes; ++paragraph) {
        std::vector<std::wstring>& lines = paragraphs.emplace_back();
        for (int line = 0; line < 5 && total < bytes; ++line) {
            // Paragraphs whose number is not a multiple of 3 are quoted with "> > ".
            std::wstring s = paragraph % 3 ? L"> > " : L"";
            s += L"This is line " + std::to_wstring(line) + L" of paragraph " + std::to_wstring(paragraph);
            s += line % 2 ? L" costs 1," : L", with 日本語 text.";
            total += Utf8Length(s) + 2;
            lines.push_back(std::move(s));
        }
        total += 2;
    }
    return paragraphs;
}

// A zero font, size or colour means the document default; equality decides where a new RTF group
// starts.
struct Style {
    int font = 0;
    int halfPoints = 0;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const Style&) const = default;
};

class CheapWriter {
public:
    CheapWriter(const std::wstring& face, int halfPoints) : m_halfPoints(halfPoints)
    {
        Font(face);
        m_body.reserve(1 << 20);
    }

    // Starts from the parent's style. B/Strong and I/Em only ever set flags, but an inline
    // font-weight such as "normal" or 400 clears an inherited bold.
    Style StyleOf(const htmledit::Element* e, Style s)
    {
        if (e->Is(htmledit::HtmlTag::B) || e->Is(htmledit::HtmlTag::Strong))
            s.bold = true;
        if (e->Is(htmledit::HtmlTag::I) || e->Is(htmledit::HtmlTag::Em))
            s.italic = true;
        const std::wstring* style = e->FindAttribute(L"style");
        if (!style || style->empty())
            return s;
        const htmledit::InlineStyle inline_(htmledit::ElementRef(const_cast<htmledit::Element*>(e)));
        for (const auto& [name, value] : inline_.Properties()) {
            if (name == L"font-family") {
                const std::wstring first = htmledit::CssFirstFamily(value);
                if (!first.empty())
                    s.font = Font(first);
            } else if (name == L"font-size") {
                // The inherited size, or the writer's default, goes in and the parsed size comes
                // back in the same variable; it is kept only when parsing succeeds.
                int half = s.halfPoints ? s.halfPoints : m_halfPoints;
                if (htmledit::ParseCssFontSize(value, half, half))
                    s.halfPoints = half;
            } else if (name == L"color") {
                htmledit::Color c = htmledit::kNoColor;
                if (htmledit::ParseCssColor(value, c))
                    s.color = Color(c);
            } else if (name == L"font-weight") {
                s.bold = value.find(L"bold") != std::wstring::npos || _wtoi(value.c_str()) >= 600;
            }
        }
        return s;
    }

    // Pending breaks take the largest request, not the sum, so a closing P (2) next to an opening
    // Div (1) gives two \par. Before any output a break is dropped, so the body never starts with
    // \par.
    void Break(int lines)
    {
        if (m_written)
            m_breaks = std::max(m_breaks, lines);
        m_space = false;
    }
    // Writes at once, after any pending block breaks.
    void LineBreak()
    {
        Flush();
        m_body += "\\par\n";
        m_written = true;
        m_lineStart = true;
    }
    // Outside literal text, any run of blanks becomes one pending space. That space is written
    // only before a later character that is not at a line start, so blanks at the end or after a
    // break vanish.
    void Text(const std::wstring& text, bool literal, const Style& s)
    {
        for (wchar_t c : text) {
            const bool blank = c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
            if (blank && !literal) {
                m_space = !m_lineStart || m_breaks == 0;
                continue;
            }
            Flush();
            if (m_space && !m_lineStart)
                Char(L' ', s);
            m_space = false;
            Char(c, s);
        }
    }

    // The colour table starts with an empty entry for the default colour, which is why Color
    // numbers from 1; \deff0 points at the face given to the constructor.
    std::string Finish()
    {
        if (m_inGroup)
            m_body += '}';
        std::string out = "{\\rtf1\\ansi\\ansicpg932\\uc1\\deff0{\\fonttbl" + m_fonts + "}{\\colortbl;" +
                          m_colors + "}\\pard\\plain\\fs" + std::to_string(m_halfPoints) + ' ';
        return out + m_body + '}';
    }

private:
    // Writes the held-back breaks; a space pending across them is dropped.
    void Flush()
    {
        if (m_breaks > 0) {
            for (int i = 0; i < m_breaks; ++i)
                m_body += "\\par\n";
            m_breaks = 0;
            m_lineStart = true;
            m_space = false;
        }
    }
    // Opens a new brace group only when the style changes. The default style writes characters
    // bare, outside any group, and only fields that are not zero become keywords.
    void Char(wchar_t c, const Style& s)
    {
        if (!m_inGroup || !(s == m_group)) {
            if (m_inGroup)
                m_body += '}';
            m_inGroup = !(s == Style{});
            m_group = s;
            if (m_inGroup) {
                m_body += '{';
                if (s.font)
                    m_body += "\\f" + std::to_string(s.font);
                if (s.halfPoints)
                    m_body += "\\fs" + std::to_string(s.halfPoints);
                if (s.color)
                    m_body += "\\cf" + std::to_string(s.color);
                if (s.bold)
                    m_body += "\\b";
                if (s.italic)
                    m_body += "\\i";
                m_body += ' ';
            }
        }
        htmledit::AppendRtfChar(m_body, c);
        m_written = true;
        m_lineStart = false;
    }
    // Faces are numbered in the order first seen, so the constructor's face is 0. When
    // RtfFontEntry fails, 0 is returned and nothing is cached, so the same face is tried again on
    // each call.
    int Font(const std::wstring& face)
    {
        if (auto it = m_fontIndex.find(face); it != m_fontIndex.end())
            return it->second;
        std::string entry;
        const int index = static_cast<int>(m_fontIndex.size());
        if (!htmledit::RtfFontEntry(face, index, entry, htmledit::RtfCodePage{932, SHIFTJIS_CHARSET}))
            return 0;
        m_fonts += entry;
        m_fontIndex.emplace(face, index);
        return index;
    }
    // Each distinct colour gets the next number from 1 and one \red\green\blue entry.
    int Color(htmledit::Color c)
    {
        if (auto it = m_colorIndex.find(c); it != m_colorIndex.end())
            return it->second;
        const int index = static_cast<int>(m_colorIndex.size()) + 1;
        m_colors += "\\red" + std::to_string(htmledit::RedOf(c)) + "\\green" +
                    std::to_string(htmledit::GreenOf(c)) + "\\blue" + std::to_string(htmledit::BlueOf(c)) +
                    ";";
        m_colorIndex.emplace(c, index);
        return index;
    }

    int m_halfPoints;
    std::string m_body, m_fonts, m_colors;
    std::map<std::wstring, int> m_fontIndex;
    std::map<htmledit::Color, int> m_colorIndex;
    Style m_group;
    bool m_inGroup = false;
    bool m_written = false;
    bool m_lineStart = true;
    bool m_space = false;
    int m_breaks = 0;
};

// Tags that start or end a paragraph in CheapRtf; every other element stays inline.
bool IsBlock(htmledit::HtmlTag tag)
{
    using htmledit::HtmlTag;
    switch (tag) {
    case HtmlTag::P:
    case HtmlTag::Div:
    case HtmlTag::Li:
    case HtmlTag::Ul:
    case HtmlTag::Ol:
    case HtmlTag::Blockquote:
    case HtmlTag::Pre:
    case HtmlTag::H1:
    case HtmlTag::H2:
    case HtmlTag::H3:
    case HtmlTag::H4:
    case HtmlTag::H5:
    case HtmlTag::H6:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string ParagraphsHtml(int count)
{
    std::string html = "<html><body>";
    html.reserve(static_cast<size_t>(count) * 64 + 64);
    for (int i = 0; i < count; ++i)
        html += "<p>Paragraph " + std::to_string(i) + " of the file, a short one with some words.</p>\n";
    return html + "</body></html>";
}

std::wstring MailText(size_t bytes)
{
    std::wstring text;
    for (const auto& paragraph : MailParagraphs(bytes)) {
        for (const std::wstring& line : paragraph)
            text += line + L"\r\n";
        text += L"\r\n";
    }
    return text;
}

std::string MailHtml(size_t bytes)
{
    std::string html = "<html><head><meta charset=\"utf-8\"></head><body>";
    for (const auto& paragraph : MailParagraphs(bytes)) {
        html += "<p>";
        for (size_t i = 0; i < paragraph.size(); ++i)
            html += (i ? "<br>\n" : "") + EscapeHtml(paragraph[i]);
        html += "</p>\n";
    }
    return html + "</body></html>";
}

// Writes count / 2 pairs of source and translation spans, opening a new div every 10 pairs.
std::string SpansHtml(int count)
{
    static const char kSource[] =
        "<span class=\"ZLHTML_ORG\" style=\"font-family: Arial; font-size: 11pt; font-weight: normal; "
        "color: #000000\">";
    static const char kTranslation[] =
        "<span class=\"ZLHTML_TXN\" style=\"font-family: ＭＳ 明朝; font-size: 12pt; font-weight: bold; "
        "color: #a52a00\">";
    std::string html = "<html><head><meta charset=\"utf-8\"></head><body>";
    for (int i = 0; i < count / 2; ++i) {
        if (i % 10 == 0)
            html += i ? "</div>\n<div>" : "<div>";
        html += kSource;
        html += "The sentence number " + std::to_string(i) + " is here. </span>";
        html += kTranslation;
        html += "これは" + std::to_string(i) + "番目の文です。</span>";
    }
    return html + "</div></body></html>";
}

// Opening a block asks for one break and closing it asks for two after P and one otherwise; Br
// writes its break at once.
std::string CheapRtf(const htmledit::Element* body, const std::wstring& face, int halfPoints)
{
    using htmledit::HtmlTag;
    using htmledit::Node;
    CheapWriter w(face, halfPoints);
    std::vector<Style> styles{Style{}};
    auto close = [&](const htmledit::Element* e) {
        if (IsBlock(e->Tag()))
            w.Break(e->Is(HtmlTag::P) ? 2 : 1);
    };
    const Node* n = body->FirstChild();
    while (n) {
        if (n->IsText()) {
            const auto* t = static_cast<const htmledit::Text*>(n);
            w.Text(t->Data(), t->Literal(), styles.back());
        } else if (const htmledit::Element* e = n->AsElement()) {
            if (e->Is(HtmlTag::Br)) {
                w.LineBreak();
            } else {
                if (IsBlock(e->Tag()))
                    w.Break(1);
                // An element with children pushes its style and descends. A childless element, or
                // Script or Style with all their content skipped, is closed at once.
                if (e->FirstChild() && !e->Is(HtmlTag::Script) && !e->Is(HtmlTag::Style)) {
                    styles.push_back(w.StyleOf(e, styles.back()));
                    n = e->FirstChild();
                    continue;
                }
                close(e);
            }
        }
        // Climbing out of the last child pops that parent's style and closes it. Reaching body, or
        // no parent, ends the walk, so body is never closed.
        while (n && !n->NextSibling()) {
            n = n->Parent();
            if (!n || n == body) {
                n = nullptr;
                break;
            }
            styles.pop_back();
            close(n->AsElement());
        }
        if (n)
            n = n->NextSibling();
    }
    return w.Finish();
}

}  // namespace bench
