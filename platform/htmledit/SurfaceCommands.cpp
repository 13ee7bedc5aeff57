// The editing commands by their MSHTML numbers, carried out on the RichEdit control.
#include "RtfWriter.h"
#include "SurfaceImpl.h"

namespace htmledit {

namespace {

// Reads the character format of the selection. A property missing from dwMask differs across the
// selection, so callers test the mask before trusting a value.
CHARFORMAT2W CharFormat(HWND h)
{
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(h, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    return cf;
}

// Reads the paragraph format of the selection. As with CharFormat, dwMask tells which fields hold
// for every selected paragraph.
PARAFORMAT2 ParaFormat(HWND h)
{
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    SendMessageW(h, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    return pf;
}

// True only when the whole selection agrees on the effect and has it on. A mixed selection reads
// as off, so Exec then turns the effect on for all of it.
bool EffectOn(HWND h, DWORD mask, DWORD effect)
{
    const CHARFORMAT2W cf = CharFormat(h);
    return (cf.dwMask & mask) && (cf.dwEffects & effect);
}

// Takes the format by value and sets cbSize here, so callers can start from a zeroed struct and
// fill only dwMask and the values.
void SetChar(HWND h, CHARFORMAT2W cf)
{
    cf.cbSize = sizeof cf;
    SendMessageW(h, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

void SetPara(HWND h, PARAFORMAT2 pf)
{
    pf.cbSize = sizeof pf;
    SendMessageW(h, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

bool ClipboardHasText()
{
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
}

// Every other command gets PFA_LEFT, IDM_JUSTIFYLEFT included.
WORD AlignOf(UINT command)
{
    return command == IDM_JUSTIFYCENTER ? PFA_CENTER : command == IDM_JUSTIFYRIGHT ? PFA_RIGHT : PFA_LEFT;
}

// Inserts `text` at the selection as one undoable step and marks it as object `index`.
void InsertObject(EditSurface::Impl& s, const std::wstring& text, SurfaceObject object)
{
    // The start is taken before the replacement, so the new text spans sel.cpMin to sel.cpMin plus
    // its length whatever was selected. The object is pushed before marking, so it is the last
    // entry of s.objects.
    const CHARRANGE sel = s.Selection();
    SendMessageW(s.hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    s.objects.push_back(std::move(object));
    s.MarkObject(sel.cpMin, sel.cpMin + static_cast<LONG>(text.size()), true);
    // Puts the caret right after the inserted text. For example, a selection of 5..9 replaced by
    // "[a.png]" (7 characters) leaves the caret at 12.
    CHARRANGE after{sel.cpMin + static_cast<LONG>(text.size()), sel.cpMin + static_cast<LONG>(text.size())};
    SendMessageW(s.hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&after));
}

std::wstring FileNameOf(const std::wstring& path)
{
    // Both kinds of slash count, and a path without either comes back whole. For example,
    // "C:\pics\a.png" gives "a.png".
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

HRESULT Hyperlink(EditSurface::Impl& s)
{
    std::wstring address = L"http://";
    // Cancelling, or giving an empty address, changes nothing and still returns S_OK.
    if (!AskText(s.parent, L"ハイパーリンク", L"アドレス(&A):", address) || address.empty())
        return S_OK;
    CHARRANGE sel = s.Selection();
    // With nothing selected, the address itself becomes the link text.
    if (sel.cpMin == sel.cpMax) {
        InsertObject(s, address, {SurfaceObject::Kind::Link, address, address});
    } else {
        // The buffer has one extra character for the terminator EM_GETTEXTRANGE writes. The resize
        // then trims it to the count the message returns.
        std::wstring text(static_cast<size_t>(sel.cpMax - sel.cpMin) + 1, L'\0');
        TEXTRANGEW tr{sel, text.data()};
        text.resize(static_cast<size_t>(SendMessageW(s.hwnd, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr))));
        s.objects.push_back({SurfaceObject::Kind::Link, address, text});
        s.MarkObject(sel.cpMin, sel.cpMax, true);
        SendMessageW(s.hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    }
    CHARFORMAT2W cf{};
    cf.dwMask = CFM_UNDERLINE | CFM_COLOR;
    cf.dwEffects = CFE_UNDERLINE;
    cf.crTextColor = kLinkColor;
    // After InsertObject the selection is a caret just past the address, so the link range is
    // rebuilt from the address length, formatted and the caret put back. With a selection, the
    // selection itself is formatted.
    CHARRANGE now = s.Selection();
    if (now.cpMin == now.cpMax) {
        CHARRANGE link{now.cpMin - static_cast<LONG>(address.size()), now.cpMin};
        SendMessageW(s.hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&link));
        SetChar(s.hwnd, cf);
        SendMessageW(s.hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&now));
    } else {
        SetChar(s.hwnd, cf);
    }
    return S_OK;
}

HRESULT Font(EditSurface::Impl& s)
{
    const CHARFORMAT2W current = CharFormat(s.hwnd);
    std::wstring face = (current.dwMask & CFM_FACE) ? current.szFaceName : L"";
    // yHeight is in twips, 20 per point, so 240 shows as "12".
    std::wstring size = (current.dwMask & CFM_SIZE) ? std::to_wstring(current.yHeight / 20) : L"";
    if (!AskText(s.parent, L"フォント", L"フォント名(&F):", face, L"サイズ(&S):", &size))
        return S_OK;
    CHARFORMAT2W cf{};
    // A face too long for szFaceName is skipped, not cut short.
    if (!face.empty() && face.size() < LF_FACESIZE) {
        cf.dwMask |= CFM_FACE;
        lstrcpynW(cf.szFaceName, face.c_str(), LF_FACESIZE);
    }
    const int points = _wtoi(size.c_str());
    // Text _wtoi cannot read gives 0, which, like any size outside 1..kMaxHalfPoints/2 points,
    // leaves the size unchanged. A size of 12 becomes yHeight 240.
    if (points > 0 && points <= kMaxHalfPoints / 2) {
        cf.dwMask |= CFM_SIZE;
        cf.yHeight = points * 20;
    }
    // When neither field is usable, no format is sent.
    if (cf.dwMask)
        SetChar(s.hwnd, cf);
    return S_OK;
}

}  // namespace

HRESULT EditSurface::QueryStatus(UINT command, bool& enabled, bool& latched) const
{
    const Impl& s = *m_impl;
    enabled = false;
    latched = false;
    // Commands outside this list are E_NOTIMPL, which Exec passes on. Listed ones return S_OK even
    // without a control, with both flags false.
    switch (command) {
    case IDM_COPY: case IDM_CUT: case IDM_PASTE: case IDM_SELECTALL: case IDM_UNDO:
    case IDM_BOLD: case IDM_ITALIC: case IDM_UNDERLINE: case IDM_JUSTIFYLEFT: case IDM_JUSTIFYCENTER:
    case IDM_JUSTIFYRIGHT: case IDM_FONT: case IDM_HYPERLINK: case IDM_HORIZONTALLINE: case IDM_IMAGE:
    case IDM_ORDERLIST: case IDM_UNORDERLIST: case IDM_INDENT: case IDM_OUTDENT: break;
    default: return E_NOTIMPL;
    }
    const HWND h = s.hwnd;
    if (!h)
        return S_OK;
    const CHARRANGE sel = s.Selection();
    switch (command) {
    case IDM_COPY: case IDM_CUT: enabled = sel.cpMin != sel.cpMax; break;
    case IDM_PASTE: enabled = ClipboardHasText(); break;
    case IDM_UNDO: enabled = SendMessageW(h, EM_CANUNDO, 0, 0) != 0; break;
    case IDM_BOLD: enabled = true; latched = EffectOn(h, CFM_BOLD, CFE_BOLD); break;
    case IDM_ITALIC: enabled = true; latched = EffectOn(h, CFM_ITALIC, CFE_ITALIC); break;
    case IDM_UNDERLINE: enabled = true; latched = EffectOn(h, CFM_UNDERLINE, CFE_UNDERLINE); break;
    case IDM_JUSTIFYLEFT: case IDM_JUSTIFYCENTER: case IDM_JUSTIFYRIGHT: {
        const PARAFORMAT2 pf = ParaFormat(h);
        // Justified text counts as left here, so it latches the left button.
        const WORD align = pf.wAlignment == PFA_JUSTIFY ? PFA_LEFT : pf.wAlignment;
        enabled = true;
        latched = (pf.dwMask & PFM_ALIGNMENT) && align == AlignOf(command);
        break;
    }
    case IDM_UNORDERLIST: case IDM_ORDERLIST: {
        const PARAFORMAT2 pf = ParaFormat(h);
        enabled = true;
        // Any numbering from PFN_ARABIC up counts as an ordered list.
        latched = (pf.dwMask & PFM_NUMBERING) &&
                  (command == IDM_UNORDERLIST ? pf.wNumbering == PFN_BULLET : pf.wNumbering >= PFN_ARABIC);
        break;
    }
    // Outdent is offered only while the start indent is above 0.
    case IDM_OUTDENT: enabled = ParaFormat(h).dxStartIndent > 0; break;
    // The remaining listed commands are always enabled once a control exists.
    default: enabled = true; break;
    }
    return S_OK;
}

HRESULT EditSurface::Exec(UINT command)
{
    bool enabled = false, latched = false;
    // Status is read first, both to refuse a disabled command with S_FALSE and to learn whether a
    // toggle is on now.
    const HRESULT hr = QueryStatus(command, enabled, latched);
    if (hr != S_OK)
        return hr;
    if (!enabled)
        return S_FALSE;
    Impl& s = *m_impl;
    const HWND h = s.hwnd;
    switch (command) {
    // Select-all and copy leave the content unchanged, so they return before the edit is recorded.
    case IDM_SELECTALL: SendMessageW(h, EM_SETSEL, 0, -1); return S_OK;
    case IDM_COPY: SendMessageW(h, WM_COPY, 0, 0); return S_OK;
    case IDM_CUT: SendMessageW(h, WM_CUT, 0, 0); break;
    case IDM_UNDO: SendMessageW(h, EM_UNDO, 0, 0); break;
    case IDM_PASTE:
        // Text only: what comes in must be something the model can hold.
        if (IsClipboardFormatAvailable(CF_UNICODETEXT))
            SendMessageW(h, EM_PASTESPECIAL, CF_UNICODETEXT, 0);
        else
            SendMessageW(h, EM_PASTESPECIAL, CF_TEXT, 0);
        break;
    // A latched effect is cleared, otherwise it is set, over the whole selection.
    case IDM_BOLD: case IDM_ITALIC: case IDM_UNDERLINE: {
        const DWORD mask = command == IDM_BOLD ? CFM_BOLD : command == IDM_ITALIC ? CFM_ITALIC : CFM_UNDERLINE;
        CHARFORMAT2W cf{};
        cf.dwMask = mask;
        cf.dwEffects = latched ? 0 : mask;  // the effect bits equal the mask bits
        SetChar(h, cf);
        break;
    }
    case IDM_JUSTIFYLEFT: case IDM_JUSTIFYCENTER: case IDM_JUSTIFYRIGHT: {
        PARAFORMAT2 pf{};
        pf.dwMask = PFM_ALIGNMENT;
        pf.wAlignment = AlignOf(command);
        SetPara(h, pf);
        break;
    }
    case IDM_UNORDERLIST: case IDM_ORDERLIST: {
        PARAFORMAT2 pf{};
        pf.dwMask = PFM_NUMBERING | PFM_NUMBERINGSTART | PFM_NUMBERINGSTYLE | PFM_NUMBERINGTAB | PFM_STARTINDENT |
                    PFM_OFFSET;
        const PARAFORMAT2 now = ParaFormat(h);
        // A negative start indent counts as 0.
        const int indent = now.dxStartIndent > 0 ? now.dxStartIndent : 0;
        // Turning a list off keeps the indent and drops the hanging offset. Turning one on numbers
        // from 1, in period style, with a hanging offset and tab of kListIndentTwips.
        if (latched) {
            pf.wNumbering = 0;
            pf.dxStartIndent = indent;
            pf.dxOffset = 0;
        } else {
            pf.wNumbering = command == IDM_UNORDERLIST ? PFN_BULLET : PFN_ARABIC;
            pf.wNumberingStart = 1;
            pf.wNumberingStyle = PFNS_PERIOD;
            pf.wNumberingTab = kListIndentTwips;
            pf.dxStartIndent = indent;
            pf.dxOffset = kListIndentTwips;
        }
        SetPara(h, pf);
        break;
    }
    case IDM_INDENT: case IDM_OUTDENT: {
        const PARAFORMAT2 now = ParaFormat(h);
        PARAFORMAT2 pf{};
        pf.dwMask = PFM_STARTINDENT;
        const LONG step = command == IDM_INDENT ? kIndentStepTwips : -kIndentStepTwips;
        // The new indent is held within 0..31680 twips, so repeated outdents stop at 0.
        pf.dxStartIndent = std::max<LONG>(0, std::min<LONG>(now.dxStartIndent + step, 31680));
        SetPara(h, pf);
        break;
    }
    case IDM_HORIZONTALLINE: {
        const CHARRANGE sel = s.Selection();
        // A paragraph break goes in first, so the rule starts its own paragraph, and the caret
        // moves just past that break.
        SendMessageW(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r"));
        const CHARRANGE at{sel.cpMin + 1, sel.cpMin + 1};
        SendMessageW(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
        // InsertObject marks both the marker and its "\r" as the rule, and the next call unmarks
        // the "\r". For example, with the break at 10 and a marker of length m at 11, the "\r"
        // sits at 11+m and the caret ends at 12+m.
        InsertObject(s, RuleMarkerText() + L"\r", {SurfaceObject::Kind::Rule, {}, RuleMarkerText()});
        s.MarkObject(at.cpMin + static_cast<LONG>(RuleMarkerText().size()),
                     at.cpMin + static_cast<LONG>(RuleMarkerText().size()) + 1, false);
        const CHARRANGE end{at.cpMin + static_cast<LONG>(RuleMarkerText().size()) + 1,
                            at.cpMin + static_cast<LONG>(RuleMarkerText().size()) + 1};
        SendMessageW(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
        break;
    }
    case IDM_IMAGE: {
        std::wstring path;
        if (!AskText(s.parent, L"画像", L"画像ファイルのパス(&P):", path) || path.empty())
            return S_OK;
        // An image shows as its bracketed file name, such as "[a.png]", and keeps the full path as
        // its target.
        InsertObject(s, L"[" + FileNameOf(path) + L"]", {SurfaceObject::Kind::Image, path, L"[" + FileNameOf(path) + L"]"});
        break;
    }
    // Hyperlink and Font return S_OK when cancelled, so the edit is still recorded below.
    case IDM_HYPERLINK: Hyperlink(s); break;
    case IDM_FONT: Font(s); break;
    default: return E_NOTIMPL;
    }
    // Each command that reaches this point records the edit and asks the host to refresh its
    // command states.
    s.MarkEdited();
    s.NotifyUpdateUI();
    return S_OK;
}

}  // namespace htmledit
