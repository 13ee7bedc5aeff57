// EditSurface: the RichEdit window, its subclasses, rendering the model and keeping the
// model in step with what the user types.
#include "EditSurface.h"

#include "CallbackGuard.h"
#include "HandleTraits.h"
#include "RtfText.h"
#include "RtfWriter.h"
#include "SurfaceEdit.h"
#include "SurfaceGraphemes.h"
#include "SurfaceImpl.h"
#include "SurfaceMemory.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <new>
#include <string_view>

namespace htmledit {

namespace {

constexpr DWORD kControlStyle =
    WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_DISABLENOSCROLL;
// Removing text from the control costs time that grows with the square of the
// paragraphs; above this many characters a render takes a new control instead.
constexpr LONG kEmptyInPlaceChars = 16 * 1024;
// Each link mark is one selection, and each selection walks the paragraphs from the
// start: links times paragraphs is the work, and above this the marks are left out.
constexpr size_t kMostLinkMarkWork = 4'000'000;
// The control's own number of undo steps.
constexpr WPARAM kUndoSteps = 100;
// Below this client size the control has no room for a line of text.
constexpr LONG kLeastTextWidth = 100;
constexpr LONG kLeastTextHeight = 8;

// The RichEdit library stays loaded for the life of the process: windows of its class
// may outlive any one surface.
bool LoadRichEdit()
{
    static const HMODULE module = LoadLibraryW(L"msftedit.dll");
    return module != nullptr;
}

// What one stream reads from, and how many more streams a test lets fail.
struct StreamSource {
    const std::string* bytes = nullptr;
    size_t at = 0;
};

DWORD CALLBACK StreamInCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done)
{
    auto* in = reinterpret_cast<StreamSource*>(cookie);
    const size_t left = in->bytes->size() - in->at;
    const LONG n = static_cast<LONG>(std::min<size_t>(left, static_cast<size_t>(size)));
    memcpy(buffer, in->bytes->data() + in->at, n);
    in->at += n;
    *done = n;
    return 0;
}

DWORD CALLBACK FailingCallback(DWORD_PTR, LPBYTE, LONG, LONG* done)
{
    *done = 0;
    return ERROR_READ_FAULT;
}

// false when the control reported an error or did not read the whole stream.
bool StreamRtf(HWND h, const std::string& bytes, WPARAM format, unsigned& failStreams)
{
    StreamSource source{&bytes, 0};
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&source), 0, StreamInCallback};
    if (failStreams > 0) {
        --failStreams;
        es.pfnCallback = FailingCallback;
    }
    SendMessageW(h, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es));
    return es.dwError == 0 && source.at == bytes.size();
}

LONG TextLength(HWND h)
{
    const GETTEXTLENGTHEX count{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(SendMessageW(h, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&count), 0));
}

