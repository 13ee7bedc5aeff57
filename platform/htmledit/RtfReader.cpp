// RTF to paragraphs of formatted runs: the control words a RichEdit writes for text.
#include "RtfReader.h"

#include "RtfText.h"

#include <map>

namespace htmledit {

namespace {

// Where the bytes and words of the current group go.
enum class Dest { Text, Skip, FontTable, ColorTable };

struct State {
    Dest dest = Dest::Text;
    int font = 0;
    CharStyle style;
    int uc = 1;
};

// A code page of 0 means the document's \ansicpg applies.
struct Font {
    std::wstring face;
    unsigned codePage = 0;
};

class Reader {
public:
    Reader(std::string_view rtf, const std::wstring& face, int half) : m_in(rtf), m_face(face), m_half(half)
    {
        // One paragraph from the start, so Append and Par always have a last paragraph.
        m_paras.emplace_back();
    }

    std::vector<SurfaceParagraph> Run()
    {
        // The bottom state is never popped, because of the size check at '}'.
        m_states.push_back(State{});
        size_t depth = 0;
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            if (c == '{') {
                FlushBytes();
                m_states.push_back(m_states.back());
                ++depth;
                m_groupStart = true;
                continue;
            }
            if (c == '}') {
                FlushBytes();
                EndGroup();
                if (m_states.size() > 1)
                    m_states.pop_back();
                // Reading ends at the '}' that closes the outermost group, so bytes after the
                // document are ignored; a stray '}' at depth 0 also ends it.
                if (depth == 0 || --depth == 0)
                    break;
                m_groupStart = false;
                continue;
            }
            // Only the first control word after a '{' can open a destination such as \fonttbl.
            const bool groupStart = m_groupStart;
            m_groupStart = false;
            if (c == '\\') {
                ControlWord(groupStart);
                continue;
            }
            // Raw line breaks in RTF are not text.
            if (c == '\r' || c == '\n')
                continue;
            Byte(static_cast<unsigned char>(c));
        }
        FlushBytes();
        return std::move(m_paras);
    }

private:
    State& St() { return m_states.back(); }

