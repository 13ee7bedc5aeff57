// Documents, views and frames made by a single-document template: creation, command
// routing, accelerators, menu updates, layout, the idle kick and closing.
#include "TestApp.h"
#include "UiWatch.h"
#include "res/docview_resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records which handler ran, in order.
std::vector<std::wstring> g_log;
// Counts live TestDoc objects so tests can check that every document was deleted.
int g_documentsAlive = 0;
// Makes TestView's WM_CREATE fail, which breaks the template's open partway through.
bool g_failViewCreation = false;

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    TestDoc() { ++g_documentsAlive; }
    ~TestDoc() override { --g_documentsAlive; }
    std::wstring savedTo;
    // Makes OnOpenDocument report failure after it has logged the open.
    bool failOpen = false;

    BOOL OnOpenDocument(LPCWSTR path) override
    {
        g_log.push_back(std::wstring(L"open ") + path);
        return !failOpen;
    }
    BOOL OnSaveDocument(LPCWSTR path) override
    {
        savedTo = path;
        return TRUE;
    }

private:
    void OnDocCommand() { g_log.push_back(L"document"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
    ON_COMMAND(ID_DOC_CMD, OnDocCommand)
END_MESSAGE_MAP()

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    int initialUpdates = 0;
    int idleUpdates = 0;
    void OnInitialUpdate() override { ++initialUpdates; }

private:
    // Returning -1 from WM_CREATE makes the view's window creation fail.
    int OnCreate(CREATESTRUCTW* cs)
    {
        if (g_failViewCreation)
            return -1;
        return CView::OnCreate(cs);
    }
    void OnViewCommand() { g_log.push_back(L"view"); }
    // Checks the item for ID_CHECKED_CMD; ID_VIEW_CMD has no update handler, so only its command
    // handler keeps it enabled.
    void OnUpdateChecked(CCmdUI* cmdUI) { cmdUI->SetCheck(1); }
    // Counts each WM_IDLEUPDATECMDUI the view receives.
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++idleUpdates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestView, CView)
BEGIN_MESSAGE_MAP(TestView, CView)
    ON_WM_CREATE()
    ON_COMMAND(ID_VIEW_CMD, OnViewCommand)
    ON_COMMAND(ID_CHECKED_CMD, OnViewCommand)
    ON_UPDATE_COMMAND_UI(ID_CHECKED_CMD, OnUpdateChecked)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)
    void OnFrameCommand() { g_log.push_back(L"frame"); }
    // Never logs in these tests, because the view is asked before the frame and also handles
    // ID_VIEW_CMD.
    void OnViewCommandAtFrame() { g_log.push_back(L"frame too"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
    ON_COMMAND(ID_FRAME_CMD, OnFrameCommand)
    ON_COMMAND(ID_VIEW_CMD, OnViewCommandAtFrame)
END_MESSAGE_MAP()

// A bar that takes a strip at the top, as tool bars do.
class TopBar : public CWnd {
    // Takes a 20-pixel strip from the top of layout->rect and shrinks the rect for whoever is laid
    // out next; with no hDWP it moves nothing. For example, a client of 0..400 by 0..262 leaves
    // 0..400 by 20..262 for the view.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        const RECT r = layout->rect;
        if (layout->hDWP)
            layout->hDWP = DeferWindowPos(layout->hDWP, m_hWnd, nullptr, r.left, r.top, r.right - r.left, 20,
                                          SWP_NOZORDER | SWP_NOACTIVATE);
        layout->rect.top += 20;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TopBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

class DocView : public ::testing::Test {
protected:
    // A fresh template for each test; TearDown deletes it, which must also take its documents for
    // g_documentsAlive to be 0.
    CSingleDocTemplate* docTemplate = new CSingleDocTemplate(
        IDR_TESTFRAME, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView));

    void SetUp() override
    {
        g_log.clear();
        g_failViewCreation = false;
        // Cleared so that a frame left by an earlier test is not taken as the main window.
        App().m_pMainWnd = nullptr;
    }
    void TearDown() override
    {
        if (CDocument* doc = docTemplate->GetFirstDocument())
            if (CView* view = doc->GetFirstView())
                if (CFrameWnd* frame = view->GetParentFrame()) {
                    App().m_pMainWnd = nullptr;  // a test must not end the message loop
                    frame->DestroyWindow();
                }
        delete docTemplate;
        EXPECT_EQ(g_documentsAlive, 0);
        MSG msg;
        // Discards any WM_QUIT a destroyed main window posted, so it cannot end a later test's
        // loop.
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    TestDoc* OpenNew()
    {
        auto* doc = static_cast<TestDoc*>(docTemplate->OpenDocumentFile(nullptr, FALSE));
        return doc;
    }
    static TestFrame* FrameOf(CDocument* doc)
    {
        return static_cast<TestFrame*>(doc->GetFirstView()->GetParentFrame());
    }
};

TEST_F(DocView, TheTemplateMakesDocumentFrameAndViewOnce)
{
    TestDoc* doc = OpenNew();
    ASSERT_NE(doc, nullptr);
    auto* view = static_cast<TestView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(TestView)));
    EXPECT_EQ(view->GetDocument(), doc);
    CFrameWnd* frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(TestFrame)));
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    // The view must be the frame's first pane by control id.
    EXPECT_EQ(static_cast<UINT>(GetDlgCtrlID(view->m_hWnd)), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(App().m_pMainWnd, frame);
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(doc->GetDocTemplate(), docTemplate);
    EXPECT_NE(GetMenu(frame->m_hWnd), nullptr);
    CString title;
    frame->GetWindowText(title);
    // The frame's title is the document's title, then " - ", then the template's window title
    // string.
    EXPECT_STREQ(title, L"無題 - 試験枠");

    // The one document is reused, and the view updated again.
    EXPECT_EQ(docTemplate->OpenDocumentFile(L"C:\\x\\メール.html", FALSE), doc);
    // The same document is reused, and the view gets a second initial update.
    EXPECT_EQ(view->initialUpdates, 2);
    EXPECT_STREQ(doc->GetPathName(), L"C:\\x\\メール.html");
    frame->GetWindowText(title);
    EXPECT_STREQ(title, L"メール.html - 試験枠");
    // A single-document template keeps one document alive across reopens.
    EXPECT_EQ(g_documentsAlive, 1);
}

