// EditSurface: the RichEdit window, its subclasses, rendering the model and keeping the
// model in step with what the user types.
#include "EditSurface.h"

#include "CallbackGuard.h"
#include "HandleTraits.h"
#include "RtfText.h"
#include "RtfWriter.h"
#include "SurfaceEdit.h"
#include "SurfaceImpl.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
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

// Keys the control would act on by itself in ways the model would not see: formats go
// through the surface's commands, pastes come in as plain text. True when taken.
bool TakeKey(EditSurface::Impl& s, WPARAM key)
{
    const bool ctrl = KeyDown(VK_CONTROL) && !KeyDown(VK_MENU);
    const bool shift = KeyDown(VK_SHIFT);
    if (shift && !ctrl && key == VK_INSERT) {
        s.PastePlainText();
        return true;
    }
    if (!ctrl)
        return false;
    switch (key) {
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
    switch (msg) {
    case WM_KEYDOWN:
        impl->swallowChar = false;
        if (impl->hwnd == hwnd && TakeKey(*impl, wParam)) {
            impl->swallowChar = true;
            return 0;
        }
        break;
    case WM_CHAR:
        if (impl->swallowChar) {
            impl->swallowChar = false;
            return 0;
        }
        break;
    case WM_PASTE:
        if (impl->hwnd == hwnd) {
            impl->PastePlainText();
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

std::wstring ControlText(HWND edit)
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

Element* EditSurface::Impl::Body() const
{
    // Through the root, not Document::Body: that would call the access hook.
    for (Node* n = doc && doc->Root() ? doc->Root()->FirstChild() : nullptr; n; n = n->NextSibling())
        if (n->IsElement() && n->AsElement()->Is(HtmlTag::Body))
            return n->AsElement();
    return nullptr;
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
    map = std::move(out.map);
    showFailed = !shown;
    renderedChanges = doc->ChangeCount();
    selBefore = selNow = Selection();
    ++renders;
}

void EditSurface::Impl::Remap()
{
    Element* body = Body();
    if (!body || !hwnd)
        return;
    SurfaceMap fresh = MapSurface(body);
    ++reads;
    if (fresh.text != ControlText(hwnd)) {
        Render(true);  // the model is the truth: the surface shows it as it now is
        return;
    }
    map = std::move(fresh);
    renderedChanges = doc->ChangeCount();
}

namespace {

// The change between two texts: [from, oldEnd) of `old` became [from, nowEnd) of `now`.
// Within a run of equal characters the caret (`caret`, in `now`) tells where it was.
struct TextChange {
    size_t from = 0;
    size_t oldEnd = 0;
    size_t nowEnd = 0;
};

TextChange Compare(std::wstring_view old, std::wstring_view now, size_t caret)
{
    const size_t n = std::min(old.size(), now.size());
    size_t prefix = 0;
    while (prefix < n && old[prefix] == now[prefix])
        ++prefix;
    size_t suffix = 0;  // may overlap the prefix: then the edit could sit anywhere in the overlap
    while (suffix < n && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    TextChange c{prefix, old.size() - std::min(suffix, n - prefix),
                 now.size() - std::min(suffix, n - prefix)};
    if (c.oldEnd == c.from || c.nowEnd == c.from) {
        const size_t inserted = c.nowEnd - c.from;
        const size_t removed = c.oldEnd - c.from;
        const size_t lowest =
            (inserted ? old.size() : now.size()) - std::min(suffix, inserted ? old.size() : now.size());
        const size_t at =
            std::clamp(caret >= inserted ? caret - inserted : 0, std::min(lowest, prefix), prefix);
        c = {at, at + removed, at + inserted};
    }
    return c;
}

// The control's characters [from, to) as UTF-16, paragraph marks as "\r"; empty when the
// control did not give them all.
std::wstring ControlRange(HWND edit, LONG from, LONG to)
{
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

// Characters read on each side of where the change is expected, and how many of them
// must be unchanged for the change to be taken as the only one.
constexpr LONG kWindowMargin = 64;
constexpr size_t kUnchangedMargin = 16;
// Past this a change is not local: the whole text is read.
constexpr LONG kMostWindowChars = 64 * 1024;

bool SameMap(const SurfaceMap& a, const SurfaceMap& b)
{
    return a.text == b.text && a.spans.size() == b.spans.size() &&
           std::equal(a.spans.begin(), a.spans.end(), b.spans.begin(),
                      [](const TextSpan& x, const TextSpan& y) {
                          return x.cp == y.cp && x.length == y.length && x.node == y.node &&
                                 x.offset == y.offset && x.dataLength == y.dataLength && x.kind == y.kind;
                      });
}

}  // namespace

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
    Element* body = Body();
    if (!body || doc->ChangeCount() != renderedChanges) {
        // The model changed after it was last shown: it wins.
        Render(true);
        return;
    }
    SendMessageW(hwnd, EM_SETMODIFY, FALSE, 0);
    const CHARRANGE after = Selection();
    if (!SyncWindow(*body, after))
        SyncWhole(*body, after);
    selBefore = selNow = Selection();
}

bool EditSurface::Impl::SyncWindow(Element& body, const CHARRANGE& after)
{
    const LONG oldLength = static_cast<LONG>(map.text.size());
    const LONG delta = TextLength(hwnd) - oldLength;
    // Where the selection was before the change: the last one announced, or the one
    // before it when the change itself moved the selection.
    const CHARRANGE before[] = {selNow, selBefore};
    for (size_t k = 0; k < std::size(before); ++k) {
        if (k && before[k].cpMin == before[0].cpMin && before[k].cpMax == before[0].cpMax)
            continue;
        const LONG a = std::clamp<LONG>(before[k].cpMin, 0, oldLength);
        const LONG b = std::clamp<LONG>(before[k].cpMax, a, oldLength);
        // The change lies between the old selection and the caret after it, in either
        // text's positions.
        const LONG lo = std::max<LONG>(0, std::min({a, after.cpMin, after.cpMin - std::max<LONG>(delta, 0)}) -
                                              kWindowMargin);
        const LONG hiOld =
            std::min(oldLength, std::max({b, after.cpMax, after.cpMax - delta}) + kWindowMargin);
        const LONG hiNow = hiOld + delta;
        if (hiOld < lo || hiNow < lo || hiOld - lo > kMostWindowChars)
            continue;
        const std::wstring now = ControlRange(hwnd, lo, hiNow);
        if (static_cast<LONG>(now.size()) != hiNow - lo)
            continue;
        const std::wstring_view old =
            std::wstring_view(map.text).substr(static_cast<size_t>(lo), static_cast<size_t>(hiOld - lo));
        if (old == now)
            continue;  // the change is elsewhere
        const TextChange c = Compare(old, now, static_cast<size_t>(std::max<LONG>(0, after.cpMin - lo)));
        if ((lo > 0 && c.from < kUnchangedMargin) ||
            (hiOld < oldLength && old.size() - c.oldEnd < kUnchangedMargin))
            continue;  // the change reaches the edge of what was read: it may go on past it
        ++windowReads;
        const LONG from = lo + static_cast<LONG>(c.from);
        const LONG to = lo + static_cast<LONG>(c.oldEnd);
        const std::wstring_view inserted = std::wstring_view(now).substr(c.from, c.nowEnd - c.from);
        const TextEdit edit = EditModelText(body, map, from, to, inserted, now, lo);
        dirty = true;
        if (!PatchMap(map, edit, from, to, inserted)) {
            SurfaceMap fresh = MapSurface(&body);
            std::wstring expected = map.text;
            expected.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), inserted);
            if (fresh.text != expected) {
                Render(true);
                return true;
            }
            map = std::move(fresh);
        }
        if (checkEdits) {
            // The whole text and a new walk of the model, to see that the patch holds.
            ++reads;
            SurfaceMap fresh = MapSurface(&body);
            if (ControlText(hwnd) != map.text || !SameMap(fresh, map)) {
                ++checkFaults;
                Render(true);
                return true;
            }
        }
        renderedChanges = doc->ChangeCount();
        return true;
    }
    return false;
}

void EditSurface::Impl::SyncWhole(Element& body, const CHARRANGE& after)
{
    const std::wstring now = ControlText(hwnd);
    ++reads;
    if (now == map.text)
        return;
    const TextChange c = Compare(map.text, now, static_cast<size_t>(std::max<LONG>(0, after.cpMin)));
    EditModelText(body, map, static_cast<LONG>(c.from), static_cast<LONG>(c.oldEnd),
                  std::wstring_view(now).substr(c.from, c.nowEnd - c.from), now);
    dirty = true;
    SurfaceMap fresh = MapSurface(&body);
    if (fresh.text != now) {
        Render(true);
        return;
    }
    map = std::move(fresh);
    renderedChanges = doc->ChangeCount();
}

void EditSurface::Impl::SyncIfEdited()
{
    if (hwnd && doc && quiet == 0 && SendMessageW(hwnd, EM_GETMODIFY, 0, 0) != 0)
        Sync();
}

void EditSurface::Impl::PastePlainText()
{
    // Text only: what comes in must be something the model can hold.
    const unsigned seen = syncs;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT))
        SendMessageW(hwnd, EM_PASTESPECIAL, CF_UNICODETEXT, 0);
    else if (IsClipboardFormatAvailable(CF_TEXT))
        SendMessageW(hwnd, EM_PASTESPECIAL, CF_TEXT, 0);
    if (syncs == seen)  // the control's change notice did not come
        Sync();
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
    s.renderedChanges = ~uint64_t{0};
    s.map = SurfaceMap{};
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
    if (s.doc && s.hwnd && s.doc->ChangeCount() != s.renderedChanges && s.HasRoomForText())
        s.Render(false);
}

unsigned EditSurface::RenderCount() const
{
    return m_impl->renders;
}

unsigned EditSurface::ReadCount() const
{
    return m_impl->reads;
}

unsigned EditSurface::WindowReadCount() const
{
    return m_impl->windowReads;
}

void EditSurface::SetCheckEdits(bool check)
{
    m_impl->checkEdits = check;
}

unsigned EditSurface::CheckFaults() const
{
    return m_impl->checkFaults;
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
    if (s.doc && s.hwnd && s.doc->ChangeCount() != s.renderedChanges)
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
