// EditSurface: the RichEdit window, its subclasses, rendering and rebuilding the model.
#include "EditSurface.h"

#include "RtfReader.h"
#include "RtfWriter.h"
#include "SurfaceImpl.h"
#include "SurfaceRebuild.h"

#include <commctrl.h>
#include <commdlg.h>

#include <string_view>

namespace htmledit {

namespace {

// Distinct ids, so each SetWindowSubclass and RemoveWindowSubclass call addresses its own hook;
// both carry the Impl as reference data.
constexpr UINT_PTR kEditSubclass = 0x51534531;    // the RichEdit window
constexpr UINT_PTR kParentSubclass = 0x51534532;  // its parent, for the notifications

// The RichEdit library stays loaded for the life of the process: windows of its class
// may outlive any one surface.
bool LoadRichEdit()
{
    // The result of the first call is reused, so a failed load is never retried.
    static const HMODULE module = LoadLibraryW(L"msftedit.dll");
    return module != nullptr;
}

// Only the root's direct children are searched. A body nested deeper, or none at all, gives null,
// and Render then streams an empty document.
Element* FindBody(Document& doc)
{
    for (Node* n = doc.Root() ? doc.Root()->FirstChild() : nullptr; n; n = n->NextSibling())
        if (n->IsElement() && n->AsElement()->Is(HtmlTag::Body))
            return n->AsElement();
    return nullptr;
}

// The cookie is the string and the count of bytes already handed over. Each call copies at most
// `size` bytes; a call with nothing left reports 0 bytes, which ends the stream. With a 4096-byte
// buffer, a 10000-byte string goes in as 4096, 4096, 1808 and then 0.
DWORD CALLBACK StreamInCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done)
{
    auto* in = reinterpret_cast<std::pair<const std::string*, size_t>*>(cookie);
    const size_t left = in->first->size() - in->second;
    const LONG n = static_cast<LONG>(std::min<size_t>(left, static_cast<size_t>(size)));
    memcpy(buffer, in->first->data() + in->second, n);
    in->second += n;
    *done = n;
    return 0;
}

// SF_RTF alone replaces the whole text; with SFF_SELECTION only the current selection is replaced.
void StreamRtf(HWND h, const std::string& rtf, WPARAM format)
{
    std::pair<const std::string*, size_t> cookie{&rtf, 0};
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&cookie), 0, StreamInCallback};
    SendMessageW(h, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es));
}

// The control removes a long text in a time that grows much faster than the text,
// unless it goes in slices from the start.
void RemoveText(HWND h)
{
    // Each pass deletes the first 16384 characters, counted exactly in UTF-16 (code page 1200). A
    // 40000-character text goes 40000, 23616, 7232, and the last 7232 characters are replaced by
    // the stream. The loop also stops if a pass removes nothing, so it cannot spin.
    constexpr LONG kSlice = 16 * 1024;
    const GETTEXTLENGTHEX count{GTL_NUMCHARS | GTL_PRECISE, 1200};
    LONG length = static_cast<LONG>(SendMessageW(h, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&count), 0));
    while (length > kSlice) {
        CHARRANGE slice{0, kSlice};
        SendMessageW(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&slice));
        SendMessageW(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
        const LONG left = static_cast<LONG>(SendMessageW(h, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&count), 0));
        if (left >= length)
            break;  // the rest goes with the new text
        length = left;
    }
}

