// CHtmlEditView: a view whose whole client area is an htmledit::EditSurface showing the
// model of its CHtmlEditDoc.
//
// Every command and update-UI request that reaches the view is first looked up in the
// derived view's DHTML command table (GetDHtmlCommandMapping): a listed command is
// carried out as its MSHTML editing command on the surface (or by the row's handler,
// ExecHandler), and its menu item or button is enabled as the surface says, rows of
// type DHTML_ELEMENT_CHECK also checked while the command is latched. Anything else
// goes on to the message map. The model is rendered once after each message or
// command the view handles, and at idle.
#pragma once
#include "EditSurface.h"
#include "HtmlDocument.h"
#include "classlib.h"

#include <oaidl.h>
#include <unknwn.h>

// Element types of a DHTML command table row.
constexpr UINT DHTML_ELEMENT_PLAIN = 0;  // enabled or not
constexpr UINT DHTML_ELEMENT_CHECK = 1;  // also checked while the command is on

// One row of a derived view's DHTML command table; a table ends with a row whose
// MSHTML command is 0.
template <class View>
struct DHtmlEditCommandEntry {
    UINT commandId;
    UINT mshtmlCommand;
    UINT elementType;
    void (View::*handler)(UINT mshtmlCommand);
};

class CHtmlEditView : public CView {
    DECLARE_DYNCREATE(CHtmlEditView)
public:
    CHtmlEditView();
    ~CHtmlEditView() override;

    // The editor's HTML document (the model, with the user's edits written back
    // first); null before the view was given one.
    htmledit::DocumentRef GetHtmlDocument();
    // Shows `model` from now on; its changes so far do not count as edits.
    void AttachDocument(htmledit::DocumentRef model);
    // Whether the editor has room to show `model` in place of what it shows now.
    bool CanShow(htmledit::Document& model) const { return m_surface.CanHold(model.Body()); }
    htmledit::EditSurface& GetEditSurface() { return m_surface; }
    // The program's face and code page for the surface; before the window is made.
    void SetSurfaceOptions(const htmledit::SurfaceOptions& options) { m_surface.SetOptions(options); }

    // The editor's dirty test: S_OK once the content changed (by the user or through
    // the model) since it was attached or saved, S_FALSE when not, E_FAIL when there
    // is no document yet.
    HRESULT IsDirty();
    void ClearDirty();

    // The derived view's table: the MSHTML command of `commandId`, or -1 when it has no
    // row (then the out values are left as they are).
    virtual long GetDHtmlCommandMapping(UINT commandId, BOOL& hasHandler, UINT& elementType);
    // Runs the handler of the row of `commandId`; FALSE when there is no such row.
    virtual BOOL ExecHandler(UINT commandId);
    // The editor is about to show a context menu at `point` (screen); S_OK: handled,
    // nothing is shown.
    virtual HRESULT OnShowContextMenu(DWORD menuId, LPPOINT point, IUnknown* commandReserved,
                                      IDispatch* objectReserved);
    // The editor's command states changed (selection moved, content changed).
    virtual HRESULT OnUpdateUI();

    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    void OnInitialUpdate() override;

protected:
    int OnCreate(CREATESTRUCTW* cs);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(HWND old);
    // Print (ID_FILE_PRINT): the print dialog, then the document.
    void OnFilePrint();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Shows the model's changes now rather than when the message being handled is done:
    // before a modal message that the user reads over the editor. A render that fails
    // leaves the model as it is and, when memory ran out, tells the user.
    void RenderNow() noexcept;

    DECLARE_MESSAGE_MAP()

private:
    class AutoRender;
    void UpdateCommandUI(CCmdUI* cmdUI, UINT mshtmlCommand, UINT elementType);
    // A paste the editor had no room for: nothing changed, and the user is told.
    static void ShowNoMemoryToPaste();

    htmledit::EditSurface m_surface;
    htmledit::DocumentRef m_model;
    uint64_t m_cleanChanges = 0;
    uint64_t m_unshownChanges = ~uint64_t{0};  // the model's change count a render failed at
    int m_handling = 0;                        // nesting of messages and commands being handled
    bool m_rendering = false;
};

// The table lookup both GetDHtmlCommandMapping and ExecHandler of a derived view use.
template <class View>
const DHtmlEditCommandEntry<View>* FindDHtmlEditCommand(const DHtmlEditCommandEntry<View>* table,
                                                        UINT commandId)
{
    for (; table && table->mshtmlCommand != 0; ++table)
        if (table->commandId == commandId)
            return table;
    return nullptr;
}
