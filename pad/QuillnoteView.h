// QuillnoteView: the pad's editing view and command target. It binds the editing
// commands to the editor's own through DHtmlEditCommandTable, owns the global hot key
// and the busy flag of a running translation, and answers the broadcast messages.
#pragma once
#include "HotKey.h"
#include "HtmlEditView.h"

class QuillnoteView : public CHtmlEditView {
    DECLARE_DYNCREATE(QuillnoteView)
public:
    QuillnoteView() = default;
    ~QuillnoteView() override;

    HotKey hotKey;      // translates another program's selection
    bool busy = false;  // true while a translation of the document runs

    // What a broadcast gets while a translation runs, so its sender can tell that
    // case from the other two (2: sent by this view itself, 0: nothing running).
    static constexpr LRESULT kBroadcastBusy = 1;

    void OnInitialUpdate() override;
    HRESULT OnShowContextMenu(DWORD menuId, LPPOINT point, IUnknown* commandReserved,
                              IDispatch* objectReserved) override;
    HRESULT OnUpdateUI() override;
    long GetDHtmlCommandMapping(UINT commandId, BOOL& hasHandler, UINT& elementType) override;
    BOOL ExecHandler(UINT commandId) override;

    static const DHtmlEditCommandEntry<QuillnoteView> DHtmlEditCommandTable[];

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    int OnCreate(CREATESTRUCTW* cs);
    LRESULT OnBroadcast(WPARAM wParam, LPARAM lParam);
    void OnSettings();

    DECLARE_MESSAGE_MAP()
};
