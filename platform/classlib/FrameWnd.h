// CFrameWnd: a top-level window holding bars and one view (the pane AFX_IDW_PANE_FIRST).
//
// LoadFrame(id) takes the title from string `id` (its first line), the icon, the menu
// and the accelerator table `id`. Commands route active view -> its document -> frame
// -> application; menus are updated through that routing when they open
// (WM_INITMENUPOPUP). WM_SIZE lays out the bars with WM_SIZEPARENT (Layout.h) and gives
// the rest to the view. WM_KICKIDLE runs the idle command update at once; PostKickIdle
// posts one unless one is queued already.
//
// The status bar (AFX_IDW_STATUS_BAR) is the frame's message line: while a menu item
// is highlighted it shows the item's prompt, the part of the string of the item's id
// before its first line feed; when the menu closes it shows the idle prompt
// (AFX_IDS_IDLEMESSAGE) again.
//
// Frames are heap objects made by their template (or with new); once created they
// delete themselves when their window goes.
#pragma once
#include "CString.h"
#include "HandleTraits.h"
#include "CreateContext.h"
#include "Wnd.h"

class CDocument;
class CView;

// Posts WM_KICKIDLE to `frame` unless one is queued there already, so that the notices of
// one change make one refresh. Only posted messages are looked at: no message sent from
// elsewhere is handled in the middle of the caller's work.
void PostKickIdle(HWND frame);

// Frame style: the title shows the active document's title before the frame's own.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    static const RECT rectDefault;  // CW_USEDEFAULT position and size

    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // Loads menu `menuName` (may be null) and creates the window; the context's view is
    // made at WM_CREATE. Derived frames that change how the window is made override it
    // and finish with CreateFrame.
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCWSTR menuName = nullptr,
                        DWORD exStyle = 0, CCreateContext* context = nullptr);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();

    // Makes the view of `context` (its class by run-time creation) with id `id`.
    CView* CreateView(CCreateContext* context, UINT id = 0xE900);
    // After the document is loaded: activates the pane view, runs its OnInitialUpdate,
    // retitles, and shows the frame when `makeVisible`.
    virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    // Shows the frame: `showCommand` -1 is the application's show command for the main
    // window, SW_SHOW otherwise.
    virtual void ActivateFrame(int showCommand = -1);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    // Places the bars (WM_SIZEPARENT) and the pane view in the client area.
    virtual void RecalcLayout(BOOL notify = TRUE);

    // The message line: the status bar, or null when the frame has none.
    CWnd* GetMessageBar() const;
    void SetMessageText(LPCWSTR text);
    // The prompt of string `id`; id 0, or an id without a string, empties the line.
    void SetMessageText(UINT id);

    HACCEL m_hAccelTable = nullptr;  // from the resources: not destroyed
    CString m_strTitle;              // the frame's own title (first line of string id)

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

protected:
    // Creates the window with the loaded `menu` (owned by the frame from now on).
    BOOL CreateFrame(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                     CWnd* parent, HMENU menu, CCreateContext* context);
    virtual BOOL OnCreateClient(CREATESTRUCTW* cs, CCreateContext* context);
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void PostNcDestroy() override;

    int OnCreate(CREATESTRUCTW* cs);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(HWND old);
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    // The frame's own part of the idle command update (bars do theirs); nothing here.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    // FrameWndMessages.cpp: menu prompts on the message line.
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);

    UINT m_nIDHelp = 0;  // the resource id of LoadFrame
    // The menu the frame loaded; the window destroys it while it shows it.
    UniqueMenu m_hMenuDefault;

    DECLARE_MESSAGE_MAP()

private:
    CView* m_pActiveView = nullptr;
    CCreateContext* m_pendingContext = nullptr;
    HICON m_hIcon = nullptr;
    bool m_created = false;
    bool m_addToTitle = false;
    // The prompt the message line shows: a string id, or kNoPrompt before the first.
    static constexpr UINT kNoPrompt = 0xFFFFFFFF;
    UINT m_nIDLastMessage = kNoPrompt;
};
