// EditSurface::Impl: the state behind the surface, shared by its translation units.
#pragma once
#include "EditSurface.h"
#include "SurfaceFormat.h"
#include "RtfWriter.h"
#include "SurfaceEditor.h"
#include "SurfaceMap.h"

#include <richedit.h>

#include <string>
#include <vector>

namespace htmledit {

struct EditSurface::Impl {
    HWND hwnd = nullptr;
    HWND parent = nullptr;
    UINT id = 0;
    DocumentRef doc;
    SurfaceEditor editor;  // the map of the control's text, the model's edits and their undo
    unsigned renders = 0;
    unsigned syncs = 0;
    CHARRANGE selNow{0, 0};     // the selection as last announced
    CHARRANGE selBefore{0, 0};  // the one announced before it
    size_t pieceBytes = kRtfPieceBytes;
    unsigned failStreams = 0;  // tests: streams still to fail
    bool showFailed = false;   // the last render could not show the model's formats
    bool readOnly = false;     // nor its text: the control is empty and takes no edits
    bool dirty = false;
    bool swallowChar = false;  // the character message of a key the surface took itself
    wchar_t pendingHigh = 0;   // the first half of a character typed as a surrogate pair
    int quiet = 0;             // inside a render or an edit of the model: the control's notices are ours
    CharStyle base;
    RtfCodePage rtfCodePage;  // of the RTF, as the program chose it
    std::function<void()> onUpdateUI;
    std::function<HRESULT(POINT)> onContextMenu;

    ~Impl();
    HWND NewControl(const RECT& rect, bool visible);
    void Detach();
    bool HasRoomForText() const;
    Element* Body() const { return editor.Body(); }
    // The user changed the control's text: the same change goes into the model.
    void Sync();
    // Shows what an edit of the editor did: the control changed to match, the selection set.
    void Apply(const EditOutcome& outcome);
    void NoteSelection(const CHARRANGE& sel);
    void SyncIfEdited();
    // Shows the model; `keepSelection` puts the selection back where it was.
    void Render(bool keepSelection);
    // A new empty control in the old one's place (the old one destroyed); null when none
    // could be made.
    HWND ReplaceControl();
    // The RTF streamed in, then the formats it cannot carry; false when the control did
    // not take it whole. FillPlain: the text alone.
    bool Fill(const RenderedRtf& out, const CHARRANGE& sel);
    bool FillPlain(const std::wstring& text);
    void NotifyUpdateUI() const;
    CHARRANGE Selection() const;
    CharRange SelectionRange() const;
    void Select(LONG cpMin, LONG cpMax) const;
    HRESULT Exec(UINT command);
    HRESULT QueryStatus(UINT command, bool& enabled, bool& latched) const;
    // The clipboard's text at the selection; false, with nothing changed, when the control
    // has no room for it.
    bool PastePlainText();
    void Undo(bool redo);
};

// Marks the control's notices as the surface's own while it lives (Impl::quiet).
struct AutoQuiet {
    explicit AutoQuiet(int& q) : q(q) { ++q; }
    ~AutoQuiet() { --q; }
    AutoQuiet(const AutoQuiet&) = delete;
    AutoQuiet& operator=(const AutoQuiet&) = delete;
    int& q;
};

// The control's whole text as UTF-16, paragraph marks as "\r".
std::wstring WholeControlText(HWND edit);
// The control's characters [from, to), paragraph marks as "\r"; empty when the control
// did not give them all.
std::wstring ControlRange(HWND edit, LONG from, LONG to);

// The program's text `id` (SurfaceStrings.h), else `fallback`.
std::wstring SurfaceText(UINT id, const wchar_t* fallback);

// Asks the user for a line of text in a small modal dialog owned by `owner`; false when
// cancelled. `second` (with `secondLabel`) adds a second field when not null.
bool AskText(HWND owner, const wchar_t* caption, const wchar_t* label, std::wstring& value,
             const wchar_t* secondLabel = nullptr, std::wstring* second = nullptr);

// Prints the surface's content on `dc` page by page; false when printing failed.
bool PrintSurface(HWND edit, HDC dc, const wchar_t* docName);

}  // namespace htmledit