// Adds a piece of RTF at character position `cp`, the end of the text so far.
void AddPiece(HWND h, const std::string& piece, LONG cp)
{
    // Collapsing the selection at `cp` makes the selection stream insert there rather than replace
    // anything.
    CHARRANGE end{cp, cp};
    SendMessageW(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    StreamRtf(h, piece, SF_RTF | SFF_SELECTION);
}

// The whole text at once, or each piece added at the end of an emptied control.
void StreamIn(HWND h, const RenderedRtf& out)
{
    // The head is the RTF up to headBytes. Every piece repeats it and is closed with "}", so each
    // streams as a whole document with the same tables. `from` and `cp` follow each cut's byte
    // offset and character position. For example, with headBytes 100 and one cut at {offset 5000,
    // cp 2000}, bytes 100..5000 go in at cp 0 and the rest at cp 2000.
    RemoveText(h);
    if (out.cuts.empty()) {
        StreamRtf(h, out.rtf, SF_RTF);
        return;
    }
    const std::string head = out.rtf.substr(0, out.headBytes);
    StreamRtf(h, head + "}", SF_RTF);
    size_t from = out.headBytes;
    LONG cp = 0;
    for (const RtfCut& cut : out.cuts) {
        AddPiece(h, head + out.rtf.substr(from, cut.offset - from) + "}", cp);
        from = cut.offset;
        cp = cut.cp;
    }
    std::string last = head + out.rtf.substr(from);
    // A whole text loses its final paragraph mark, an added piece keeps it.
    constexpr std::string_view kLastMark = "\\par}";
    // Erases four characters, the "\par" of the trailing "\par}", and keeps the closing brace.
    if (std::string_view(last).substr(last.size() - kLastMark.size()) == kLastMark)
        last.erase(last.size() - kLastMark.size(), kLastMark.size() - 1);
    AddPiece(h, last, cp);
}

// Sets the format of the paragraph that holds `cp`. kAlign must follow the order of the align
// values. Without a list, the zeroed numbering fields under the mask clear any numbering left on
// the paragraph. A list numbers from 1 with a period, and its text hangs by kListIndentTwips.
void SetParaStyle(HWND h, LONG cp, const ParaStyle& p)
{
    CHARRANGE at{cp, cp};
    SendMessageW(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    pf.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_NUMBERING | PFM_NUMBERINGSTART |
                PFM_NUMBERINGSTYLE | PFM_NUMBERINGTAB;
    static const WORD kAlign[] = {PFA_LEFT, PFA_CENTER, PFA_RIGHT, PFA_JUSTIFY};
    pf.wAlignment = kAlign[static_cast<int>(p.align)];
    pf.dxStartIndent = p.indentTwips;
    if (p.list != ListKind::None) {
        pf.wNumbering = p.list == ListKind::Bullet ? PFN_BULLET : PFN_ARABIC;
        pf.wNumberingStart = 1;
        pf.wNumberingStyle = PFNS_PERIOD;
        pf.wNumberingTab = kListIndentTwips;
        pf.dxOffset = kListIndentTwips;
    }
    SendMessageW(h, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

// Counter rather than flag, so scopes can nest. While it is nonzero, ParentProc ignores change and
// selection notifications and SyncIfEdited does nothing, so changes Render makes to the control
// are not taken for user edits.
struct AutoQuiet {
    explicit AutoQuiet(int& q) : q(q) { ++q; }
    ~AutoQuiet() { --q; }
    AutoQuiet(const AutoQuiet&) = delete;
    AutoQuiet& operator=(const AutoQuiet&) = delete;
    int& q;
};

// Redraw off for a batch of changes to the control, on again (and painted) at the end.
struct AutoNoRedraw {
    explicit AutoNoRedraw(HWND h) : h(h) { SendMessageW(h, WM_SETREDRAW, FALSE, 0); }
    ~AutoNoRedraw()
    {
        SendMessageW(h, WM_SETREDRAW, TRUE, 0);
        // Turning redraw back on does not repaint by itself, so the whole client area is
        // invalidated.
        InvalidateRect(h, nullptr, TRUE);
    }
    AutoNoRedraw(const AutoNoRedraw&) = delete;
    AutoNoRedraw& operator=(const AutoNoRedraw&) = delete;
    HWND h;
};

// `ref` is the Impl given to SetWindowSubclass in Create.
LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref)
{
    auto* impl = reinterpret_cast<EditSurface::Impl*>(ref);
    switch (msg) {
    case WM_CONTEXTMENU: {
        // Coordinates are signed because screen positions left of or above the primary monitor are
        // negative; lParam -1 comes from the keyboard.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (lParam == -1) {  // the menu key: at the caret
            const CHARRANGE sel = impl->Selection();
            const LRESULT pos = SendMessageW(hwnd, EM_POSFROMCHAR, sel.cpMin, 0);
            pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
            // EM_POSFROMCHAR gives client coordinates; they are converted to screen coordinates to
            // match the mouse case.
            ClientToScreen(hwnd, &pt);
        }
        if (impl->onContextMenu)
            impl->onContextMenu(pt);
        return 0;  // the control itself never shows a menu
    }
    // The window is going away, so the hook is removed and Detach clears the Impl's handles. The
    // destructor then neither destroys it again nor unhooks a parent through it.
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, EditProc, kEditSubclass);
        impl->Detach();
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref);

// Clearing `parent` makes a second call do nothing.
void RemoveParentSubclass(EditSurface::Impl& impl)
{
    if (impl.parent)
        RemoveWindowSubclass(impl.parent, ParentProc, kParentSubclass);
    impl.parent = nullptr;
}

// Only EN_CHANGE from this control marks the surface edited; a selection change only refreshes the
// UI. Both are ignored while quiet. When the parent itself is destroyed, its hook is removed.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref)
{
    auto* impl = reinterpret_cast<EditSurface::Impl*>(ref);
    if (msg == WM_COMMAND && impl->hwnd && reinterpret_cast<HWND>(lParam) == impl->hwnd &&
        HIWORD(wParam) == EN_CHANGE && impl->quiet == 0) {
        impl->MarkEdited();
        impl->NotifyUpdateUI();
    } else if (msg == WM_NOTIFY && impl->hwnd && impl->quiet == 0) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr && hdr->hwndFrom == impl->hwnd && hdr->code == EN_SELCHANGE)
            impl->NotifyUpdateUI();
    } else if (msg == WM_NCDESTROY) {
        RemoveParentSubclass(*impl);
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace

EditSurface::Impl::~Impl()
{
    // The access hook holds a pointer to this Impl, so it is cleared before the Impl goes.
    if (doc)
        doc->SetAccessHook({});
    if (hwnd)
        DestroyWindow(hwnd);  // its WM_NCDESTROY unhooks both subclasses
    // Covers the case where the edit window was already gone or was never created.
    RemoveParentSubclass(*this);
}

// Called from the edit window's WM_NCDESTROY.
void EditSurface::Impl::Detach()
{
    RemoveParentSubclass(*this);
    hwnd = nullptr;
}

bool EditSurface::Impl::Edited() const
{
    // True if an edit is already pending or the control's own modify flag is set.
    return edited || (hwnd && SendMessageW(hwnd, EM_GETMODIFY, 0, 0) != 0);
}

// `edited` means not yet written back to the model; `dirty` means unsaved for the owner.
// ClearDirty resets only `dirty`.
void EditSurface::Impl::MarkEdited()
{
    edited = true;
    dirty = true;
}

void EditSurface::Impl::NotifyUpdateUI() const
{
    if (onUpdateUI)
        onUpdateUI();
}

CHARRANGE EditSurface::Impl::Selection() const
{
    // {0, 0} when there is no window.
    CHARRANGE sel{0, 0};
    if (hwnd)
        SendMessageW(hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    return sel;
}

// Marks an object's range with the link effect. It leaves the selection on that range, which
// Render moves back to the start afterwards.
void EditSurface::Impl::MarkObject(LONG cpMin, LONG cpMax, bool on)
{
    CHARRANGE r{cpMin, cpMax};
    SendMessageW(hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_LINK;
    cf.dwEffects = on ? CFE_LINK : 0;
    SendMessageW(hwnd, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

// The order is: stream the text, apply the paragraph fixups and object marks to it, put the caret
// at the start, then empty the undo buffer and clear the modify flag. Undo therefore cannot return
// to the text before the render, and Edited() reads false. renderedChanges lets RenderIfChanged
// skip until the model's count moves.
void EditSurface::Impl::Render()
{
    if (!hwnd || !doc)
        return;
    AutoQuiet q(quiet);
    Element* body = FindBody(*doc);
    RenderedRtf out;
    if (body)
        out = RenderRtf(body, base);
    else
        out.rtf = "{\\rtf1\\ansi }";
    {
        AutoNoRedraw noRedraw(hwnd);
        StreamIn(hwnd, out);
        // Only `objects` is moved out; `fixups` and `ranges` are still read below.
        objects = std::move(out.objects);
        for (const auto& [cp, para] : out.fixups)
            SetParaStyle(hwnd, cp, para);
        for (const ObjectRange& r : out.ranges)
            if (r.cpMin >= 0 && r.cpMax > r.cpMin)
                MarkObject(r.cpMin, r.cpMax, true);
        CHARRANGE start{0, 0};
        SendMessageW(hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
        SendMessageW(hwnd, EM_EMPTYUNDOBUFFER, 0, 0);
        SendMessageW(hwnd, EM_SETMODIFY, FALSE, 0);
    }
    edited = false;
    renderedChanges = doc->ChangeCount();
    ++renders;
}

// Runs from the document's access hook, so a reader of the model first gets the control's edits
// through Rebuild. The quiet check keeps it from running during Render.
void EditSurface::Impl::SyncIfEdited()
{
    if (hwnd && doc && quiet == 0 && Edited())
        Rebuild();
}

EditSurface::EditSurface() : m_impl(std::make_unique<Impl>())
{
    m_impl->base.face = L"ＭＳ Ｐゴシック";
    // 24 half-points is 12 pt.
    m_impl->base.halfPoints = 24;
}

EditSurface::~EditSurface() = default;

bool EditSurface::Create(HWND parent, UINT id, const RECT& rect)
{
    Impl& s = *m_impl;
    // Fails if a window already exists, if there is no parent, or if the RichEdit library did not
    // load.
    if (s.hwnd || !parent || !LoadRichEdit())
        return false;
    // The scroll bar is always there: one that comes and goes while a long text loads
    // makes the control lay the text out again.
    s.hwnd = CreateWindowExW(0, L"RICHEDIT50W", L"",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                                 ES_DISABLENOSCROLL,
                             rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!s.hwnd)
        return false;
    // Raises the text limit far above the control's default of 32,767 characters, so long
    // documents are not cut off.
    SendMessageW(s.hwnd, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET;
    // Half-points times 10 gives twips: 24 half-points is 240 twips.
    cf.yHeight = s.base.halfPoints * 10;
    cf.bCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(cf.szFaceName, s.base.face.c_str(), LF_FACESIZE);
    SendMessageW(s.hwnd, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    // Without this mask the control sends neither EN_CHANGE nor EN_SELCHANGE, and ParentProc would
    // never see them.
    SendMessageW(s.hwnd, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    // If only the first hook succeeded, destroying the window runs EditProc's WM_NCDESTROY, which
    // removes that hook again.
    if (!SetWindowSubclass(s.hwnd, EditProc, kEditSubclass, reinterpret_cast<DWORD_PTR>(&s)) ||
        !SetWindowSubclass(parent, ParentProc, kParentSubclass, reinterpret_cast<DWORD_PTR>(&s))) {
        DestroyWindow(s.hwnd);
        s.hwnd = nullptr;
        return false;
    }
    // Set only once both hooks are in place, so RemoveParentSubclass removes a hook that exists.
    s.parent = parent;
    return true;
}

HWND EditSurface::GetHwnd() const { return m_impl->hwnd; }

void EditSurface::Attach(DocumentRef document)
{
    Impl& s = *m_impl;
    if (s.doc)
        s.doc->SetAccessHook({});
    s.doc = std::move(document);
    // All ones differs from any smaller change count, so the next RenderIfChanged renders the new
    // document.
    s.renderedChanges = ~uint64_t{0};
    s.edited = false;
    s.dirty = false;
    if (s.hwnd)
        SendMessageW(s.hwnd, EM_SETMODIFY, FALSE, 0);
    if (s.doc) {
        Impl* impl = &s;
        // The hook captures the Impl's address and is cleared by the next Attach or by the
        // destructor.
        s.doc->SetAccessHook([impl](Document&) { impl->SyncIfEdited(); });
    }
}

DocumentRef EditSurface::GetDocument()
{
    // The control's edits reach the model before it is handed out.
    m_impl->SyncIfEdited();
    return m_impl->doc;
}

void EditSurface::RenderIfChanged()
{
    Impl& s = *m_impl;
    if (s.doc && s.hwnd && s.doc->ChangeCount() != s.renderedChanges)
        s.Render();
}

unsigned EditSurface::RenderCount() const { return m_impl->renders; }

bool EditSurface::IsDirty() const { return m_impl->dirty || m_impl->Edited(); }

// Used after the owner has saved. Pending control edits are kept in `edited`, so the next access
// to the model still rebuilds it, while `dirty` and the control's modify flag are cleared.
void EditSurface::ClearDirty()
{
    Impl& s = *m_impl;
    if (s.Edited())
        s.edited = true;  // still to be written back to the model
    s.dirty = false;
    if (s.hwnd)
        SendMessageW(s.hwnd, EM_SETMODIFY, FALSE, 0);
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
    // Only the device context is used, so the device mode and names are freed at once.
    if (pd.hDevMode)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
    if (!pd.hDC)
        return false;
    const bool ok = PrintSurface(m_impl->hwnd, pd.hDC, L"HTML");
    DeleteDC(pd.hDC);
    return ok;
}

void EditSurface::SetUpdateUIHandler(std::function<void()> handler) { m_impl->onUpdateUI = std::move(handler); }

void EditSurface::SetContextMenuHandler(std::function<HRESULT(POINT)> handler)
{
    m_impl->onContextMenu = std::move(handler);
}

}  // namespace htmledit
