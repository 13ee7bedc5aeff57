// Reading the surface back into the model: RTF for the characters, the control itself
// for paragraph formats and for which text is a link, image or rule.
#include "RtfReader.h"
#include "SurfaceImpl.h"
#include "SurfaceRebuild.h"

#include <algorithm>

namespace htmledit {

namespace {

// Appends each RTF chunk to the string the cookie points at. Reporting every byte as taken and
// returning 0 lets the stream go on.
DWORD CALLBACK StreamOut(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done)
{
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), size);
    *done = size;
    return 0;
}

void Select(HWND h, LONG a, LONG b)
{
    CHARRANGE r{a, b};
    SendMessageW(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

// 0: no link in the range, 1: all of it, 2: some.
int LinkState(HWND h, LONG a, LONG b)
{
    // The range is selected because EM_GETCHARFORMAT reads only the selection. A clear CFM_LINK
    // bit means the range is mixed.
    Select(h, a, b);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(h, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    if (!(cf.dwMask & CFM_LINK))
        return 2;
    return (cf.dwEffects & CFE_LINK) ? 1 : 0;
}

ParaStyle ParaAt(HWND h, LONG cp)
{
    // Collapsing the selection to cp makes EM_GETPARAFORMAT describe only the paragraph holding
    // cp.
    Select(h, cp, cp);
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    SendMessageW(h, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    ParaStyle p;
    switch (pf.wAlignment) {
    case PFA_CENTER: p.align = Align::Center; break;
    case PFA_RIGHT: p.align = Align::Right; break;
    case PFA_JUSTIFY: p.align = Align::Justify; break;
    // Any other alignment leaves the ParaStyle default in place.
    default: break;
    }
    // A negative start indent reads as 0.
    p.indentTwips = pf.dxStartIndent > 0 ? pf.dxStartIndent : 0;
    if (pf.wNumbering == PFN_BULLET)
        p.list = ListKind::Bullet;
    else if (pf.wNumbering >= PFN_ARABIC && pf.wNumbering <= PFN_UCROMAN)
        p.list = ListKind::Number;
    return p;
}

// Splits runs so that each is wholly link text or wholly not; link runs are numbered
// -2 until they are matched with the surface's objects.
void MarkLinks(HWND h, SurfaceParagraph& p)
{
    // An empty paragraph, or one with no link text, keeps its runs unchanged.
    if (p.length == 0 || LinkState(h, p.cpMin, p.cpMin + p.length) == 0)
        return;
    std::vector<SurfaceRun> out;
    for (SurfaceRun& r : p.runs) {
        const LONG len = static_cast<LONG>(r.text.size());
        const int state = LinkState(h, r.cpMin, r.cpMin + len);
        // A run wholly inside or wholly outside a link is kept whole, and only mixed runs are
        // split.
        if (state != 2) {
            r.style.object = state == 1 ? -2 : -1;
            out.push_back(std::move(r));
            continue;
        }
        for (LONG i = 0; i < len; ++i) {
            // Mixed runs are tested one character at a time. Neighbouring characters with equal
            // style and adjacent positions join one run, so link "ab" followed by plain "c" gives
            // two runs.
            const int object = LinkState(h, r.cpMin + i, r.cpMin + i + 1) == 1 ? -2 : -1;
            SurfaceRun piece{std::wstring(1, r.text[i]), r.style, r.cpMin + i};
            piece.style.object = object;
            if (!out.empty() && out.back().style == piece.style && out.back().cpMin + static_cast<LONG>(out.back().text.size()) == piece.cpMin)
                out.back().text.push_back(r.text[i]);
            else
                out.push_back(std::move(piece));
        }
    }
    p.runs = std::move(out);
}

// Gives each stretch of link text the objects it most likely shows: from the next
// unused one on, those whose text begins the rest of the stretch, else the next in order.
void MatchObjects(std::vector<SurfaceParagraph>& paras, const std::vector<SurfaceObject>& objects)
{
    // next carries over from paragraph to paragraph, so objects are handed out in document order
    // and the search never goes back.
    size_t next = 0;
    for (SurfaceParagraph& p : paras) {
        std::vector<SurfaceRun> out;
        for (size_t i = 0; i < p.runs.size();) {
            if (p.runs[i].style.object != -2) {
                out.push_back(std::move(p.runs[i++]));
                continue;
            }
            std::vector<SurfaceRun> stretch;
            std::wstring text;
            while (i < p.runs.size() && p.runs[i].style.object == -2) {
                text += p.runs[i].text;
                stretch.push_back(std::move(p.runs[i++]));
            }
            // Assign object numbers to character offsets of the stretch.
            std::vector<int> owner(text.size(), -1);
            size_t at = 0;
            while (at < text.size()) {
                int chosen = -1;
                // Searches from next for an object whose text starts at this offset. With the
                // stretch "abcdef" and objects "abc" and "def", offsets 0..3 go to the first and
                // 3..6 to the second.
                for (size_t k = next; k < objects.size() && chosen < 0; ++k)
                    if (!objects[k].text.empty() && text.compare(at, objects[k].text.size(), objects[k].text) == 0)
                        chosen = static_cast<int>(k);
                // Without a match, the whole rest of the stretch goes to the next unused object,
                // or to -1 when none is left.
                size_t len = chosen >= 0 ? objects[chosen].text.size() : text.size() - at;
                if (chosen < 0 && next < objects.size())
                    chosen = static_cast<int>(next);
                if (chosen >= 0)
                    next = static_cast<size_t>(chosen) + 1;
                std::fill(owner.begin() + at, owner.begin() + at + len, chosen);
                at += len;
            }
            size_t offset = 0;
            for (SurfaceRun& r : stretch) {
                for (size_t k = 0; k < r.text.size(); ++k) {
                    const int o = owner[offset + k];
                    // A new run starts at each source run and at each change of owner, keeping
                    // that run's style and its surface position.
                    if (k == 0 || out.back().style.object != o) {
                        SurfaceRun piece{{}, r.style, r.cpMin + static_cast<LONG>(k)};
                        piece.style.object = o;
                        out.push_back(std::move(piece));
                    }
                    out.back().text.push_back(r.text[k]);
                }
                offset += r.text.size();
            }
        }
        p.runs = std::move(out);
    }
}

}  // namespace

void EditSurface::Impl::Rebuild()
{
    Element* body = nullptr;
    // The last Body child of the root is used. Without one, nothing is read back.
    for (Node* n = doc->Root() ? doc->Root()->FirstChild() : nullptr; n; n = n->NextSibling())
        if (n->IsElement() && n->AsElement()->Is(HtmlTag::Body))
            body = n->AsElement();
    if (!body)
        return;
    // quiet stays raised until return on every path, so notices the control sends while the
    // selection moves below count as our own.
    struct AutoQuiet {
        int& q;
        explicit AutoQuiet(int& q) : q(q) { ++q; }
        ~AutoQuiet() { --q; }
        AutoQuiet(const AutoQuiet&) = delete;
        AutoQuiet& operator=(const AutoQuiet&) = delete;
    } autoQuiet(quiet);
    std::string rtf;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&rtf), 0, StreamOut};
    SendMessageW(hwnd, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&es));
    std::vector<SurfaceParagraph> paras = ReadRtf(rtf, base.face, base.halfPoints);

    // The control writes its final paragraph mark too; it is not part of the text.
    GETTEXTLENGTHEX gtl{GTL_NUMCHARS | GTL_PRECISE, 1200};
    // Code page 1200 is UTF-16, so the length is in the same characters as the control's
    // positions.
    const LONG length = static_cast<LONG>(SendMessageW(hwnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
    // Drops trailing empty paragraphs that start past the text, which come from the final
    // paragraph mark, while keeping at least one paragraph.
    while (paras.size() > 1 && paras.back().runs.empty() && paras.back().cpMin > length)
        paras.pop_back();

    // ParaAt and LinkState move the selection, so it is saved first and redraw stays off until it
    // is restored.
    const CHARRANGE sel = Selection();
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    for (SurfaceParagraph& p : paras)
        p.para = ParaAt(hwnd, p.cpMin);
    // The link scan, character by character, runs only when there are objects and some link text
    // anywhere in the control.
    if (!objects.empty() && LinkState(hwnd, 0, -1) != 0) {
        for (SurfaceParagraph& p : paras)
            MarkLinks(hwnd, p);
        MatchObjects(paras, objects);
    }
    SendMessageW(hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, FALSE);

    BuildBody(*doc, *body, paras, objects);
    // Control and model now agree, so the modify flag is cleared, edited is reset and the model's
    // change count is stored as rendered.
    SendMessageW(hwnd, EM_SETMODIFY, FALSE, 0);
    edited = false;
    renderedChanges = doc->ChangeCount();
}

}  // namespace htmledit
