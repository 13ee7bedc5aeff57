// Model to RTF: a walk that follows the legacy text rules, writing formatted runs.
#include "RtfWriter.h"

#include "RtfText.h"
#include "HtmlTextWalk.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <unordered_map>

namespace htmledit {

namespace {

using namespace textrules;

// The control measures a run from its start for every line it wraps, and joins runs of
// one format before it wraps: a long run costs the square of its length. Long runs are
// cut every so many characters (at a blank when there is one) by switching between the
// run's colour and one that looks the same.
constexpr int kRunCutAtBlank = 200;
constexpr int kRunCutAnywhere = 800;

struct Frame {
    const Element* element = nullptr;
    CharStyle chars;
    ParaStyle para;
    int keepBlanks = 0;
    int listDepth = 0;
    ListKind listOf = ListKind::None;
};

Align ParseAlign(const std::wstring& v)
{
    std::wstring s;
    for (wchar_t c : v)
        if (c != L' ')
            s.push_back(static_cast<wchar_t>(towlower(c)));
    if (s == L"center" || s == L"middle")
        return Align::Center;
    if (s == L"right")
        return Align::Right;
    if (s == L"justify")
        return Align::Justify;
    return Align::Left;
}

bool HasAlign(const std::wstring& v)
{
    return !v.empty() && v.size() < 16;
}

std::wstring FileNameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The formatting an element gives its content, from its tag and its inline style.
void ApplyElement(const Element* e, Frame& f, int baseHalf)
{
    CharStyle& c = f.chars;
    ParaStyle& p = f.para;
    static const int kHeading[] = {48, 36, 28, 24, 20, 16};
    switch (e->Tag()) {
    case HtmlTag::B:
    case HtmlTag::Strong:
        c.bold = true;
        break;
    case HtmlTag::I:
    case HtmlTag::Em:
        c.italic = true;
        break;
    case HtmlTag::U:
        c.underline = true;
        break;
    case HtmlTag::S:
    case HtmlTag::Strike:
        c.strike = true;
        break;
    case HtmlTag::Code:
    case HtmlTag::Tt:
    case HtmlTag::Pre:
        c.face = L"Courier New";
        break;
    case HtmlTag::Center:
        p.align = Align::Center;
        break;
    case HtmlTag::Blockquote:
        p.indentTwips += kIndentStepTwips;
        break;
    case HtmlTag::H1:
    case HtmlTag::H2:
    case HtmlTag::H3:
    case HtmlTag::H4:
    case HtmlTag::H5:
    case HtmlTag::H6:
        c.bold = true;
        c.halfPoints = kHeading[static_cast<int>(e->Tag()) - static_cast<int>(HtmlTag::H1)];
        break;
    case HtmlTag::Ul:
    case HtmlTag::Ol:
        if (f.listDepth > 0)
            p.indentTwips += kListIndentTwips;
        ++f.listDepth;
        f.listOf = e->Is(HtmlTag::Ul) ? ListKind::Bullet : ListKind::Number;
        p.numbering = NumberStyle::Decimal;
        if (const std::wstring* type = e->FindAttribute(L"type");
            type && type->size() == 1 && e->Is(HtmlTag::Ol))
            p.numbering = (*type)[0] == L'a'   ? NumberStyle::LowerLetter
                          : (*type)[0] == L'A' ? NumberStyle::UpperLetter
                          : (*type)[0] == L'i' ? NumberStyle::LowerRoman
                          : (*type)[0] == L'I' ? NumberStyle::UpperRoman
                                               : NumberStyle::Decimal;
        break;
    case HtmlTag::Li:
        p.list = f.listOf == ListKind::None ? ListKind::Bullet : f.listOf;
        break;
    case HtmlTag::Font: {
        if (const std::wstring* face = e->FindAttribute(L"face")) {
            std::wstring first = CssFirstFamily(*face);
            if (!first.empty())
                c.face = std::move(first);
        }
        if (const std::wstring* color = e->FindAttribute(L"color"))
            ParseCssColor(*color, c.color);
        if (const std::wstring* size = e->FindAttribute(L"size"))
            ParseFontSizeAttribute(*size, c.halfPoints);
        break;
    }
    default:
        break;
    }
    if (HasFlag(e->Tag(), kBlock))
        if (const std::wstring* align = e->FindAttribute(L"align"); align && HasAlign(*align))
            p.align = ParseAlign(*align);

    // The declarations read in place (the element outlives the walk and nothing changes
    // it meanwhile), not from the attribute's text: a style just set, as on every span of
    // an answer, would be written out as text first.
    const auto& properties = InlineStyle(ElementRef(const_cast<Element*>(e))).Properties();
    const int parentHalf = c.halfPoints ? c.halfPoints : baseHalf;
    for (const auto& [name, value] : properties) {
        if (name == L"font-family") {
            std::wstring first = CssFirstFamily(value);
            if (!first.empty())
                c.face = std::move(first);
        } else if (name == L"font-size") {
            ParseCssFontSize(value, parentHalf, c.halfPoints);
        } else if (name == L"color") {
            ParseCssColor(value, c.color);
        } else if (name == L"background-color") {
            ParseCssColor(value, c.back);
        } else if (name == L"font-weight") {
            const long weight = std::wcstol(value.c_str(), nullptr, 10);
            c.bold = value.find(L"bold") != std::wstring::npos || weight >= 600;
        } else if (name == L"font-style") {
            c.italic =
                value.find(L"italic") != std::wstring::npos || value.find(L"oblique") != std::wstring::npos;
        } else if (name == L"text-decoration") {
            c.underline = value.find(L"underline") != std::wstring::npos;
            c.strike = value.find(L"line-through") != std::wstring::npos;
        } else if (name == L"text-align" && HasAlign(value)) {
            p.align = ParseAlign(value);
        } else if (name == L"margin-left") {
            int twips;
            if (ParseCssLength(value, parentHalf, twips))
                p.indentTwips += twips;
        }
    }
}

// CharStyle's equality, the face compared last and in place: it is asked for every
// character written.
bool SameFormat(const CharStyle& a, const CharStyle& b)
{
    if (a.halfPoints != b.halfPoints || a.color != b.color || a.back != b.back || a.bold != b.bold ||
        a.italic != b.italic || a.underline != b.underline || a.strike != b.strike || a.object != b.object ||
        a.face.size() != b.face.size())
        return false;
    for (size_t i = 0; i < a.face.size(); ++i)
        if (a.face[i] != b.face[i])
            return false;
    return true;
}

// Where the next character comes from.
struct Source {
    Node* node = nullptr;
    uint32_t offset = 0;
    uint32_t dataLength = 1;
    TextSpan::Kind kind = TextSpan::Kind::Made;
};

// Mirrors the legacy text writer's breaks and blanks, but writes RTF (unless only the
// map is wanted) and notes where each character comes from.
class RtfBuilder {
public:
    RtfBuilder(const CharStyle& base, bool rtf, size_t pieceBytes, Color windowText,
               const RtfCodePage& codePage)
        : m_base(base), m_rtf(rtf), m_pieceBytes(pieceBytes), m_windowText(windowText), m_codePage(codePage)
    {
        if (m_rtf) {
            m_body.reserve(1 << 16);
            FontIndex(base.face);               // \f0, the default
            m_fonts.try_emplace(base.face, 0);  // even when the table cannot name it: the control's own
            FontIndex(L"Symbol");               // \f1, the bullets
        }
    }