void SelectIn(HWND h, LONG a, LONG b)
{
    CHARRANGE r{a, b};
    SendMessageW(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

// Adds a piece of RTF at character position `cp`, the end of the text so far.
bool AddPiece(HWND h, const std::string& piece, LONG cp, unsigned& failStreams)
{
    SelectIn(h, cp, cp);
    return StreamRtf(h, piece, SF_RTF | SFF_SELECTION, failStreams);
}

// The whole text at once (replacing what the control held), or each piece added at
// the end of a control emptied by the first. false when a stream failed.
bool StreamIn(HWND h, const RenderedRtf& out, unsigned& failStreams)
{
    if (out.cuts.empty())
        return StreamRtf(h, out.rtf, SF_RTF, failStreams);
    const std::string head = out.rtf.substr(0, out.headBytes);
    if (!StreamRtf(h, head + "}", SF_RTF, failStreams))
        return false;
    size_t from = out.headBytes;
    LONG cp = 0;
    for (const RtfCut& cut : out.cuts) {
        if (!AddPiece(h, head + out.rtf.substr(from, cut.offset - from) + "}", cp, failStreams))
            return false;
        from = cut.offset;
        cp = cut.cp;
    }
    std::string last = head + out.rtf.substr(from);
    // A whole text loses its final paragraph mark, an added piece keeps it.
    constexpr std::string_view kLastMark = "\\par}";
    if (std::string_view(last).substr(last.size() - kLastMark.size()) == kLastMark)
        last.erase(last.size() - kLastMark.size(), kLastMark.size() - 1);
    return AddPiece(h, last, cp, failStreams);
}

void SetParaStyle(HWND h, LONG cpMin, LONG cpMax, const ParaStyle& p)
{
    SelectIn(h, cpMin, cpMax);
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    pf.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_NUMBERING | PFM_NUMBERINGSTART |
                PFM_NUMBERINGSTYLE | PFM_NUMBERINGTAB;
    static const WORD kAlign[] = {PFA_LEFT, PFA_CENTER, PFA_RIGHT, PFA_JUSTIFY};
    pf.wAlignment = kAlign[static_cast<int>(p.align)];
    pf.dxStartIndent = p.indentTwips;
    if (p.list != ListKind::None) {
        static const WORD kNumbering[] = {PFN_ARABIC, PFN_LCLETTER, PFN_UCLETTER, PFN_LCROMAN, PFN_UCROMAN};
        pf.wNumbering = p.list == ListKind::Bullet ? PFN_BULLET : kNumbering[static_cast<int>(p.numbering)];
        pf.wNumberingStart = static_cast<WORD>(std::clamp(p.number, 0, 0xFFFF));
        pf.wNumberingStyle = PFNS_PERIOD;
        pf.wNumberingTab = kListIndentTwips;
        pf.dxOffset = kListIndentTwips;
    }
    SendMessageW(h, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

void MarkLink(HWND h, LONG cpMin, LONG cpMax)
{
    SelectIn(h, cpMin, cpMax);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_LINK;
    cf.dwEffects = CFE_LINK;
    SendMessageW(h, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

// Redraw off for a batch of changes to the control, on again (and painted) at the end.
struct AutoNoRedraw {
    explicit AutoNoRedraw(HWND h) : h(h) { SendMessageW(h, WM_SETREDRAW, FALSE, 0); }
    ~AutoNoRedraw()
    {
        SendMessageW(h, WM_SETREDRAW, TRUE, 0);
        // The frame too: the scroll bar the control set up meanwhile shows its thumb.
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    AutoNoRedraw(const AutoNoRedraw&) = delete;
    AutoNoRedraw& operator=(const AutoNoRedraw&) = delete;
    HWND h;
};

// No undo kept while the surface fills the control: a text added in pieces would be
// kept twice over as undo steps, and emptying them leaves the process heap full of
// holes that every later allocation of the control walks under Wine.
struct AutoNoUndo {
    explicit AutoNoUndo(HWND h) : h(h) { SendMessageW(h, EM_SETUNDOLIMIT, 0, 0); }
    ~AutoNoUndo() { SendMessageW(h, EM_SETUNDOLIMIT, kUndoSteps, 0); }
    AutoNoUndo(const AutoNoUndo&) = delete;
    AutoNoUndo& operator=(const AutoNoUndo&) = delete;
    HWND h;
};

bool KeyDown(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

// Characters of the control around `cp`: from the start of its paragraph when that is
// near (a paragraph mark always ends a character), and a little past it.
struct Around {
    LONG from = 0;
    std::wstring text;
};

Around TextAround(HWND h, LONG cp)
{
    constexpr LONG kReach = 64;
    Around a;
    a.from = std::max<LONG>(0, cp - kReach);
    a.text = ControlRange(h, a.from, std::min(TextLength(h), cp + kReach));
    const size_t mark = a.text.rfind(L'\r', static_cast<size_t>(std::max<LONG>(0, cp - a.from - 1)));
    if (mark != std::wstring::npos && static_cast<LONG>(mark) < cp - a.from) {
        a.text.erase(0, mark + 1);
        a.from += static_cast<LONG>(mark) + 1;
    }
    return a;
}

// `cp` moved off the middle of a character (a surrogate pair, a letter and its marks, an
// emoji sequence): to its start, or with `forward` its end.
LONG SnapPosition(HWND h, LONG cp, bool forward)
{
    const Around a = TextAround(h, cp);
    if (cp <= a.from || cp - a.from >= static_cast<LONG>(a.text.size()))
        return cp;
    return a.from + static_cast<LONG>(SnapToCharacter(a.text, static_cast<size_t>(cp - a.from), forward));
}

// After a key or click moved the selection: no end of it inside a character. `was` is the
// selection before, to tell the end that moved.
void SnapSelection(EditSurface::Impl& s, const CHARRANGE& was, bool forward)
{
    const CHARRANGE sel = s.Selection();
    const LONG from = SnapPosition(s.hwnd, sel.cpMin, forward);
    const LONG to = sel.cpMax == sel.cpMin ? from : SnapPosition(s.hwnd, sel.cpMax, forward);
    if (from == sel.cpMin && to == sel.cpMax)
        return;
    // The end that moved keeps the caret.
    const bool caretAtStart = sel.cpMin != was.cpMin && sel.cpMax == was.cpMax;
    if (caretAtStart)
        SendMessageW(s.hwnd, EM_SETSEL, to, from);
    else
        SendMessageW(s.hwnd, EM_SETSEL, from, to);
}

// Backspace and Delete take a whole character: the control alone may stop inside one.
void SelectCharacterToDelete(EditSurface::Impl& s, bool backward)
{
    const CHARRANGE sel = s.Selection();
    if (sel.cpMin != sel.cpMax) {
        const LONG from = SnapPosition(s.hwnd, sel.cpMin, false);
        const LONG to = SnapPosition(s.hwnd, sel.cpMax, true);
        if (from != sel.cpMin || to != sel.cpMax)
            s.Select(from, to);
        return;
    }
    const Around a = TextAround(s.hwnd, sel.cpMin);
    const size_t at = static_cast<size_t>(sel.cpMin - a.from);
    if (at > a.text.size())
        return;
    const LONG from = backward ? a.from + static_cast<LONG>(PreviousCharacterStart(a.text, at)) : sel.cpMin;
    const LONG to = backward ? sel.cpMin : a.from + static_cast<LONG>(NextCharacterEnd(a.text, at));
    if (to - from > 1)
        s.Select(from, to);
}

// Keys the control would act on by itself in ways the model would not see: formats go
// through the surface's commands, pastes come in as plain text, Enter splits the model's
// block, undo is the model's. True when taken.
bool TakeKey(EditSurface::Impl& s, WPARAM key)
{
    const bool ctrl = KeyDown(VK_CONTROL) && !KeyDown(VK_MENU);
    const bool alt = KeyDown(VK_MENU);
    const bool shift = KeyDown(VK_SHIFT);
    if (shift && !ctrl && key == VK_INSERT) {
        s.PastePlainText();
        return true;
    }
    if (key == VK_RETURN && !ctrl && !alt) {
        s.SyncIfEdited();
        const CharRange sel = s.SelectionRange();
        s.Apply(shift ? s.editor.InsertLineBreak(sel) : s.editor.SplitBlock(sel));
        s.NotifyUpdateUI();
        return true;
    }
    if ((key == VK_BACK || key == VK_DELETE) && !ctrl && !alt && !(shift && key == VK_DELETE)) {
        SelectCharacterToDelete(s, key == VK_BACK);
        return false;  // the control deletes the selection
    }
    if (!ctrl)
        return false;
    switch (key) {
    case 'Z':
        s.Undo(shift);
        return true;
    case 'Y':
        s.Undo(true);
        return true;
    case 'B':
        s.Exec(IDM_BOLD);
        return true;
    case 'I':
        s.Exec(IDM_ITALIC);
        return true;
    case 'U':
        s.Exec(IDM_UNDERLINE);
        return true;
    case 'L':
        s.Exec(IDM_JUSTIFYLEFT);
        return true;
    case 'E':
        s.Exec(IDM_JUSTIFYCENTER);
        return true;
    case 'R':
        s.Exec(IDM_JUSTIFYRIGHT);
        return true;
    case 'V':
        s.PastePlainText();
        return true;
    case 'J':
    case '1':
    case '2':
    case '5':
        return true;  // justify and line spacing: not in the model
    default:
        return false;
    }
}

bool MovesCaret(WPARAM key)
{
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        return true;
    default:
        return false;
    }
}

// A character typed as two halves goes in whole, once its second half came; a half
// without the other never goes in.
bool TakeSurrogate(EditSurface::Impl& s, HWND hwnd, wchar_t c)
{
    const wchar_t high = std::exchange(s.pendingHigh, L'\0');
    if (IS_HIGH_SURROGATE(c)) {
        s.pendingHigh = c;
        return true;
    }
    if (!IS_LOW_SURROGATE(c))
        return false;
    if (high) {
        const wchar_t pair[] = {high, c, L'\0'};
        SendMessageW(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pair));
    }
    return true;
}

// The code page (CP_ACP: the system's) with its character set.
RtfCodePage RtfCodePageOf(UINT codePage)
{
    RtfCodePage out;
    out.codePage = codePage == CP_ACP ? GetACP() : codePage;
    CHARSETINFO info{};
    out.charset = TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(out.codePage)), &info,
                                       TCI_SRCCODEPAGE)
                      ? static_cast<int>(info.ciCharset)
                      : DEFAULT_CHARSET;
    return out;
}

// Each surface hooks its control and its parent under its own id: two surfaces in one
// parent keep apart, and one going leaves the other's hook.
UINT_PTR SubclassId(const EditSurface::Impl& impl)
{
    return reinterpret_cast<UINT_PTR>(&impl);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);

LRESULT EditMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref)
{
    auto* impl = reinterpret_cast<EditSurface::Impl*>(ref);
    const bool own = impl->hwnd == hwnd;
    switch (msg) {
    case WM_KEYDOWN:
        impl->swallowChar = false;
        if (own && TakeKey(*impl, wParam)) {
            impl->swallowChar = true;
            return 0;
        }
        if (own && MovesCaret(wParam)) {
            const CHARRANGE was = impl->Selection();
            const LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
            SnapSelection(*impl, was,
                          wParam == VK_RIGHT || wParam == VK_DOWN || wParam == VK_END || wParam == VK_NEXT);
            return result;
        }
        break;
    case WM_SYSKEYDOWN:
        impl->swallowChar = false;
        if (own && wParam == VK_BACK && KeyDown(VK_MENU)) {  // Alt+Backspace: undo
            impl->Undo(false);
            impl->swallowChar = true;
            return 0;
        }
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (impl->swallowChar) {
            impl->swallowChar = false;
            return 0;
        }
        if (own && msg == WM_CHAR && TakeSurrogate(*impl, hwnd, static_cast<wchar_t>(wParam)))
            return 0;
        if (own && msg == WM_CHAR) {
            // The character shows at once: the bars' refresh its change posted would
            // otherwise come first, a paint being the last message a queue gives.
            const LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
            UpdateWindow(hwnd);
            return result;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        if (own && (msg != WM_MOUSEMOVE || (wParam & MK_LBUTTON))) {
            const CHARRANGE was = impl->Selection();
            const LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
            SnapSelection(*impl, was, false);
            return result;
        }
        break;
    case WM_UNDO:
    case EM_UNDO:
    case EM_REDO:
        if (own) {
            impl->Undo(msg == EM_REDO);
            return TRUE;
        }
        break;
    case EM_CANUNDO:
    case EM_CANREDO:
        if (own)
            return msg == EM_CANUNDO ? impl->editor.CanUndo() : impl->editor.CanRedo();
        break;
    case WM_PASTE:
        if (own) {
            if (!impl->PastePlainText())
                MessageBeep(MB_ICONEXCLAMATION);
            return 0;
        }
        break;
    case WM_CONTEXTMENU: {
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (lParam == -1) {  // the menu key: at the caret
            const CHARRANGE sel = impl->Selection();
            const LRESULT pos = SendMessageW(hwnd, EM_POSFROMCHAR, sel.cpMin, 0);
            pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
            ClientToScreen(hwnd, &pt);
        }
        if (impl->onContextMenu)
            impl->onContextMenu(pt);
        return 0;  // the control itself never shows a menu
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, EditProc, id);
        if (impl->hwnd == hwnd)  // not a control the surface replaced
            impl->Detach();
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref)
{
    return GuardCallback<LRESULT>(0, [&] { return EditMessage(hwnd, msg, wParam, lParam, id, ref); });
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref);

void RemoveParentSubclass(EditSurface::Impl& impl)
{
    if (impl.parent)
        RemoveWindowSubclass(impl.parent, ParentProc, SubclassId(impl));
    impl.parent = nullptr;
}

// The parent's own handling comes after, whatever the surface made of the notice.
void ParentNotice(HWND, UINT msg, WPARAM wParam, LPARAM lParam, DWORD_PTR ref)
{
    auto* impl = reinterpret_cast<EditSurface::Impl*>(ref);
    if (msg == WM_COMMAND && impl->hwnd && reinterpret_cast<HWND>(lParam) == impl->hwnd &&
        HIWORD(wParam) == EN_CHANGE && impl->quiet == 0) {
        impl->Sync();
        impl->NotifyUpdateUI();
    } else if (msg == WM_NOTIFY && impl->hwnd) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr && hdr->hwndFrom == impl->hwnd && hdr->code == EN_SELCHANGE) {
            impl->NoteSelection(reinterpret_cast<const SELCHANGE*>(lParam)->chrg);
            if (impl->quiet == 0)
                impl->NotifyUpdateUI();
        }
    } else if (msg == WM_NCDESTROY) {
        RemoveParentSubclass(*impl);
    }
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref)
{
    GuardCallback(false, [&] {
        ParentNotice(hwnd, msg, wParam, lParam, ref);
        return true;
    });
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace

std::wstring WholeControlText(HWND edit)
{
    const LONG n = TextLength(edit);
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    GETTEXTEX gt{static_cast<DWORD>((n + 1) * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    const LRESULT got =
        SendMessageW(edit, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, n)));
    for (wchar_t& c : s)
        if (c == L'\v' || c == L'\n')
            c = L'\r';  // a soft line end is a line end too
    return s;
}

EditSurface::Impl::~Impl()
{
    if (doc)
        doc->SetAccessHook({});
    if (hwnd)
        DestroyWindow(hwnd);  // its WM_NCDESTROY unhooks both subclasses
    RemoveParentSubclass(*this);
}

HWND EditSurface::Impl::NewControl(const RECT& rect, bool visible)
{
    // The scroll bar is always there: one that comes and goes while a long text loads
    // makes the control lay the text out again.
    HWND h = CreateWindowExW(0, L"RICHEDIT50W", L"", kControlStyle | (visible ? WS_VISIBLE : 0), rect.left,
                             rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr),
                             nullptr);
    if (!h)
        return nullptr;
    SendMessageW(h, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_SIZE | CFM_CHARSET | (base.face.empty() ? 0 : CFM_FACE);
    cf.yHeight = base.halfPoints * 10;
    cf.bCharSet = static_cast<BYTE>(rtfCodePage.charset);
    lstrcpynW(cf.szFaceName, base.face.c_str(), LF_FACESIZE);
    SendMessageW(h, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessageW(h, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    // The undo is the model's: the control keeps none of its own.
    SendMessageW(h, EM_SETUNDOLIMIT, 0, 0);
    if (!SetWindowSubclass(h, EditProc, SubclassId(*this), reinterpret_cast<DWORD_PTR>(this))) {
        DestroyWindow(h);
        return nullptr;
    }
    return h;
}

bool EditSurface::Impl::HasRoomForText() const
{
    RECT client{};
    return hwnd && GetClientRect(hwnd, &client) && client.right >= kLeastTextWidth &&
           client.bottom >= kLeastTextHeight;
}

void EditSurface::Impl::Detach()
{
    RemoveParentSubclass(*this);
    hwnd = nullptr;
}

void EditSurface::Impl::NotifyUpdateUI() const
{
    if (onUpdateUI)
        onUpdateUI();
}

CHARRANGE EditSurface::Impl::Selection() const
{
    CHARRANGE sel{0, 0};
    if (hwnd)
        SendMessageW(hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    return sel;
}

CharRange EditSurface::Impl::SelectionRange() const
{
    const CHARRANGE sel = Selection();
    return {sel.cpMin, sel.cpMax};
}

void EditSurface::Impl::Select(LONG cpMin, LONG cpMax) const
{
    if (hwnd)
        SelectIn(hwnd, cpMin, cpMax);
}

HWND EditSurface::Impl::ReplaceControl()
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    // Shown from the start: a control made hidden and shown later keeps no room for its
    // scroll bar under Wine, and its lines run under it. Nothing is painted before the
    // text is in: the old control goes first, and the new one is filled without redraw.
    // The control takes its width for wrapping at creation, before its scroll bar is
    // there: made a little narrower and then given its size (while empty, so at no cost),
    // it wraps inside what it shows.
    RECT narrower = rect;
    narrower.right = std::max(narrower.left, narrower.right - 1);
    const HWND fresh = NewControl(narrower, true);
    if (!fresh)
        return nullptr;
    SetWindowPos(fresh, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND old = hwnd;
    SetWindowPos(fresh, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    hwnd = fresh;  // the old one's WM_NCDESTROY then leaves the surface as it is
    if (GetFocus() == old)
        SetFocus(fresh);  // straight to the new one, not through the parent
    DestroyWindow(old);
    return fresh;
}

bool EditSurface::Impl::Fill(const RenderedRtf& out, const CHARRANGE& sel)
{
    AutoNoRedraw noRedraw(hwnd);
    AutoNoUndo noUndo(hwnd);
    if (!StreamIn(hwnd, out, failStreams) || TextLength(hwnd) != static_cast<LONG>(out.map.text.size()))
        return false;
    for (const RenderedRtf::Fixup& f : out.fixups)
        SetParaStyle(hwnd, f.cpMin, f.cpMax, f.para);
    const size_t paragraphs =
        static_cast<size_t>(std::count(out.map.text.begin(), out.map.text.end(), L'\r')) + 1;
    if (out.ranges.size() * paragraphs <= kMostLinkMarkWork)
        for (size_t i = 0; i < out.ranges.size(); ++i)
            if (out.objects[i].kind == SurfaceObject::Kind::Link && out.ranges[i].cpMax > out.ranges[i].cpMin)
                MarkLink(hwnd, out.ranges[i].cpMin, out.ranges[i].cpMax);
    const LONG length = static_cast<LONG>(out.map.text.size());
    SelectIn(hwnd, std::min(sel.cpMin, length), std::min(sel.cpMax, length));
    return true;
}

bool EditSurface::Impl::FillPlain(const std::wstring& text)
{
    AutoNoRedraw noRedraw(hwnd);
    AutoNoUndo noUndo(hwnd);
    const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return StreamRtf(hwnd, bytes, SF_TEXT | SF_UNICODE, failStreams) &&
           TextLength(hwnd) == static_cast<LONG>(text.size());
}

void EditSurface::Impl::Render(bool keepSelection)
{
    if (!hwnd || !doc)
        return;
    AutoQuiet q(quiet);
    const CHARRANGE sel = keepSelection ? Selection() : CHARRANGE{0, 0};
    Element* body = Body();
    RenderedRtf out;
    if (body)
        out = RenderRtf(body, base, pieceBytes, GetSysColor(COLOR_WINDOWTEXT), rtfCodePage);
    else
        out.rtf = "{\\rtf1\\ansi }";
    // The control ends the process when it runs out of memory: a text it has no room for
    // is not given to it. The model keeps it, the control what it shows.
    if (!ControlCanHold(out.map.text.size(), static_cast<size_t>(TextLength(hwnd))))
        throw std::bad_alloc();

    const bool focused = GetFocus() == hwnd;
    if (readOnly) {
        SendMessageW(hwnd, EM_SETREADONLY, FALSE, 0);
        readOnly = false;
    }
    // A long text leaves with its control: emptying it in place would take minutes. The
    // old control goes before the new one is filled, so that the two texts are never held
    // at once; nothing is painted in between.
    bool replaced = false;
    if (TextLength(hwnd) > kEmptyInPlaceChars)
        replaced = ReplaceControl() != nullptr;
    bool shown = Fill(out, sel);
    std::string().swap(out.rtf);
    if (!shown) {
        // The control did not take the whole RTF: what it holds is not what the map says.
        // The model stays as it is and its text is shown without formats; failing that,
        // the control is left empty and read-only, so no edit is made against it.
        replaced = ReplaceControl() != nullptr || replaced;
        if (!FillPlain(out.map.text)) {
            if (ReplaceControl())
                replaced = true;
            out.map = SurfaceMap{};
            SendMessageW(hwnd, EM_SETREADONLY, TRUE, 0);
            readOnly = true;
        }
    }
    SendMessageW(hwnd, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(hwnd, EM_SETMODIFY, FALSE, 0);
    if (replaced) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if (focused)
            SetFocus(hwnd);
    }
    editor.Shown(std::move(out.map));
    showFailed = !shown;
    selBefore = selNow = Selection();
    ++renders;
}

namespace {

// The control's text as the editor reads it.
class WindowText : public ControlText {
public:
    explicit WindowText(HWND h) : m_h(h) {}
    CharPos Length() const override { return TextLength(m_h); }
    bool Read(CharPos from, CharPos to, std::wstring& out) const override
    {
        if (from < 0 || to < from)
            return false;
        if (from == 0 && to == Length()) {
            out = WholeControlText(m_h);
            return static_cast<CharPos>(out.size()) == to;
        }
        out = ControlRange(m_h, from, to);
        return static_cast<CharPos>(out.size()) == to - from;
    }

private:
    HWND m_h;
};

}  // namespace

std::wstring ControlRange(HWND edit, LONG from, LONG to)
{
    if (to <= from)
        return {};
    std::wstring s(static_cast<size_t>(to - from) + 1, L'\0');
    TEXTRANGEW range{{from, to}, s.data()};
    const LRESULT got = SendMessageW(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    if (got != to - from)
        return {};
    s.resize(static_cast<size_t>(got));
    for (wchar_t& c : s)
        if (c == L'\v' || c == L'\n')
            c = L'\r';
    return s;
}

void EditSurface::Impl::NoteSelection(const CHARRANGE& sel)
{
    selBefore = selNow;
    selNow = sel;
}

void EditSurface::Impl::Sync()
{
    if (!hwnd || !doc || quiet)
        return;
    AutoQuiet q(quiet);
    ++syncs;
    SendMessageW(hwnd, EM_SETMODIFY, FALSE, 0);
    const CharRange before[2] = {{selNow.cpMin, selNow.cpMax}, {selBefore.cpMin, selBefore.cpMax}};
    Apply(editor.Sync(WindowText(hwnd), before, SelectionRange()));
}

void EditSurface::Impl::Apply(const EditOutcome& outcome)
{
    if (!hwnd)
        return;
    AutoQuiet q(quiet);
    switch (outcome.show) {
    case EditOutcome::Show::Replace:
        SelectIn(hwnd, outcome.from, outcome.to);
        SendMessageW(hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(outcome.text.c_str()));
        break;
    case EditOutcome::Show::Render:
        Render(false);
        break;
    case EditOutcome::Show::Nothing:
        break;
    }
    if (outcome.select)
        Select(outcome.selection.from, outcome.selection.to);
    if (outcome.changed)
        dirty = true;
    SendMessageW(hwnd, EM_SETMODIFY, FALSE, 0);
    selBefore = selNow = Selection();
}

void EditSurface::Impl::Undo(bool redo)
{
    SyncIfEdited();
    if (!hwnd || !doc)
        return;
    Apply(redo ? editor.Redo() : editor.Undo());
    NotifyUpdateUI();
}

void EditSurface::Impl::SyncIfEdited()
{
    if (hwnd && doc && quiet == 0 && SendMessageW(hwnd, EM_GETMODIFY, 0, 0) != 0)
        Sync();
}

namespace {

// The characters of the clipboard's text; 0 when there is none to be read.
size_t ClipboardTextLength(HWND owner)
{
    size_t length = 0;
    if (!OpenClipboard(owner))
        return 0;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT))
        length = GlobalSize(data) / sizeof(wchar_t);
    else if (const HANDLE narrow = GetClipboardData(CF_TEXT))
        length = GlobalSize(narrow);
    CloseClipboard();
    return length;
}

}  // namespace

bool EditSurface::Impl::PastePlainText()
{
    // A text the control has no room for would end the process (see ControlCanHold).
    if (!ControlCanHold(ClipboardTextLength(hwnd)))
        return false;
    // Text only: what comes in must be something the model can hold.
    editor.BreakTyping();
    const unsigned seen = syncs;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT))
        SendMessageW(hwnd, EM_PASTESPECIAL, CF_UNICODETEXT, 0);
    else if (IsClipboardFormatAvailable(CF_TEXT))
        SendMessageW(hwnd, EM_PASTESPECIAL, CF_TEXT, 0);
    if (syncs == seen)  // the control's change notice did not come
        Sync();
    return true;
}

EditSurface::EditSurface() : m_impl(std::make_unique<Impl>())
{
    m_impl->rtfCodePage = RtfCodePageOf(CP_ACP);
    m_impl->base.halfPoints = 24;
}

EditSurface::~EditSurface() = default;

void EditSurface::SetOptions(const SurfaceOptions& options)
{
    m_impl->base.face = options.face;
    m_impl->rtfCodePage = RtfCodePageOf(options.codePage);
}

bool EditSurface::Create(HWND parent, UINT id, const RECT& rect)
{
    Impl& s = *m_impl;
    if (s.hwnd || !parent || !LoadRichEdit())
        return false;
    s.parent = parent;
    s.id = id;
    s.hwnd = s.NewControl(rect, true);
    if (!s.hwnd || !SetWindowSubclass(parent, ParentProc, SubclassId(s), reinterpret_cast<DWORD_PTR>(&s))) {
        if (s.hwnd)
            DestroyWindow(s.hwnd);
        s.hwnd = nullptr;
        s.parent = nullptr;
        return false;
    }
    return true;
}

HWND EditSurface::GetHwnd() const
{
    return m_impl->hwnd;
}

void EditSurface::Attach(DocumentRef document)
{
    Impl& s = *m_impl;
    if (s.doc)
        s.doc->SetAccessHook({});
    s.doc = std::move(document);
    s.editor.Attach(s.doc);
    s.dirty = false;
    if (s.hwnd)
        SendMessageW(s.hwnd, EM_SETMODIFY, FALSE, 0);
    if (s.doc) {
        Impl* impl = &s;
        s.doc->SetAccessHook([impl](Document&) { impl->SyncIfEdited(); });
    }
}

DocumentRef EditSurface::GetDocument()
{
    m_impl->SyncIfEdited();
    return m_impl->doc;
}

void EditSurface::RenderIfChanged()
{
    Impl& s = *m_impl;
    // A control too small to show a line (a frame made at no size and not yet placed)
    // would lay the whole text out in that width and again at its real one: the text
    // waits for the size.
    if (s.doc && s.hwnd && s.editor.ModelChanged() && s.HasRoomForText())
        s.Render(false);
}

bool EditSurface::CanHold(const Element* body) const
{
    return CanHoldText(ShownLengthBound(body));
}

bool EditSurface::CanHoldText(size_t characters) const
{
    const HWND h = m_impl->hwnd;
    return ControlCanHold(characters, h ? static_cast<size_t>(TextLength(h)) : 0);
}

unsigned EditSurface::RenderCount() const
{
    return m_impl->renders;
}

unsigned EditSurface::ReadCount() const
{
    return m_impl->editor.Reads();
}

unsigned EditSurface::WindowReadCount() const
{
    return m_impl->editor.WindowReads();
}

void EditSurface::SetCheckEdits(bool check)
{
    m_impl->editor.SetCheck(check);
}

unsigned EditSurface::CheckFaults() const
{
    return m_impl->editor.CheckFaults();
}

void EditSurface::SetFailingStreams(unsigned count)
{
    m_impl->failStreams = count;
}

bool EditSurface::ShowFailed() const
{
    return m_impl->showFailed;
}

void EditSurface::SetPieceBytes(size_t bytes)
{
    m_impl->pieceBytes = bytes ? bytes : kRtfPieceBytes;
}

bool EditSurface::IsDirty() const
{
    return m_impl->dirty || (m_impl->hwnd && SendMessageW(m_impl->hwnd, EM_GETMODIFY, 0, 0) != 0);
}

void EditSurface::ClearDirty()
{
    Impl& s = *m_impl;
    s.SyncIfEdited();
    s.dirty = false;
    if (s.hwnd)
        SendMessageW(s.hwnd, EM_SETMODIFY, FALSE, 0);
}

HRESULT EditSurface::Exec(UINT command)
{
    Impl& s = *m_impl;
    // A command acts on the text the control shows: a model that changed since (a render
    // that waited for the control's size) is shown first.
    if (s.doc && s.hwnd && s.editor.ModelChanged())
        s.Render(true);
    return s.Exec(command);
}

HRESULT EditSurface::QueryStatus(UINT command, bool& enabled, bool& latched) const
{
    return m_impl->QueryStatus(command, enabled, latched);
}

bool EditSurface::Print(HWND owner)
{
    if (!m_impl->hwnd)
        return false;
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    if (!PrintDlgW(&pd))
        return false;
    const UniqueGlobal devMode(pd.hDevMode);
    const UniqueGlobal devNames(pd.hDevNames);
    const UniqueDC dc(pd.hDC);
    return dc && PrintSurface(m_impl->hwnd, dc.get(), L"HTML");
}

void EditSurface::SetUpdateUIHandler(std::function<void()> handler)
{
    m_impl->onUpdateUI = std::move(handler);
}

void EditSurface::SetContextMenuHandler(std::function<HRESULT(POINT)> handler)
{
    m_impl->onContextMenu = std::move(handler);
}

}  // namespace htmledit
