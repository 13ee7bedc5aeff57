// EditSurface: the RichEdit 4.1 window that shows an HTML document model and lets the
// user edit it; the editing commands by their MSHTML numbers.
#pragma once
#include "HtmlDocument.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace htmledit {

// MSHTML editing command numbers the surface carries out (IDM_*).
enum : UINT {
    IDM_COPY = 15,
    IDM_CUT = 16,
    IDM_PASTE = 26,
    IDM_REDO = 29,
    IDM_SELECTALL = 31,
    IDM_UNDO = 43,
    IDM_BOLD = 52,
    IDM_ITALIC = 56,
    IDM_JUSTIFYCENTER = 57,
    IDM_JUSTIFYLEFT = 59,
    IDM_JUSTIFYRIGHT = 60,
    IDM_UNDERLINE = 63,
    IDM_FONT = 90,
    IDM_HYPERLINK = 2124,
    IDM_HORIZONTALLINE = 2150,
    IDM_IMAGE = 2168,
    IDM_ORDERLIST = 2184,
    IDM_UNORDERLIST = 2185,
    IDM_INDENT = 2186,
    IDM_OUTDENT = 2187,
};

// What the program chooses for the surface: the face of text that names none, and the
// ANSI code page of the RTF it loads (its font table's names; the control's default
// character set follows from it).
struct SurfaceOptions {
    std::wstring face;       // empty: the control's own
    UINT codePage = CP_ACP;  // CP_ACP: the system's
};

// The surface subclasses its own RichEdit window (context menu, the keys it takes) and
// its parent (to see EN_CHANGE and EN_SELCHANGE of its control); the parent forwards
// nothing and still receives those notifications itself. A render that replaces a long
// text does it on a new control (same id, place, fonts, notices and focus): GetHwnd
// may change with every render. Every edit, the user's on the control and the commands',
// is a step of the model's own undo (IDM_UNDO, IDM_REDO, Ctrl+Z, Ctrl+Y, Alt+Backspace);
// the control keeps none of its own.
class EditSurface {
public:
    EditSurface();
    ~EditSurface();  // destroys the window if still there
    EditSurface(const EditSurface&) = delete;
    EditSurface& operator=(const EditSurface&) = delete;

    // For controls made and renders done from now on.
    void SetOptions(const SurfaceOptions& options);

    // Creates the RichEdit 4.1 child window (class RICHEDIT50W from msftedit.dll) of
    // `parent` with control id `id`, filling `rect`. false on failure.
    bool Create(HWND parent, UINT id, const RECT& rect);
    HWND GetHwnd() const;

    // The document shown and edited. Attach renders it at the next RenderIfChanged.
    void Attach(DocumentRef document);
    // The document. Each change the user makes on the control goes into the model as it
    // happens; this (and the model's access hook) only catches up with a change the
    // control did not announce, and reads nothing when the model is in step.
    DocumentRef GetDocument();

    // Renders the model when it changed since the last render (ChangeCount), once; a
    // control without room for a line (a hidden frame not yet placed) waits for its size.
    // Throws std::bad_alloc, the control showing what it showed, when the process has no
    // room for the text (see ControlCanHold).
    void RenderIfChanged();
    // Whether the control has room to show `body`, or a text of `characters`, in place of
    // what it shows now.
    bool CanHold(const Element* body) const;
    bool CanHoldText(size_t characters) const;
    unsigned RenderCount() const;      // renders done so far, for tests
    unsigned ReadCount() const;        // times the control's whole text was read, for tests
    unsigned WindowReadCount() const;  // times only the stretch around a change was read
    // Tests: after each change patched in place, the whole text is read and the model
    // walked again to compare; CheckFaults counts the patches that did not hold.
    void SetCheckEdits(bool check);
    unsigned CheckFaults() const;
    // Tests: the next `count` streams into the control fail as a failing reader would.
    void SetFailingStreams(unsigned count);
    // Whether the last render could not show the model as RTF: the control then holds the
    // model's text without formats or, when even that failed, nothing (read-only).
    bool ShowFailed() const;
    // A text past this many bytes of RTF goes into the control in pieces (tests set it
    // low to see the pieces join up); 0 for the default.
    void SetPieceBytes(size_t bytes);

    // True once the user changed the content since Attach or ClearDirty.
    bool IsDirty() const;
    void ClearDirty();

    // S_OK when done, S_FALSE when disabled, E_NOTIMPL for an unknown number,
    // E_OUTOFMEMORY (nothing changed) for a paste whose text the control has no room for.
    HRESULT Exec(UINT mshtmlCommand);
    // Whether the command is enabled now, and for toggles whether it is on (latched).
    HRESULT QueryStatus(UINT mshtmlCommand, bool& enabled, bool& latched) const;

    // Print dialog (owned by `owner`), then the document printed through the surface.
    bool Print(HWND owner);

    // Called when the selection moves or the content changes (the editor's update-UI notice).
    void SetUpdateUIHandler(std::function<void()> handler);
    // Called on a right click / context-menu key; S_OK means "handled, show nothing".
    // Without a handler, the surface shows nothing either.
    void SetContextMenuHandler(std::function<HRESULT(POINT screenPoint)> handler);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace htmledit