    void Break(int lines)
    {
        m_breaks = std::max(m_breaks, lines);
        m_space = false;
        m_tab = false;
    }
    void Tab() { m_tab = true; }
    // A list item starts: its first paragraph shows its bullet or number, the others
    // (after a br or a block inside it) are lines of the same item.
    void NewItem() { m_newItem = true; }
    void LineBreak(const Frame& f, const Element* br)
    {
        m_space = false;
        m_tab = false;
        Flush(f);
        Par(f.para, {const_cast<Element*>(br), 0, 0, TextSpan::Kind::Break});
    }
    void Collapsed(const Text* node, const Frame& f)
    {
        const std::wstring& s = node->Data();
        Node* n = const_cast<Text*>(node);
        for (size_t i = 0; i < s.size(); ++i) {
            const wchar_t c = s[i];
            if (IsBlank(c)) {
                if (!m_space) {
                    m_spaceChars = f.chars;  // the blank keeps the format of the text it was in
                    m_spaceSource = {n, static_cast<uint32_t>(i), 1, TextSpan::Kind::Text};
                } else if (m_spaceSource.node == n && m_spaceSource.offset + m_spaceSource.dataLength == i) {
                    ++m_spaceSource.dataLength;
                }
                m_space = true;
            } else {
                Flush(f);
                Char(c, f.chars, f.para, {n, static_cast<uint32_t>(i), 1, TextSpan::Kind::Text});
            }
        }
    }
    void Preserved(const Text* node, const Frame& f)
    {
        const std::wstring& s = node->Data();
        if (s.empty())
            return;
        Node* n = const_cast<Text*>(node);
        Flush(f);
        for (size_t i = 0; i < s.size(); ++i) {
            const Source here{n, static_cast<uint32_t>(i), 1, TextSpan::Kind::Text};
            if (s[i] == L'\r' || s[i] == L'\n') {
                if (s[i] == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n') {
                    Par(f.para, {n, static_cast<uint32_t>(i), 2, TextSpan::Kind::Text});
                    ++i;
                } else {
                    Par(f.para, here);
                }
            } else {
                Char(s[i], f.chars, f.para, here);
            }
        }
    }
    // An object's marker: inline text the surface marks as a link.
    void Object(SurfaceObject object, const Frame& f, const Element* e)
    {
        Flush(f);
        CharStyle marked = f.chars;
        marked.object = static_cast<int>(m_out.objects.size());
        if (object.kind == SurfaceObject::Kind::Rule) {
            marked = CharStyle{};
            marked.object = static_cast<int>(m_out.objects.size());
            marked.color = Rgb(128, 128, 128);
        }
        const std::wstring text = object.text;
        m_out.objects.push_back(std::move(object));
        m_out.ranges.push_back({m_cp, m_cp});
        const Source source{const_cast<Element*>(e), 0, 0, TextSpan::Kind::Object};
        for (wchar_t c : text)
            Char(c, marked, f.para, source);
    }
    // Starts a link: the characters written with `object` set extend its range.
    int OpenLink(std::wstring href)
    {
        m_out.objects.push_back({SurfaceObject::Kind::Link, std::move(href), {}});
        m_out.ranges.push_back({-1, -1});
        return static_cast<int>(m_out.objects.size()) - 1;
    }

