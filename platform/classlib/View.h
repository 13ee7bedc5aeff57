// CView: a child window of a frame that shows a document; the frame's pane
// (AFX_IDW_PANE_FIRST). Views are made by the frame from its CCreateContext, are heap
// objects and delete themselves when their window goes.
#pragma once
#include "Wnd.h"

class CDocument;
class CFrameWnd;
struct CCreateContext;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame that holds the view, or nullptr.
    CFrameWnd* GetParentFrame() const;

    // Creates the view window as a child of `parent`; the view joins the context's
    // document at WM_CREATE.
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, CCreateContext* context = nullptr);
    // Once the document is loaded and the frame made, before it is shown.
    virtual void OnInitialUpdate() {}
    // The frame made this view active (activate TRUE) or another one (FALSE).
    virtual void OnActivateView(BOOL activate, CView* activeView, CView* deactiveView);

    // Commands go to the view, then to its document.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

protected:
    CView() = default;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    int OnCreate(CREATESTRUCTW* cs);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    CCreateContext* m_pendingContext = nullptr;
    bool m_created = false;
};