TEST_F(DocView, DocumentStringFieldsAreSplitAtLineBreaks)
{
    const struct {
        CDocTemplate::DocStringIndex index;
        const wchar_t* text;
    } cases[] = {
        {CDocTemplate::windowTitle, L"試験枠"},       {CDocTemplate::docName, L""},
        {CDocTemplate::fileNewName, L"試験文書"},     {CDocTemplate::filterName, L"HTMLﾌｧｲﾙ (*.html, *.htm)"},
        {CDocTemplate::filterExt, L".html;.htm"},     {CDocTemplate::regFileTypeId, L"Test.Document"},
        {CDocTemplate::regFileTypeName, L"HTMLﾌｧｲﾙ"},
    };
    for (const auto& c : cases) {
        CString text;
        // GetDocString returns nonzero only for a non-empty field, so docName, which is empty in
        // the resource, must return FALSE.
        EXPECT_EQ(docTemplate->GetDocString(text, c.index) != FALSE, *c.text != 0) << c.index;
        EXPECT_STREQ(text, c.text) << c.index;
    }
}

TEST_F(DocView, CommandsRouteViewDocumentFrameApplication)
{
    TestDoc* doc = OpenNew();
    ASSERT_NE(doc, nullptr);
    TestFrame* frame = FrameOf(doc);
    const int appBefore = App().appCommands;
    // Each command is sent through the frame and routed to the view, then the document, then the
    // frame, then the application; ID_NOBODY_CMD finds no handler on the way.
    for (UINT id : {ID_VIEW_CMD, ID_DOC_CMD, ID_FRAME_CMD, ID_APP_CMD, ID_NOBODY_CMD})
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // The view's handler hides the frame's handler of the same command.
    EXPECT_EQ(g_log, (std::vector<std::wstring>{L"view", L"document", L"frame"}));
    EXPECT_EQ(App().appCommands, appBefore + 1);
    // With kCommandProbe, OnCmdMsg only answers whether a handler exists; appCommands is unchanged
    // below.
    EXPECT_FALSE(frame->OnCmdMsg(ID_NOBODY_CMD, CN_COMMAND, &kCommandProbe));
    EXPECT_TRUE(frame->OnCmdMsg(ID_APP_CMD, CN_COMMAND, &kCommandProbe));
    EXPECT_EQ(App().appCommands, appBefore + 1);  // a probe runs nothing
}