    RenderedRtf Finish()
    {
        if (!m_rtf) {
            m_out.map.text = std::move(m_text);
            return std::move(m_out);
        }
        CloseFixup();
        CloseRun();
        std::string head =
            "{\\rtf1\\ansi\\ansicpg" + std::to_string(m_codePage.codePage) + "\\uc1\\deff0{\\fonttbl";
        head += m_fontTable;
        head += "}{\\colortbl;";
        head += m_colorTable;
        head += "}\\viewkind4\\pard\\plain\\fs";
        head += std::to_string(m_base.halfPoints);
        head += ' ';
        m_out.headBytes = head.size();
        for (RtfCut& cut : m_out.cuts)
            cut.offset += head.size();
        m_out.rtf = std::move(head);
        m_out.rtf += m_body;
        // The control drops a final paragraph mark: a text that ends in a line break
        // needs one more.
        if (!m_paraOpen && !m_empty)
            m_out.rtf += "\\par";
        // The control does not take the last paragraph's format from the RTF.
        const ParaStyle last = m_paraOpen ? m_para : ParaStyle{};
        const CharPos lastCp = m_paraOpen ? m_paraCp : m_cp;
        m_out.fixups.push_back({lastCp, lastCp, last});
        m_out.rtf += "}";
        m_out.map.text = std::move(m_text);
        return std::move(m_out);
    }

private:
    void Flush(const Frame& f)
    {
        if (m_empty) {
            m_breaks = 0;
            m_space = false;
        }
        if (m_breaks > 0) {
            // A line the layout adds between blocks is a plain one: no bullet, number or
            // indent of the block after it.
            for (int n = m_trailing; n < m_breaks; ++n)
                Par(ParaStyle{}, {});
            m_breaks = 0;
        }
        if (m_tab) {
            Char(L'\t', f.chars, f.para, {});
            m_tab = false;
            m_space = false;
        }
        if (m_space && m_last != L'\n' && m_last != L'\t')
            Char(L' ', BlankFormat(f.chars), f.para, m_spaceSource);
        m_space = false;
    }

    // A blank before text of another format shows in that format, where nothing drawn on
    // a blank (a line, a background, a link) would be lost: text typed after the blank
    // goes into the text that follows it, and the control gives what is typed the
    // blank's format. It also spares the control a run of its own for every blank
    // between two spans.
    const CharStyle& BlankFormat(const CharStyle& next) const
    {
        const CharStyle& own = m_spaceChars;
        return own.underline == next.underline && own.strike == next.strike && own.back == next.back &&
                       own.object == next.object
                   ? next
                   : own;
    }

