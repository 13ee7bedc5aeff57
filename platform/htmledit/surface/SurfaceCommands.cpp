// The editing commands by their MSHTML numbers, carried out on the RichEdit control.
#include "HtmlTreeOps.h"
#include "RtfWriter.h"
#include "SurfaceEdit.h"
#include "SurfaceImpl.h"
#include "SurfaceStrings.h"

#include <algorithm>

namespace htmledit {

namespace {

// Asks the control for the selection's character format. Where an attribute differs across the
// selection, the control clears its bit in dwMask, so callers test the mask before they read a
// field.
CHARFORMAT2W CharFormat(HWND h)
{
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(h, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    return cf;
}

// Reads the paragraph format of the selected paragraphs. As with CharFormat, a mask bit is clear
// when the selected paragraphs disagree on that attribute.
PARAFORMAT2 ParaFormat(HWND h)
{
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    SendMessageW(h, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    return pf;
}

// Latched only when the effect is uniform across the selection (its mask bit is set) and also on.
// A selection that is half bold reads as not bold, so the button shows off.
bool EffectOn(HWND h, DWORD mask, DWORD effect)
{
    const CHARFORMAT2W cf = CharFormat(h);
    return (cf.dwMask & mask) && (cf.dwEffects & effect);
}

// Takes the format by value and sets cbSize itself, so callers can pass a zero-initialised struct
// with only dwMask and dwEffects filled in.
void SetChar(HWND h, CHARFORMAT2W cf)
{
    cf.cbSize = sizeof cf;
    SendMessageW(h, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

// Paste is offered when either Unicode or ANSI text is on the clipboard.
bool ClipboardHasText()
{
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
}

// Any command other than centre or right maps to left, IDM_JUSTIFYLEFT included.
WORD AlignOf(UINT command)
{
    return command == IDM_JUSTIFYCENTER ? PFA_CENTER : command == IDM_JUSTIFYRIGHT ? PFA_RIGHT : PFA_LEFT;
}

// Creates an element of the looked-up tag with at most one attribute. It belongs to no tree until
// a caller inserts it or discards it.
Element* NewElement(Document& doc, const wchar_t* tag, const wchar_t* attribute = nullptr,
                    std::wstring value = {})
{
    Element* e = TreeOps::NewElement(doc, LookupTag(tag), {});
    if (attribute)
        TreeOps::Attributes(e).push_back({attribute, std::move(value)});
    return e;
}

// Puts a new node at the caret and shows the model with the caret after it.
void InsertAtCaret(EditSurface::Impl& s, Node* node)
{
    s.Apply(s.editor.InsertNode(s.SelectionRange(), *node));
}

// false when the user cancelled.
bool Hyperlink(EditSurface::Impl& s, Element& body)
{
    std::wstring address = L"http://";
    if (!AskText(s.parent, SurfaceText(IDS_HTMLEDIT_LINK_CAPTION, L"Hyperlink").c_str(),
                 SurfaceText(IDS_HTMLEDIT_LINK_ADDRESS, L"&Address:").c_str(), address) ||
        address.empty())
        return false;
    const CHARRANGE sel = s.Selection();
    Element* link = NewElement(body.OwnerDocument(), L"a", L"href", address);
    // With no selection, the link shows its own address as its text and goes into the model as a
    // new node. With a selection, the element is only handed to WrapText and is discarded here
    // afterwards.
    if (sel.cpMin == sel.cpMax) {
        TreeOps::Append(link, TreeOps::NewText(body.OwnerDocument(), address, false));
        InsertAtCaret(s, link);
    } else {
        s.Apply(s.editor.WrapText(s.SelectionRange(), *link));
        TreeOps::Discard(link);
    }
    return true;
}

bool Font(EditSurface::Impl& s, Element& body)
{
    const CHARFORMAT2W current = CharFormat(s.hwnd);
    // yHeight is in twips, so dividing by 20 gives points (240 gives 12). A clear mask bit, as on
    // a mixed selection, leaves the field empty.
    std::wstring face = (current.dwMask & CFM_FACE) ? current.szFaceName : L"";
    std::wstring size = (current.dwMask & CFM_SIZE) ? std::to_wstring(current.yHeight / 20) : L"";
    const std::wstring sizeLabel = SurfaceText(IDS_HTMLEDIT_FONT_SIZE, L"&Size:");
    if (!AskText(s.parent, SurfaceText(IDS_HTMLEDIT_FONT_CAPTION, L"Font").c_str(),
                 SurfaceText(IDS_HTMLEDIT_FONT_FACE, L"&Font name:").c_str(), face, sizeLabel.c_str(), &size))
        return false;
    std::wstring css;
    const std::wstring family = CssFirstFamily(face);
    if (!family.empty())
        css += L"font-family:" + family + L";";
    // _wtoi gives 0 for an empty or non-numeric entry, so the size is dropped. The upper bound
    // halves kMaxHalfPoints because the dialog works in points.
    const int points = _wtoi(size.c_str());
    if (points > 0 && points <= kMaxHalfPoints / 2)
        css += L"font-size:" + std::to_wstring(points) + L"pt;";
    const CHARRANGE sel = s.Selection();
    // Without a usable face or size, or without a selection, nothing is wrapped and the command
    // reports no change.
    if (css.empty() || sel.cpMin == sel.cpMax)
        return false;
    Element* span = NewElement(body.OwnerDocument(), L"span", L"style", css);
    s.Apply(s.editor.WrapText(s.SelectionRange(), *span));
    TreeOps::Discard(span);
    return true;
}

// Bold, italic, underline: on the model's text, and on the control's when its text stays.
void InlineCommand(EditSurface::Impl& s, UINT command, bool latched)
{
    const CharRange sel = s.SelectionRange();
    if (sel.from == sel.to)
        return;  // a format for text not typed yet has no place in the model
    const InlineFormat format = command == IDM_BOLD     ? InlineFormat::Bold
                                : command == IDM_ITALIC ? InlineFormat::Italic
                                                        : InlineFormat::Underline;
    // latched means the effect is currently on, so !latched asks the editor to turn it on and
    // latched to turn it off.
    const EditOutcome outcome = s.editor.FormatText(sel, format, !latched);
    // When the outcome does not redraw the control, the same effect is set on the control's
    // selection directly, so the shown text matches the model. This is done before Apply.
    if (outcome.show == EditOutcome::Show::Nothing) {
        const DWORD mask = command == IDM_BOLD     ? CFM_BOLD
                           : command == IDM_ITALIC ? CFM_ITALIC
                                                   : CFM_UNDERLINE;
        CHARFORMAT2W cf{};
        cf.dwMask = mask;
        cf.dwEffects = latched ? 0 : mask;  // the effect bits equal the mask bits
        SetChar(s.hwnd, cf);
    }
    s.Apply(outcome);
}

// The list commands toggle: when the selection already has that list, the command removes it.
// Unlisted commands, IDM_JUSTIFYLEFT included, fall to Left.
ParagraphFormat ParagraphFormatOf(UINT command, bool latched)
{
    switch (command) {
    case IDM_JUSTIFYCENTER:
        return ParagraphFormat::Center;
    case IDM_JUSTIFYRIGHT:
        return ParagraphFormat::Right;
    case IDM_INDENT:
        return ParagraphFormat::Indent;
    case IDM_OUTDENT:
        return ParagraphFormat::Outdent;
    case IDM_UNORDERLIST:
        return latched ? ParagraphFormat::NoList : ParagraphFormat::Bullets;
    case IDM_ORDERLIST:
        return latched ? ParagraphFormat::NoList : ParagraphFormat::Numbers;
    default:
        return ParagraphFormat::Left;
    }
}

}  // namespace

// The first switch only sorts known commands from unknown ones, which return E_NOTIMPL. Without a
// window, known commands come back S_OK but disabled, so Exec answers S_FALSE.
HRESULT EditSurface::Impl::QueryStatus(UINT command, bool& enabled, bool& latched) const
{
    enabled = false;
    latched = false;
    switch (command) {
    case IDM_COPY:
    case IDM_CUT:
    case IDM_PASTE:
    case IDM_SELECTALL:
    case IDM_UNDO:
    case IDM_REDO:
    case IDM_BOLD:
    case IDM_ITALIC:
    case IDM_UNDERLINE:
    case IDM_JUSTIFYLEFT:
    case IDM_JUSTIFYCENTER:
    case IDM_JUSTIFYRIGHT:
    case IDM_FONT:
    case IDM_HYPERLINK:
    case IDM_HORIZONTALLINE:
    case IDM_IMAGE:
    case IDM_ORDERLIST:
    case IDM_UNORDERLIST:
    case IDM_INDENT:
    case IDM_OUTDENT:
        break;
    default:
        return E_NOTIMPL;
    }
    const HWND h = hwnd;
    if (!h)
        return S_OK;
    const CHARRANGE sel = Selection();
    switch (command) {
    case IDM_COPY:
    case IDM_CUT:
        enabled = sel.cpMin != sel.cpMax;
        break;
    case IDM_PASTE:
        enabled = ClipboardHasText();
        break;
    case IDM_UNDO:
        enabled = editor.CanUndo();
        break;
    case IDM_REDO:
        enabled = editor.CanRedo();
        break;
    case IDM_BOLD:
        enabled = true;
        latched = EffectOn(h, CFM_BOLD, CFE_BOLD);
        break;
    case IDM_ITALIC:
        enabled = true;
        latched = EffectOn(h, CFM_ITALIC, CFE_ITALIC);
        break;
    case IDM_UNDERLINE:
        enabled = true;
        latched = EffectOn(h, CFM_UNDERLINE, CFE_UNDERLINE);
        break;
    case IDM_JUSTIFYLEFT:
    case IDM_JUSTIFYCENTER:
    case IDM_JUSTIFYRIGHT: {
        const PARAFORMAT2 pf = ParaFormat(h);
        // Justified paragraphs count as left-aligned, so the Left button shows latched for them.
        const WORD align = pf.wAlignment == PFA_JUSTIFY ? PFA_LEFT : pf.wAlignment;
        enabled = true;
        latched = (pf.dwMask & PFM_ALIGNMENT) && align == AlignOf(command);
        break;
    }
    case IDM_UNORDERLIST:
    case IDM_ORDERLIST: {
        const PARAFORMAT2 pf = ParaFormat(h);
        enabled = true;
        // Numbering at or above PFN_ARABIC, letters and roman numerals included, latches the
        // ordered-list button.
        latched = (pf.dwMask & PFM_NUMBERING) &&
                  (command == IDM_UNORDERLIST ? pf.wNumbering == PFN_BULLET : pf.wNumbering >= PFN_ARABIC);
        break;
    }
    case IDM_OUTDENT:
        // Outdent is offered only when the paragraph has some start indent to remove.
        enabled = ParaFormat(h).dxStartIndent > 0;
        break;
    // Select all, font, hyperlink, line, image and indent are always enabled.
    default:
        enabled = true;
        break;
    }
    return S_OK;
}

namespace {

// Whether a command changed the content (and the document is to be marked).
// NoRoom: nothing changed, since the control had no room for the text.
enum class Outcome { Changed, Unchanged, NoRoom };

// Select all, copy, cut and paste: the control's own, and then the model in step; undo
// and redo: the model's.
Outcome ClipboardCommand(EditSurface::Impl& s, UINT command)
{
    switch (command) {
    case IDM_SELECTALL:
        SendMessageW(s.hwnd, EM_SETSEL, 0, -1);
        return Outcome::Unchanged;
    case IDM_COPY:
        SendMessageW(s.hwnd, WM_COPY, 0, 0);
        return Outcome::Unchanged;
    case IDM_PASTE:
        // A paste the control had no room for is reported as NoRoom, which Exec turns into
        // E_OUTOFMEMORY.
        return s.PastePlainText() ? Outcome::Changed : Outcome::NoRoom;
    case IDM_UNDO:
    case IDM_REDO:
        s.Undo(command == IDM_REDO);
        return Outcome::Changed;
    default: {
        // syncs counts the syncs already done. If cutting did not trigger one through the
        // control's change notice, Sync is called here so the model loses the cut text too.
        const unsigned seen = s.syncs;
        s.editor.BreakTyping();
        SendMessageW(s.hwnd, WM_CUT, 0, 0);
        if (s.syncs == seen)  // the control's change notice did not come
            s.Sync();
        return Outcome::Changed;
    }
    }
}

// Bold, italic, underline and font: on the model's text.
Outcome CharacterCommand(EditSurface::Impl& s, Element& body, UINT command, bool latched)
{
    if (command == IDM_FONT)
        return Font(s, body) ? Outcome::Changed : Outcome::Unchanged;
    // Bold, italic and underline are always reported as Changed, even when the selection is empty
    // and InlineCommand returns early.
    InlineCommand(s, command, latched);
    return Outcome::Changed;
}

// Alignment, indents and lists: on the model's paragraphs, then shown.
Outcome ParagraphCommand(EditSurface::Impl& s, UINT command, bool latched)
{
    s.Apply(s.editor.FormatParagraphs(s.SelectionRange(), ParagraphFormatOf(command, latched)));
    return Outcome::Changed;
}

// A rule, an image or a link put into the model at the caret or around the selection.
Outcome InsertCommand(EditSurface::Impl& s, Element& body, UINT command)
{
    // Exec routes only the line, image and hyperlink commands here, so the default branch is the
    // hyperlink.
    Document& doc = body.OwnerDocument();
    switch (command) {
    case IDM_HORIZONTALLINE:
        InsertAtCaret(s, NewElement(doc, L"hr"));
        return Outcome::Changed;
    case IDM_IMAGE: {
        std::wstring path;
        // An empty path counts as cancelled, like the dialog's cancel button.
        if (!AskText(s.parent, SurfaceText(IDS_HTMLEDIT_IMAGE_CAPTION, L"Image").c_str(),
                     SurfaceText(IDS_HTMLEDIT_IMAGE_PATH, L"Image file &path:").c_str(), path) ||
            path.empty())
            return Outcome::Unchanged;
        InsertAtCaret(s, NewElement(doc, L"img", L"src", path));
        return Outcome::Changed;
    }
    default:
        return Hyperlink(s, body) ? Outcome::Changed : Outcome::Unchanged;
    }
}

}  // namespace

HRESULT EditSurface::Impl::Exec(UINT command)
{
    bool enabled = false, latched = false;
    // QueryStatus decides availability for Exec as well: unknown commands pass its E_NOTIMPL
    // through, and disabled ones return S_FALSE.
    const HRESULT hr = QueryStatus(command, enabled, latched);
    if (hr != S_OK)
        return hr;
    if (!enabled)
        return S_FALSE;
    Outcome done = Outcome::Unchanged;
    switch (command) {
    case IDM_SELECTALL:
    case IDM_COPY:
    case IDM_CUT:
    case IDM_PASTE:
    case IDM_UNDO:
    case IDM_REDO:
        done = ClipboardCommand(*this, command);
        break;
    default: {
        // The model's own commands: a change of the model, then the picture of it.
        SyncIfEdited();
        Element* body = Body();
        if (!body || !doc)
            return S_FALSE;
        AutoQuiet q(quiet);
        switch (command) {
        case IDM_JUSTIFYLEFT:
        case IDM_JUSTIFYCENTER:
        case IDM_JUSTIFYRIGHT:
        case IDM_UNORDERLIST:
        case IDM_ORDERLIST:
        case IDM_INDENT:
        case IDM_OUTDENT:
            done = ParagraphCommand(*this, command, latched);
            break;
        case IDM_HORIZONTALLINE:
        case IDM_IMAGE:
        case IDM_HYPERLINK:
            done = InsertCommand(*this, *body, command);
            break;
        default:
            done = CharacterCommand(*this, *body, command, latched);
            break;
        }
        break;
    }
    }
    // A command that found no room neither marks the document nor refreshes the UI.
    if (done == Outcome::NoRoom)
        return E_OUTOFMEMORY;
    // Only a real change marks the document dirty and updates the UI. A cancelled dialog reports
    // Unchanged and leaves both alone.
    if (done == Outcome::Changed) {
        dirty = true;
        NotifyUpdateUI();
    }
    return S_OK;
}

}  // namespace htmledit