TEST_F(DocView, AcceleratorsBecomeRoutedCommands)
{
    TestDoc* doc = OpenNew();
    ASSERT_NE(doc, nullptr);
    CView* view = doc->GetFirstView();
    struct {
        UINT key;
        bool control;
        const wchar_t* expected;
    } cases[] = {{VK_F5, false, L"view"}, {VK_F6, false, L"frame"}, {'D', true, L"document"}};
    for (const auto& c : cases) {
        g_log.clear();
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        // The control key's state is read when accelerators are matched, so it is set for the
        // Ctrl+D case and cleared afterward so that later tests do not see it held.
        keys[VK_CONTROL] = c.control ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG msg{view->m_hWnd, WM_KEYDOWN, c.key, 1, GetTickCount(), {}};
        // TRUE means an accelerator turned the key into a command, which is then routed from the
        // view.
        EXPECT_TRUE(App().PreTranslateMessage(&msg)) << c.key;
        EXPECT_EQ(g_log, std::vector<std::wstring>{c.expected}) << c.key;
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    }
    MSG other{view->m_hWnd, WM_KEYDOWN, VK_F9, 1, GetTickCount(), {}};
    // F9 has no accelerator, so the message is left to normal dispatch.
    EXPECT_FALSE(App().PreTranslateMessage(&other));
}

TEST_F(DocView, OpeningAMenuUpdatesItsItemsThroughTheRouting)
{
    TestDoc* doc = OpenNew();
    ASSERT_NE(doc, nullptr);
    TestFrame* frame = FrameOf(doc);
    HMENU popup = GetSubMenu(GetMenu(frame->m_hWnd), 0);
    ASSERT_NE(popup, nullptr);
    // Forced to enabled first, so any grey state afterward can only come from the update pass.
    EnableMenuItem(popup, ID_NOBODY_CMD, MF_BYCOMMAND | MF_ENABLED);
    // Opening the popup runs the routed update for each of its items.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    const struct {
        UINT id;
        bool enabled;
        bool checked;
    } cases[] = {
        {ID_VIEW_CMD, true, false}, {ID_DOC_CMD, true, false},     {ID_FRAME_CMD, true, false},
        {ID_APP_CMD, true, false},  {ID_NOBODY_CMD, false, false}, {ID_CHECKED_CMD, true, true},
    };
    for (const auto& c : cases) {
        const UINT state = GetMenuState(popup, c.id, MF_BYCOMMAND);
        EXPECT_EQ((state & MF_GRAYED) == 0, c.enabled) << c.id;
        EXPECT_EQ((state & MF_CHECKED) != 0, c.checked) << c.id;
    }
}

TEST_F(DocView, BarsTakeTheirStripAndTheViewTheRest)
{
    TestDoc* doc = OpenNew();
    ASSERT_NE(doc, nullptr);
    TestFrame* frame = FrameOf(doc);
    TopBar bar;
    // The bar gets the toolbar id; the resize below must give it the top 20 pixels and the view
    // the rest of the client area.
    ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_TOOLBAR))));
    // Resizing the frame makes it lay out its bars and view again.
    SetWindowPos(frame->m_hWnd, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{}, viewRect{}, barRect{};
    GetClientRect(frame->m_hWnd, &client);
    GetWindowRect(doc->GetFirstView()->m_hWnd, &viewRect);
    GetWindowRect(bar.m_hWnd, &barRect);
    MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&viewRect), 2);
    MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&barRect), 2);
    EXPECT_EQ(barRect.top, 0);
    EXPECT_EQ(barRect.bottom, 20);
    EXPECT_EQ(barRect.right, client.right);
    EXPECT_EQ(viewRect.top, 20);
    EXPECT_EQ(viewRect.bottom, client.bottom);
    EXPECT_EQ(viewRect.right, client.right);
    bar.DestroyWindow();
}