    void Note(const Source& s, wchar_t shown)
    {
        m_text.push_back(shown);
        std::vector<TextSpan>& spans = m_out.map.spans;
        if (!spans.empty() && s.kind == TextSpan::Kind::Text && s.dataLength == 1) {
            TextSpan& last = spans.back();
            if (last.OneForOne() && last.node == s.node && last.offset + last.dataLength == s.offset) {
                ++last.length;
                ++last.dataLength;
                return;
            }
        }
        if (!spans.empty() && s.kind == TextSpan::Kind::Object) {
            TextSpan& last = spans.back();
            if (last.kind == TextSpan::Kind::Object && last.node == s.node) {
                ++last.length;
                return;
            }
        }
        spans.push_back({m_cp, 1, s.node, s.offset, s.dataLength, s.kind});
    }

    // The character in `chars`, in a paragraph of `para`. (Formats, not whole frames,
    // are passed: a frame copied for every blank cost an allocation of its face each time.)
    void Char(wchar_t c, const CharStyle& chars, const ParaStyle& para, const Source& s)
    {
        if (c < 0x20 && c != L'\t')
            return;  // control characters have no place in the text
        if (m_rtf) {
            OpenParagraph(para);
            if (!m_haveStyle || !SameFormat(chars, m_style))
                SetStyle(chars);
            AppendRtfChar(m_body, c);
            ++m_runChars;
            if ((m_runChars >= kRunCutAtBlank && c == L' ') ||
                (m_runChars >= kRunCutAnywhere && !IsHighSurrogate(c)))
                CutRun();
            if (chars.object >= 0) {
                ObjectRange& r = m_out.ranges[chars.object];
                if (r.cpMin < 0)
                    r.cpMin = m_cp;
                r.cpMax = m_cp + 1;
                m_out.objects[chars.object].text.push_back(c);
            }
        }
        Note(s, c);
        ++m_cp;
        m_empty = false;
        m_trailing = 0;
        m_last = c;
    }

    void Par(const ParaStyle& para, const Source& s)
    {
        if (m_rtf) {
            OpenParagraph(para);
            CloseRun();
            m_body += "\\par\n";
        }
        m_paraOpen = false;
        Note(s, L'\r');
        ++m_cp;
        if (m_rtf && m_body.size() - m_lastCut >= m_pieceBytes) {
            m_out.cuts.push_back({m_body.size(), m_cp});
            m_lastCut = m_body.size();
        }
        m_empty = false;
        m_trailing = std::min(m_trailing + 1, 2);
        m_last = L'\n';
    }

    // Numbered paragraphs get their format from the control: consecutive ones of the
    // same format in one go.
    // The control counts on from the paragraph before, so a stretch of items numbered
    // one after the other takes the number of its first.
    void NoteFixup(const ParaStyle& p)
    {
        ParaStyle same = p;
        same.number = m_fixup.para.number;
        if (p.list != ListKind::Number) {
            CloseFixup();
        } else if (m_fixupOpen && m_fixup.para == same && p.number == m_lastNumber + 1) {
            m_fixup.cpMax = m_cp;
            m_lastNumber = p.number;
        } else {
            CloseFixup();
            m_fixup = {m_cp, m_cp, p};
            m_fixupOpen = true;
            m_lastNumber = p.number;
        }
    }
    void CloseFixup()
    {
        if (m_fixupOpen)
            m_out.fixups.push_back(m_fixup);
        m_fixupOpen = false;
    }

    void OpenParagraph(const ParaStyle& item)
    {
        if (m_paraOpen)
            return;
        ParaStyle p = item;
        if (p.list != ListKind::None && !m_newItem) {
            p.list = ListKind::None;  // a further line of the item, under its text
            p.indentTwips += kListIndentTwips;
        }
        if (p.list != ListKind::None)
            m_newItem = false;
        NoteFixup(p);
        m_paraOpen = true;
        m_paraCp = m_cp;
        m_para = p;
        m_body += "\\pard";
        static const char* kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        m_body += kAlign[static_cast<int>(p.align)];
        if (p.list == ListKind::None) {
            if (p.indentTwips)
                m_body += "\\li" + std::to_string(p.indentTwips);
        } else {
            static const char* kCount[] = {"\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm", "\\pnucrm"};
            m_body += p.list == ListKind::Bullet
                          ? "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
                          : std::string("{\\*\\pn\\pnlvlbody") + kCount[static_cast<int>(p.numbering)] +
                                "\\pnstart" + std::to_string(p.number) + "\\pnindent0{\\pntxta.}}";
            m_body += "\\fi-" + std::to_string(kListIndentTwips) + "\\li" +
                      std::to_string(p.indentTwips + kListIndentTwips);
        }
        m_body += ' ';
    }

