// AskText: a small modal dialog built in memory, one or two labelled fields, and the
// program's texts for the surface.
#include "SurfaceImpl.h"

#include "CallbackGuard.h"
#include "SurfaceStrings.h"

namespace htmledit {

namespace {

// IDs of the two edit fields; DialogMessage fills and reads them by these values, and they differ
// from IDOK and IDCANCEL, which share the same WM_COMMAND check.
constexpr WORD kFirstEdit = 101;
constexpr WORD kSecondEdit = 102;

// Builds a dialog template in memory as a run of 16-bit words, in the layout
// DialogBoxIndirectParamW reads: a header, then one entry per control.
class TemplateWriter {
public:
    void Word(WORD w) { m_data.push_back(w); }
    void Dword(DWORD d)
    {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const wchar_t* s)
    {
        for (; *s; ++s)
            Word(*s);
        Word(0);
    }
    // Pads to an even word count so the next item starts on a 4-byte boundary of the buffer, as
    // each item entry must.
    void Align()
    {
        if (m_data.size() % 2)
            Word(0);
    }
    // Writes one control: its style (always child and visible), no extended style, position and
    // size in dialog units, ID, a class given by atom after the 0xFFFF marker, its text, then a
    // zero count of creation data; the item count grows for AskText to patch into the header.
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* text)
    {
        Align();
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(x), Word(y), Word(cx), Word(cy), Word(id);
        Word(0xFFFF), Word(atom);
        Text(text);
        Word(0);
        ++m_items;
    }
    std::vector<WORD>& Data() { return m_data; }
    WORD Items() const { return m_items; }

private:
    std::vector<WORD> m_data;
    WORD m_items = 0;
};

struct Request {
    std::wstring* first;
    std::wstring* second;
};

// The buffer is sized from the length plus a terminator, then trimmed to the count actually
// copied, so no trailing nulls remain.
std::wstring ItemText(HWND dlg, int id)
{
    const int n = GetWindowTextLengthW(GetDlgItem(dlg, id));
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    s.resize(static_cast<size_t>(GetDlgItemTextW(dlg, id, s.data(), n + 1)));
    return s;
}

INT_PTR DialogMessage(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        // The pointer refers to a local of AskText, which outlives the dialog because the modal
        // loop runs inside that call.
        SetWindowLongPtrW(dlg, DWLP_USER, lParam);
        auto* r = reinterpret_cast<Request*>(lParam);
        SetDlgItemTextW(dlg, kFirstEdit, r->first->c_str());
        if (r->second)
            SetDlgItemTextW(dlg, kSecondEdit, r->second->c_str());
        return TRUE;
    }
    if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        auto* r = reinterpret_cast<Request*>(GetWindowLongPtrW(dlg, DWLP_USER));
        // Cancel leaves the caller's strings as they were; either button ends the dialog with its
        // ID as the result.
        if (LOWORD(wParam) == IDOK && r) {
            *r->first = ItemText(dlg, kFirstEdit);
            if (r->second)
                *r->second = ItemText(dlg, kSecondEdit);
        }
        EndDialog(dlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return GuardCallback<INT_PTR>(FALSE, [&] { return DialogMessage(dlg, msg, wParam, lParam); });
}

}  // namespace

std::wstring SurfaceText(UINT id, const wchar_t* fallback)
{
    const wchar_t* text = nullptr;
    // With a buffer size of zero, LoadStringW stores a pointer to the resource text itself, which
    // need not end in a null, so exactly `length` characters are copied; a missing string gives
    // the fallback.
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring(fallback);
}

bool AskText(HWND owner, const wchar_t* caption, const wchar_t* label, std::wstring& value,
             const wchar_t* secondLabel, std::wstring* second)
{
    // The second field appears only when both its label and its string are given; its extra 20
    // units of height hold it.
    const bool two = secondLabel && second;
    const short height = two ? 78 : 58;
    TemplateWriter t;
    t.Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.Dword(0);
    // The item count is known only after every control is added; this slot is written at the end.
    const size_t countAt = t.Data().size();
    t.Word(0);
    t.Word(0), t.Word(0), t.Word(240), t.Word(height);
    t.Word(0), t.Word(0);  // no menu, the dialog class
    t.Text(caption);
    // DS_SETFONT requires the point size and face name to follow the caption.
    t.Word(9);
    t.Text(L"MS Shell Dlg");
    t.Item(SS_LEFT, 7, 7, 226, 9, 0xFFFF, 0x0082, label);
    t.Item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 17, 226, 12, kFirstEdit, 0x0081, L"");
    if (two) {
        t.Item(SS_LEFT, 7, 34, 226, 9, 0xFFFF, 0x0082, secondLabel);
        t.Item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 44, 60, 12, kSecondEdit, 0x0081, L"");
    }
    // With one field, 58 - 20 places the buttons at y 38; with two, 78 - 20 places them at 58.
    const short buttons = static_cast<short>(height - 20);
    t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 128, buttons, 50, 14, IDOK, 0x0080,
           SurfaceText(IDS_HTMLEDIT_OK, L"OK").c_str());
    t.Item(BS_PUSHBUTTON | WS_TABSTOP, 183, buttons, 50, 14, IDCANCEL, 0x0080,
           SurfaceText(IDS_HTMLEDIT_CANCEL, L"Cancel").c_str());
    t.Data()[countAt] = t.Items();
    // When the second field is not shown, its pointer is null, so the caller's second string is
    // neither filled nor changed.
    Request r{&value, two ? second : nullptr};
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(t.Data().data()),
                                owner, DialogProc, reinterpret_cast<LPARAM>(&r));
    return result == IDOK;
}

}  // namespace htmledit