TEST_F(DocView, KickIdleRunsTheIdleUpdateAtOnce)
{
    TestDoc* doc = OpenNew();
    ASSERT_NE(doc, nullptr);
    auto* view = static_cast<TestView*>(doc->GetFirstView());
    const int before = view->idleUpdates;
    // Sent to the frame, the kick reaches the view's WM_IDLEUPDATECMDUI handler before SendMessage
    // returns.
    FrameOf(doc)->SendMessage(WM_KICKIDLE);
    EXPECT_EQ(view->idleUpdates, before + 1);
}

TEST_F(DocView, SaveWritesToThePathAndClearsTheModifiedFlag)
{
    auto* doc = static_cast<TestDoc*>(docTemplate->OpenDocumentFile(L"C:\\x\\a.html", FALSE));
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    EXPECT_TRUE(doc->IsModified());
    // The save goes to the path the document was opened from, and clears the modified flag on
    // success.
    FrameOf(doc)->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_EQ(doc->savedTo, L"C:\\x\\a.html");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocView, CloseAsksAboutChangesAndCancelKeepsTheDocument)
{
    TestDoc* doc = OpenNew();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    std::wstring asked;
    {
        // The save prompt is a message box found by this caption; the first pass cancels it, so
        // the close stops and the document stays.
        DialogWatch watch(L"試験アプリ", [&](HWND box) {
            asked = ui_driver::GetControlText(box, 0xFFFF);
            PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        });
        FrameOf(doc)->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        EXPECT_TRUE(watch.Finish());
    }
    // The prompt names the untitled document.
    EXPECT_EQ(asked, L"無題 への変更を保存しますか?");
    EXPECT_EQ(docTemplate->GetFirstDocument(), doc);
    {
        // IDNO drops the changes and lets the close go on; m_pMainWnd is cleared so the frame's
        // destruction posts no WM_QUIT.
        DialogWatch watch(L"試験アプリ", [&](HWND box) { PostMessageW(box, WM_COMMAND, IDNO, 0); });
        App().m_pMainWnd = nullptr;
        FrameOf(doc)->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        EXPECT_TRUE(watch.Finish());
    }
    // The frame, the view and the document are gone.
    EXPECT_EQ(docTemplate->GetFirstDocument(), nullptr);
    EXPECT_EQ(g_documentsAlive, 0);
}

TEST_F(DocView, FailuresLeaveNothingBehind)
{
    g_failViewCreation = true;
    // The view fails inside the template's open, so the new document must be gone and m_pMainWnd
    // left unset.
    EXPECT_EQ(docTemplate->OpenDocumentFile(nullptr, FALSE), nullptr);
    EXPECT_EQ(g_documentsAlive, 0);
    EXPECT_EQ(App().m_pMainWnd, nullptr);
    g_failViewCreation = false;

    // A document whose file cannot be opened is not made.
    TestDoc* doc = OpenNew();
    ASSERT_NE(doc, nullptr);
    doc->failOpen = true;
    // The reused document's open fails, so OpenDocumentFile returns nullptr and the path stays
    // empty.
    EXPECT_EQ(docTemplate->OpenDocumentFile(L"C:\\x\\bad.html", FALSE), nullptr);
    // ... and a reused one keeps its place.
    EXPECT_EQ(docTemplate->GetFirstDocument(), doc);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
}

TEST_F(DocView, ClosingTheFrameTakesViewAndDocument)
{
    TestDoc* doc = OpenNew();
    ASSERT_NE(doc, nullptr);
    // Cleared so that closing the frame does not post WM_QUIT.
    App().m_pMainWnd = nullptr;
    // Closing the frame must delete the view and the document with it.
    FrameOf(doc)->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_documentsAlive, 0);
    EXPECT_EQ(docTemplate->GetFirstDocument(), nullptr);
}

}  // namespace