    // Switches the run's colour to its look-alike or back.
    void CutRun()
    {
        m_runChars = 0;
        m_altColor = !m_altColor;
        Color shown = m_style.color;
        if (!m_altColor) {
            m_body += shown == kNoColor ? "\\cf0 " : "\\cf" + std::to_string(ColorIndex(shown)) + " ";
            return;
        }
        shown = shown == kNoColor ? m_windowText : (shown ^ 0x010000);
        m_body += "\\cf" + std::to_string(ColorIndex(shown)) + " ";
    }

    // Each run is a group over the document's default format, closed before a paragraph
    // mark: the control loads groups several times faster than a \plain per run.
    void CloseRun()
    {
        if (m_haveStyle)
            m_body += '}';
        m_haveStyle = false;
        m_altColor = false;
        m_runChars = 0;
    }

    void SetStyle(const CharStyle& c)
    {
        CloseRun();
        m_style = c;
        m_haveStyle = true;
        m_body += '{';
        if (!c.face.empty() && c.face != m_base.face)
            m_body += "\\f" + std::to_string(FontIndex(c.face));
        if (c.halfPoints && c.halfPoints != m_base.halfPoints)
            m_body += "\\fs" + std::to_string(c.halfPoints);
        if (c.color != kNoColor)
            m_body += "\\cf" + std::to_string(ColorIndex(c.color));
        if (c.back != kNoColor)
            m_body += "\\highlight" + std::to_string(ColorIndex(c.back));
        if (c.bold)
            m_body += "\\b";
        if (c.italic)
            m_body += "\\i";
        if (c.underline)
            m_body += "\\ul";
        if (c.strike)
            m_body += "\\strike";
        if (m_body.back() != '{')
            m_body += ' ';
    }

    int FontIndex(const std::wstring& face)
    {
        auto it = m_fonts.find(face);
        if (it != m_fonts.end())
            return it->second;
        const int index = static_cast<int>(m_fonts.size());
        std::string entry;
        if (!RtfFontEntry(face, index, entry, m_codePage))
            return 0;  // a face the font table cannot name shows in the default face
        m_fontTable += entry;
        m_fonts.emplace(face, index);
        return index;
    }

    int ColorIndex(Color c)
    {
        auto it = m_colors.find(c);
        if (it != m_colors.end())
            return it->second;
        const int index = static_cast<int>(m_colors.size()) + 1;
        m_colorTable += "\\red" + std::to_string(RedOf(c)) + "\\green" + std::to_string(GreenOf(c)) +
                        "\\blue" + std::to_string(BlueOf(c)) + ";";
        m_colors.emplace(c, index);
        return index;
    }

    CharStyle m_base;
    bool m_rtf;
    size_t m_pieceBytes;
    Color m_windowText;  // what automatic text shows in
    RtfCodePage m_codePage;
    RenderedRtf m_out;
    std::string m_body, m_fontTable, m_colorTable;
    std::wstring m_text;
    std::unordered_map<std::wstring, int> m_fonts;
    std::unordered_map<Color, int> m_colors;
    CharStyle m_style;
    CharStyle m_spaceChars;
    Source m_spaceSource;
    bool m_haveStyle = false;
    int m_runChars = 0;  // written since the run began or was last cut
    bool m_altColor = false;
    size_t m_lastCut = 0;
    bool m_paraOpen = false;
    CharPos m_cp = 0;
    CharPos m_paraCp = 0;
    ParaStyle m_para;
    RenderedRtf::Fixup m_fixup;
    bool m_fixupOpen = false;
    int m_lastNumber = 0;
    bool m_newItem = false;
    int m_breaks = 0;
    int m_trailing = 0;
    bool m_space = false, m_tab = false, m_empty = true;
    wchar_t m_last = 0;
};

// The builder and the formats of the elements around the current node.
class Walker {
public:
    Walker(const Element* body, const CharStyle& base, bool rtf, size_t pieceBytes, Color windowText,
           const RtfCodePage& codePage)
        : m_w(base, rtf, pieceBytes, windowText, codePage), m_rtf(rtf), m_baseHalf(base.halfPoints)
    {
        m_stack.push_back(
            Frame{body, CharStyle{}, ParaStyle{}, KeepsBlanks(body) ? 1 : 0, 0, ListKind::None});
        if (rtf)
            ApplyElement(body, m_stack.back(), m_baseHalf);
    }