    void ControlWord(bool groupStart)
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (c != '\'')
            FlushBytes();  // text so far takes the format it was written in
        // Control symbols: a backslash followed by a non-letter. A \' does not flush, so the hex
        // bytes of a double-byte character join the pending bytes and decode together.
        if (!IsLetter(c)) {
            ++m_pos;
            switch (c) {
            case '\'': {
                int v = 0;
                for (int i = 0; i < 2 && m_pos < m_in.size(); ++i)
                    v = v * 16 + HexValue(m_in[m_pos++]);
                Byte(static_cast<unsigned char>(v));
                break;
            }
            case '\\': case '{': case '}': Byte(static_cast<unsigned char>(c)); break;
            case '~': Unit(0xA0); break;
            case '_': Unit(0x2011); break;
            case '*': St().dest = Dest::Skip; break;
            case '\r': case '\n': Par(); break;
            default: break;
            }
            return;
        }
        size_t start = m_pos;
        // A word is cut after 32 letters.
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const std::string_view word = m_in.substr(start, m_pos - start);
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
            // Only the first nine digits count, so the value fits in a long: 1234567890 reads as
            // 123456789.
            if (digits++ < 9)
                param = param * 10 + (m_in[m_pos] - '0');
            hasParam = true;
            ++m_pos;
        }
        if (negative)
            param = -param;
        // One space after a word is its delimiter, not text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        Word(word, hasParam, param, groupStart);
    }

    void Word(std::string_view w, bool hasParam, long p, bool groupStart)
    {
        State& s = St();
        // A bare word or a nonzero parameter turns the effect on: \b is bold and \b0 is not.
        const bool on = !hasParam || p != 0;
        // Nested groups copy Skip, so everything inside a skipped destination is dropped.
        if (s.dest == Dest::Skip)
            return;
        if (groupStart) {
            if (w == "fonttbl") {
                s.dest = Dest::FontTable;
                return;
            }
            if (w == "colortbl") {
                s.dest = Dest::ColorTable;
                m_colors.clear();  // its first, empty entry is the automatic colour
                m_red = m_green = m_blue = 0;
                return;
            }
            static const char* kSkipped[] = {"stylesheet", "info", "pict", "object", "pntext", "pn",
                                             "header", "footer", "footnote", "fldinst", "listtable",
                                             "listoverridetable", "generator", "xmlnstbl", "rsidtbl"};
            for (const char* k : kSkipped)
                if (w == k) {
                    s.dest = Dest::Skip;
                    return;
                }
        }
        if (s.dest == Dest::FontTable) {
            // \f selects the table entry, and \fcharset gives its code page. The names arrive as
            // bytes through Byte.
            if (w == "f")
                m_fontIndex = p;
            else if (w == "fcharset")
                m_fonts[m_fontIndex].codePage = CodePageOfCharset(p);
            return;
        }
        if (s.dest == Dest::ColorTable) {
            // Only the low 8 bits of each component are kept.
            if (w == "red") m_red = p & 255;
            else if (w == "green") m_green = p & 255;
            else if (w == "blue") m_blue = p & 255;
            else return;
            m_haveColor = true;
            return;
        }
        CharStyle& c = s.style;
        if (w == "par" || w == "line") Par();
        else if (w == "tab") Unit(L'\t');
        else if (w == "u") {
            Unit(static_cast<wchar_t>(static_cast<unsigned short>(static_cast<short>(p))));
            m_skip = s.uc;
        } else if (w == "uc") s.uc = p < 0 ? 0 : p > 8 ? 8 : static_cast<int>(p);
        else if (w == "ansicpg") m_ansiCp = static_cast<unsigned>(p);
        else if (w == "deff") m_deff = p;
        else if (w == "plain") { c = CharStyle{}; s.font = m_deff; SetFace(c, m_deff); }
        else if (w == "f") { s.font = p; SetFace(c, p); }
        else if (w == "fs") c.halfPoints = (p == m_half || p <= 0) ? 0 : std::min<long>(p, kMaxHalfPoints);
        else if (w == "b") c.bold = on;
        else if (w == "i") c.italic = on;
        else if (w == "ulnone") c.underline = false;
        else if (w.substr(0, 2) == "ul" && w != "ulc") c.underline = on;
        else if (w == "strike" || w == "striked") c.strike = on;
        else if (w == "cf") c.color = ColorAt(p);
        else if (w == "highlight" || w == "cb") c.back = ColorAt(p);
        else if (w == "lquote") Unit(0x2018);
        else if (w == "rquote") Unit(0x2019);
        else if (w == "ldblquote") Unit(0x201C);
        else if (w == "rdblquote") Unit(0x201D);
        else if (w == "bullet") Unit(0x2022);
        else if (w == "endash") Unit(0x2013);
        else if (w == "emdash") Unit(0x2014);
        else if (w == "emspace" || w == "enspace") Unit(L' ');
    }

    // An empty face means the surface's default. That covers unknown indexes, the default face
    // itself and the "?" placeholder.
    void SetFace(CharStyle& c, long index)
    {
        auto it = m_fonts.find(index);
        c.face = (it == m_fonts.end() || it->second.face == m_face || it->second.face == L"?") ? std::wstring()
                                                                                                 : it->second.face;
    }

    COLORREF ColorAt(long index) const
    {
        // Index 0 and indexes past the table give CLR_INVALID, the automatic colour.
        return index > 0 && static_cast<size_t>(index) < m_colors.size() ? m_colors[index] : CLR_INVALID;
    }

    void EndGroup()
    {
        State& s = St();
        // A font name with no closing ';' is finished when its group ends.
        if (s.dest == Dest::FontTable && !m_fontName.empty()) {
            FinishFontName();
        }
    }

    void FinishFontName()
    {
        Font& f = m_fonts[m_fontIndex];
        std::string name = m_fontName;
        m_fontName.clear();
        // Trailing ';' and spaces are trimmed. The name is decoded with the font's own code page,
        // or \ansicpg if it has none.
        while (!name.empty() && (name.back() == ';' || name.back() == ' '))
            name.pop_back();
        f.face = Decode(name, f.codePage ? f.codePage : m_ansiCp);
    }

    void Byte(unsigned char b)
    {
        State& s = St();
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (s.dest == Dest::FontTable) {
            if (b == ';') {
                FinishFontName();
            } else {
                m_fontName.push_back(static_cast<char>(b));
            }
            return;
        }
        if (s.dest == Dest::ColorTable) {
            if (b == ';') {
                // A ';' ends an entry; an entry with no colour words becomes the automatic colour.
                m_colors.push_back(m_haveColor ? RGB(m_red, m_green, m_blue) : CLR_INVALID);
                m_red = m_green = m_blue = 0;
                m_haveColor = false;
            }
            return;
        }
        if (s.dest != Dest::Text)
            return;
        auto it = m_fonts.find(s.font);
        const unsigned cp = it != m_fonts.end() && it->second.codePage ? it->second.codePage : m_ansiCp;
        // Bytes in different code pages are decoded separately, since one conversion takes one
        // code page.
        if (!m_bytes.empty() && cp != m_bytesCp)
            FlushBytes();
        m_bytesCp = cp;
        m_bytes.push_back(static_cast<char>(b));
    }

    void FlushBytes()
    {
        if (m_bytes.empty())
            return;
        const std::wstring text = Decode(m_bytes, m_bytesCp);
        m_bytes.clear();
        for (wchar_t c : text)
            Append(c);
    }

    static std::wstring Decode(const std::string& bytes, unsigned cp)
    {
        if (bytes.empty())
            return {};
        const int n = MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
        // If the conversion gives nothing, each byte becomes the character with the same number.
        if (n <= 0) {
            std::wstring latin;
            for (unsigned char b : bytes)
                latin.push_back(b);
            return latin;
        }
        std::wstring out(n, L'\0');
        MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
        return out;
    }

    void Unit(wchar_t c)
    {
        // A unit from a control symbol or word ends any pending fallback skip.
        m_skip = 0;
        FlushBytes();
        const State& s = St();
        if (s.dest != Dest::Text)
            return;
        Append(c);
    }

    void Append(wchar_t c)
    {
        // NUL characters are dropped.
        if (c == 0)
            return;
        const State& s = St();
        SurfaceParagraph& p = m_paras.back();
        // A new run starts whenever the style changes and records m_cp as its first position.
        if (p.runs.empty() || !(p.runs.back().style == s.style)) {
            p.runs.push_back({{}, s.style, m_cp});
        }
        p.runs.back().text.push_back(c);
        ++p.length;
        ++m_cp;
    }

    // A paragraph mark counts as one character, as in the control. In "ab\par cd", 'a' and 'b' are
    // at 0 and 1, the mark is at 2, and the next paragraph's cpMin is 3.
    void Par()
    {
        FlushBytes();
        m_skip = 0;
        if (St().dest != Dest::Text)
            return;
        ++m_cp;
        m_paras.emplace_back();
        m_paras.back().cpMin = m_cp;
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static int HexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return 0;
    }

    std::string_view m_in;
    size_t m_pos = 0;
    std::wstring m_face;
    int m_half;
    std::vector<State> m_states;
    std::vector<SurfaceParagraph> m_paras;
    std::map<long, Font> m_fonts;
    long m_fontIndex = 0;
    std::string m_fontName;
    // Starts with the automatic entry for documents without a colour table; \colortbl clears it,
    // and the table's own first entry puts it back.
    std::vector<COLORREF> m_colors{CLR_INVALID};
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_haveColor = false;
    // Used when the document gives no \ansicpg.
    unsigned m_ansiCp = 1252;
    long m_deff = 0;
    std::string m_bytes;
    unsigned m_bytesCp = 0;
    int m_skip = 0;
    bool m_groupStart = false;
    LONG m_cp = 0;
};

}  // namespace

// One Reader per call; Run returns the paragraphs it built.
std::vector<SurfaceParagraph> ReadRtf(std::string_view rtf, const std::wstring& defaultFace, int defaultHalfPoints)
{
    return Reader(rtf, defaultFace, defaultHalfPoints).Run();
}

}  // namespace htmledit
