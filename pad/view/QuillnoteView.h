// QuillnoteView: the pad's editing view and command target. It binds the editing
// commands to the editor's own through DHtmlEditCommandTable, owns the global hot key
// and the busy flag of a running translation, and answers the broadcast messages.
#pragma once
#include "HotKey.h"
#include "HtmlEditView.h"

class TranslationFrame;

class QuillnoteView : public CHtmlEditView {
    DECLARE_DYNCREATE(QuillnoteView)
public:
    QuillnoteView();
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

    // The whole document translated with the engine checked in the parent frame's
    // engine menu; `busy` is true meanwhile. S_OK when the body holds the answer.
    HRESULT TranslateDocument(htmledit::DocumentRef document);
    // The answer's sentences in the fonts of the settings; E_FAIL without a document or
    // a parent frame, or when the walk stopped.
    HRESULT ApplyFontSettings(const htmledit::DocumentRef& document);

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    int OnCreate(CREATESTRUCTW* cs);
    LRESULT OnBroadcast(WPARAM wParam, LPARAM lParam);
    void OnSettings();
    void OnTranslate();
    LRESULT OnHotKey(WPARAM wParam, LPARAM lParam);
    void OnEngineButton();
    void OnSelectEngine(UINT id);

private:
    // The parent frame as the translate commands use it; null when there is none.
    TranslationFrame* GetTranslationFrame() const;
    LRESULT OnHotKeyRefused(WPARAM wParam, LPARAM lParam);
    // The model shown now, then the message.
    void ShowFailureOverTheText(void (*showFailure)());
    // Whether the hot key being handled was pressed before the last translate command
    // (its messages included) ended.
    bool PressedDuringTheLastRoad() const;
    void RoadEnded();

    // True from a translate command's start to its end, its failure message included.
    bool m_translateCommandRunning = false;
    bool m_roadEnded = false;  // a translate command has run
    DWORD m_roadEnd = 0;       // tick count at which the last one ended

    DECLARE_MESSAGE_MAP()
};