    void Break(int lines) { m_w.Break(lines); }
    void Tab() { m_w.Tab(); }
    void LineBreak(const Element* br) { m_w.LineBreak(m_stack.back(), br); }
    void Open(const Element* e, bool hasChildren)
    {
        Frame f = m_stack.back();
        f.element = e;
        if (m_rtf) {
            if (e->Is(HtmlTag::A)) {
                // The link look first, so that the link's own style wins over it.
                if (const std::wstring* href = e->FindAttribute(L"href")) {
                    f.chars.object = m_w.OpenLink(*href);
                    f.chars.underline = true;
                    f.chars.color = kLinkColor;
                }
            }
            ApplyElement(e, f, m_baseHalf);
        }
        if (e->Is(HtmlTag::Hr)) {
            m_w.Object({SurfaceObject::Kind::Rule, {}, RuleMarkerText()}, f, e);
        } else if (e->Is(HtmlTag::Img)) {
            if (const std::wstring* src = e->FindAttribute(L"src"); src && !src->empty()) {
                const std::wstring* alt = e->FindAttribute(L"alt");
                std::wstring label = alt && !alt->empty() ? *alt : FileNameOf(*src);
                if (label.size() > 200)
                    label.resize(200);
                m_w.Object({SurfaceObject::Kind::Image, *src, L"[" + label + L"]"}, f, e);
            }
        }
        if (m_rtf && hasChildren && (e->Is(HtmlTag::Ol) || e->Is(HtmlTag::Ul))) {
            const std::wstring* start = e->FindAttribute(L"start");
            m_counters.push_back(start && e->Is(HtmlTag::Ol)
                                     ? static_cast<int>(std::wcstol(start->c_str(), nullptr, 10)) - 1
                                     : 0);
        } else if (m_rtf && e->Is(HtmlTag::Li)) {
            int& counter = m_counters.empty() ? m_looseItems : m_counters.back();
            const std::wstring* value = e->FindAttribute(L"value");
            counter = value ? static_cast<int>(std::wcstol(value->c_str(), nullptr, 10)) : counter + 1;
            f.para.number = counter;
            m_w.NewItem();
        }
        f.keepBlanks += KeepsBlanks(e) ? 1 : 0;
        if (hasChildren)
            m_stack.push_back(std::move(f));
    }
    void Close(const Element* e)
    {
        if (m_rtf && (e->Is(HtmlTag::Ol) || e->Is(HtmlTag::Ul)) && !m_counters.empty())
            m_counters.pop_back();
        if (m_stack.size() > 1)
            m_stack.pop_back();
    }
    void Content(const Text* t)
    {
        const Frame& top = m_stack.back();
        if (t->Literal() || top.keepBlanks > 0)
            m_w.Preserved(t, top);
        else
            m_w.Collapsed(t, top);
    }
    RenderedRtf Finish() { return m_w.Finish(); }

private:
    RtfBuilder m_w;
    bool m_rtf;
    int m_baseHalf;
    std::vector<Frame> m_stack;
    std::vector<int> m_counters;  // of the lists around the current node: the last item's number
    int m_looseItems = 0;         // items outside any list
};

RenderedRtf Walk(const Element* body, const CharStyle& base, bool rtf, size_t pieceBytes, Color windowText,
                 const RtfCodePage& codePage)
{
    Walker w(body, base, rtf, pieceBytes, windowText, codePage);
    WalkText(body, w);
    return w.Finish();
}

}  // namespace

const std::wstring& RuleMarkerText()
{
    static const std::wstring kMarker(24, L'\x2500');
    return kMarker;
}

RenderedRtf RenderRtf(const Element* body, const CharStyle& base, size_t pieceBytes, Color windowText,
                      const RtfCodePage& codePage)
{
    return Walk(body, base, true, pieceBytes, windowText, codePage);
}

SurfaceMap MapSurface(const Element* body)
{
    return Walk(body, CharStyle{}, false, kRtfPieceBytes, 0, {}).map;
}

size_t SurfaceMap::SpanAt(CharPos cp) const
{
    auto it = std::upper_bound(spans.begin(), spans.end(), cp,
                               [](CharPos c, const TextSpan& s) { return c < s.cp; });
    if (it == spans.begin())
        return spans.size();
    --it;
    return cp < it->cp + it->length ? static_cast<size_t>(it - spans.begin()) : spans.size();
}

}  // namespace htmledit
