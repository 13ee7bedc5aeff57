// The pad's editing view in a real frame made by a document template: its command
// table and strings, the editing commands on the surface with their states, the
// update-UI notice, the context menu, broadcasts and the hot key.
#include "AutoValue.h"
#include "BroadcastMessages.h"
#include "QuillnoteDoc.h"
#include "QuillnoteView.h"
#include "SettingsStore.h"
#include "ViewCommands.h"

#include "ViewTestSupport.h"
#include "UiWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The resource id given to every CSingleDocTemplate in this file, by the fixture and by the
// start-up test alike.
constexpr UINT kTemplateId = 700;
// Routed only by CountingView's message map to OnManyChanges; it is not a row of the pad's command
// table.
constexpr UINT kManyChangesCommand = 50001;

// MFC needs this one CWinApp object before any template or frame can be made, so it is built
// during static initialisation, as is the AfxWinInit call below.
CWinApp theApp(L"試験");
// Runs MFC's module set-up before any test makes a window; the result is kept only so that the
// call happens.
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

// A bare frame that the document template can create by runtime class.
class PadFrame : public CFrameWnd {
    DECLARE_DYNCREATE(PadFrame)
};
IMPLEMENT_DYNCREATE(PadFrame, CFrameWnd)

// The pad's view with a counter on the context-menu answer and one command that
// changes the model many times.
class CountingView : public QuillnoteView {
    DECLARE_DYNCREATE(CountingView)
public:
    // Counts how often the editor asked the view for a context menu, whether or not a menu then
    // appears.
    int contextMenus = 0;
    HRESULT OnShowContextMenu(DWORD menuId, LPPOINT point, IUnknown* a, IDispatch* b) override
    {
        ++contextMenus;
        // Defers to the pad's own answer, so whether a menu shows stays the pad's behaviour.
        return QuillnoteView::OnShowContextMenu(menuId, point, a, b);
    }

private:
    // One hundred separate body changes within a single command; the render test expects one
    // render for all of them.
    void OnManyChanges()
    {
        htmledit::DocumentRef doc = GetHtmlDocument();
        for (int i = 0; i < 100; ++i)
            doc->Body()->SetInnerHtml(L"<p>変更 " + std::to_wstring(i) + L"</p>");
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CountingView, QuillnoteView)
BEGIN_MESSAGE_MAP(CountingView, QuillnoteView)
    ON_COMMAND(kManyChangesCommand, OnManyChanges)
END_MESSAGE_MAP()

class PadView : public ::testing::Test {
protected:
    // A member initialiser, so each test gets a fresh template; TearDown gives it to
    // CloseShownView.
    CSingleDocTemplate* docTemplate = new CSingleDocTemplate(
        kTemplateId, RUNTIME_CLASS(QuillnoteDoc), RUNTIME_CLASS(PadFrame), RUNTIME_CLASS(CountingView));
    QuillnoteDoc* doc = nullptr;
    CountingView* view = nullptr;
    CFrameWnd* frame = nullptr;

    void SetUp() override
    {
        // OpenShownView opens a new document with the template and returns its view as a
        // CountingView, or null when that failed.
        view = OpenShownView<CountingView>(docTemplate);
        ASSERT_NE(view, nullptr);
        doc = static_cast<QuillnoteDoc*>(view->GetDocument());
        frame = view->GetParentFrame();
    }
    void TearDown() override { CloseShownView(frame, docTemplate); }
    HWND Surface() { return view->GetEditSurface().GetHwnd(); }
    // Sent to the frame so the command takes MFC's normal routing into the view, as a menu choice
    // would.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The menu-item state the command's update handler gives.
    UINT MenuState(UINT id)
    {
        // A one-item popup on which CCmdUI::UpdateMenu runs the frame's update handlers; with
        // TRUE, an item that no handler answers is greyed.
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, id, L"項目");
        CCmdUI::UpdateMenu(menu, frame, TRUE);
        return GetMenuState(menu, id, MF_BYCOMMAND);
    }
    // Takes every queued WM_KICKIDLE for the frame and tells whether there was one; called once to
    // empty the queue and again to see whether a step posted one.
    bool KickPosted()
    {
        MSG msg;
        bool found = false;
        while (PeekMessageW(&msg, frame->m_hWnd, WM_KICKIDLE, WM_KICKIDLE, PM_REMOVE))
            found = true;
        return found;
    }
};

TEST_F(PadView, TheTableHasItsNineteenRowsAndEachItsPromptAndTip)
{
    // Per row: the command id, the MSHTML command it maps to, its element type, and the expected
    // prompt and tooltip joined by a newline; nullptr means the id has no string resource.
    const struct {
        UINT id;
        long mshtml;
        UINT type;
        const wchar_t* strings;
    } rows[] = {
        {57642, 31, 0, L"ファイル内のすべてを選択\nすべて選択"},
        {57634, 15, 0, L"選択範囲をコピーしてクリップボードに保存\n保存"},
        {57635, 16, 0, L"選択範囲を切り取ってクリップボードに保存\n切り取り"},
        {57637, 26, 0, L"クリップボードの内容を貼り付け\n貼り付け"},
        {57643, 43, 0, L"直前に行った動作を元に戻す\n元に戻す"},
        {32825, 2168, 0, L"画像を埋め込みます。\n画像"},
        {32833, 90, 0, nullptr},
        {32830, 2124, 0, L"ハイパーリンクを設定します。\nハイパーリンク"},
        {32803, 52, 1, L"選択した文字を太字にします。\nボールド（太字）"},
        {32802, 56, 1, L"選択された文字列をイタリック（斜体）にします。\nイタリック（斜体）"},
        {32801, 63, 1, L"選択された文字列に下線をつけます。\n下線"},
        {32796, 2186, 0, L"現在の段落をインデントします。\nインデント"},
        {32797, 2187, 0, L"現在の段落のインデントを解除します。\nインデント解除"},
        {32800, 59, 1, L"選択された段落を左に揃えます。\n左にそろえる"},
        {32799, 57, 1, L"選択された段落を中央に揃えます。\n中央にそろえる"},
        {32798, 60, 1, L"選択された段落を右に揃えます。\n右にそろえる"},
        {32794, 2150, 0, L"水平線を挿入します。\n水平線"},
        {32829, 2185, 1, L"箇条書きの書式にします。\n箇条書き"},
        {32828, 2184, 1, L"数字段落の書式にします。\n数字段落"},
    };
    // Rows are compared by index, so the table's order is part of what is tested.
    const DHtmlEditCommandEntry<QuillnoteView>* table = QuillnoteView::DHtmlEditCommandTable;
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(table[i].commandId, rows[i].id) << i;
        EXPECT_EQ(static_cast<long>(table[i].mshtmlCommand), rows[i].mshtml) << i;
        EXPECT_EQ(table[i].elementType, rows[i].type) << i;
        EXPECT_EQ(table[i].handler, nullptr) << i;
        // Preset to values that the mapping must overwrite, so a call that left them alone fails.
        BOOL hasHandler = TRUE;
        UINT type = 9;
        EXPECT_EQ(view->GetDHtmlCommandMapping(rows[i].id, hasHandler, type), rows[i].mshtml);
        EXPECT_FALSE(hasHandler);
        EXPECT_EQ(type, rows[i].type);
        // Every row reports as executable although no row has a handler of its own.
        EXPECT_TRUE(view->ExecHandler(rows[i].id));
        CString text;
        // LoadString fails exactly for the row whose strings are nullptr.
        EXPECT_EQ(text.LoadString(rows[i].id) != FALSE, rows[i].strings != nullptr) << rows[i].id;
        if (rows[i].strings) {
            EXPECT_STREQ(text, rows[i].strings) << rows[i].id;
        }
    }
    // The entry after the nineteenth row ends the table with a zero command.
    EXPECT_EQ(table[std::size(rows)].mshtmlCommand, 0u);
}

TEST_F(PadView, ACommandInNeitherTableNorMapIsNotHandled)
{
    // 7 marks both outputs: an id in neither table nor map must leave them as they were.
    BOOL hasHandler = 7;
    UINT type = 7;
    EXPECT_EQ(view->GetDHtmlCommandMapping(40000, hasHandler, type), -1);
    EXPECT_EQ(hasHandler, 7);  // left untouched
    EXPECT_EQ(type, 7u);
    EXPECT_FALSE(view->ExecHandler(40000));
    // Neither form of the probe finds the unknown id; bold is found through the table and print
    // through the message map.
    EXPECT_FALSE(view->OnCmdMsg(40000, CN_COMMAND, &kCommandProbe));
    EXPECT_FALSE(view->OnCmdMsg(40000, CN_COMMAND, nullptr));
    EXPECT_TRUE(view->OnCmdMsg(ID_FORMAT_BOLD, CN_COMMAND, &kCommandProbe));
    EXPECT_TRUE(view->OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, &kCommandProbe));
    // No handler answers the id, so UpdateMenu greys its item.
    EXPECT_NE(MenuState(40000) & MF_GRAYED, 0u);
}

TEST_F(PadView, BroadcastsAnswerTwoForTheViewItselfAndOtherwiseByTheBusyFlag)
{
    const HWND self = view->m_hWnd;
    // Each registered broadcast is asked three ways: with lParam the view's own window it answers
    // 2 whatever busy says; from another window or none it answers 0 when idle and kBroadcastBusy
    // when busy.
    for (UINT message :
         {g_kqBroadcastCloseAllUserDict, g_kqBroadcastCloseAllUserTmdb, g_kqBroadcastTranSetupChanged}) {
        ASSERT_NE(message, 0u);
        view->busy = false;
        EXPECT_EQ(SendMessageW(self, message, 0, reinterpret_cast<LPARAM>(self)), 2);
        EXPECT_EQ(SendMessageW(self, message, 5, reinterpret_cast<LPARAM>(frame->m_hWnd)), 0);
        EXPECT_EQ(SendMessageW(self, message, 0, 0), 0);
        view->busy = true;
        EXPECT_EQ(SendMessageW(self, message, 0, reinterpret_cast<LPARAM>(self)), 2);
        EXPECT_EQ(SendMessageW(self, message, 0, 0), QuillnoteView::kBroadcastBusy);
    }
    // Leaves busy false before TearDown closes the view.
    view->busy = false;
}

TEST_F(PadView, BusyIsWrittenBackOnEveryWayOut)
{
    view->busy = true;
    try {
        // restore writes false into busy when it ends, here by unwinding from the throw, so the
        // flag is put back on an exception path as well.
        AutoValue<bool> restore(&view->busy, false);
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(view->busy);
    // The view's own translation, which this frame cannot give an engine: busy is false
    // again, also when it was true before.
    view->busy = true;
    // The translation fails with E_FAIL in this frame, and busy must still end false although it
    // was true on entry.
    EXPECT_EQ(view->TranslateDocument(view->GetHtmlDocument()), E_FAIL);
    EXPECT_FALSE(view->busy);
}

TEST_F(PadView, ModelChangesInOneCommandAreShownWithOneRender)
{
    // RenderCount counts renders of the surface; 100 changes in one command must add exactly one.
    const unsigned before = view->GetEditSurface().RenderCount();
    Command(kManyChangesCommand);
    EXPECT_EQ(view->GetEditSurface().RenderCount(), before + 1);
    EXPECT_NE(SurfaceText(Surface()).find(L"変更 99"), std::wstring::npos);
    // Pumping the messages the command posted must add no second render.
    PumpPosted();  // what the command posted renders nothing more
    EXPECT_EQ(view->GetEditSurface().RenderCount(), before + 1);
}

TEST_F(PadView, BoldOnASelectionLatchesItsCommand)
{
    view->GetHtmlDocument()->Body()->SetInnerHtml(L"<p>太字にする文</p>");
    // Lets the frame's idle processing run after the body was replaced, before the selection is
    // made.
    frame->SendMessage(WM_KICKIDLE);
    Command(ID_EDIT_SELECT_ALL);
    EXPECT_EQ(MenuState(ID_FORMAT_BOLD) & (MF_CHECKED | MF_GRAYED), 0u);
    Command(ID_FORMAT_BOLD);
    // After bold the item is checked and not grey; a second bold clears the check.
    EXPECT_EQ(MenuState(ID_FORMAT_BOLD) & (MF_CHECKED | MF_GRAYED), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(view->GetHtmlDocument()->Body()->InnerHtml(), L"<p><b>太字にする文</b></p>");
    Command(ID_FORMAT_BOLD);
    EXPECT_EQ(MenuState(ID_FORMAT_BOLD) & MF_CHECKED, 0u);
    // Plain rows are never checked.
    EXPECT_EQ(MenuState(ID_EDIT_COPY) & MF_CHECKED, 0u);
}

// The edit menu's undo takes back the edits in the order opposite to theirs, the format
// command as well as the typing, and is grey once there is nothing left to undo.
TEST_F(PadView, TheUndoCommandTakesBackTheEditsInTurn)
{
    view->GetHtmlDocument()->Body()->SetInnerHtml(L"<p>元の文</p>");
    frame->SendMessage(WM_KICKIDLE);
    // Setting the body directly leaves nothing to undo, so undo starts grey.
    EXPECT_NE(MenuState(ID_EDIT_UNDO) & MF_GRAYED, 0u);
    SetFocus(Surface());
    // One typed character at the caret, which the expected HTML shows landing before the old text.
    SendMessageW(Surface(), WM_CHAR, L'あ', 1);
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_FORMAT_BOLD);
    EXPECT_EQ(view->GetHtmlDocument()->Body()->InnerHtml(), L"<p><b>あ元の文</b></p>");
    EXPECT_EQ(MenuState(ID_EDIT_UNDO) & MF_GRAYED, 0u);
    // The first undo takes back the bold, the second the typing, opposite to the order they were
    // made.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->GetHtmlDocument()->Body()->InnerHtml(), L"<p>あ元の文</p>");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->GetHtmlDocument()->Body()->InnerHtml(), L"<p>元の文</p>");
    EXPECT_EQ(SurfaceText(Surface()), L"元の文");
    EXPECT_NE(MenuState(ID_EDIT_UNDO) & MF_GRAYED, 0u);
}

TEST_F(PadView, TypingSetsTheModifiedFlagAndACleanReportDoesNotClearIt)
{
    // Empties the queue so the next check sees only what OnUpdateUI posts.
    KickPosted();
    EXPECT_EQ(view->OnUpdateUI(), S_OK);
    EXPECT_FALSE(doc->IsModified());
    // A clean report still posts a WM_KICKIDLE to the frame.
    EXPECT_TRUE(KickPosted());

    SetFocus(Surface());
    SendMessageW(Surface(), WM_CHAR, L'あ', 1);
    // Delivers the editor's posted notices, which mark the document modified.
    PumpPosted();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_NE(view->GetHtmlDocument()->Body()->InnerText().find(L'あ'), std::wstring::npos);

    // After ClearDirty the surface reports clean, yet OnUpdateUI must not clear the document's
    // modified flag.
    view->ClearDirty();
    EXPECT_EQ(view->IsDirty(), S_FALSE);
    EXPECT_EQ(view->OnUpdateUI(), S_OK);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(PadView, TheLastPaneIdChangesNothingAndPostsNothing)
{
    // With the view's id set to AFX_IDW_PANE_LAST, a dirty surface neither posts WM_KICKIDLE nor
    // marks the document; the id is put back at the end for TearDown.
    SetWindowLongPtrW(view->m_hWnd, GWLP_ID, AFX_IDW_PANE_LAST);
    view->GetHtmlDocument()->Body()->SetInnerText(L"変更");
    EXPECT_EQ(view->IsDirty(), S_OK);
    KickPosted();
    EXPECT_EQ(view->OnUpdateUI(), S_OK);
    EXPECT_FALSE(KickPosted());
    EXPECT_FALSE(doc->IsModified());
    SetWindowLongPtrW(view->m_hWnd, GWLP_ID, AFX_IDW_PANE_FIRST);
}

TEST_F(PadView, APastedMailReadsBackAsItsParagraphs)
{
    // CRLF breaks with blank lines; after select-all and paste the body's text must equal the mail
    // once trailing line breaks are trimmed below.
    const std::wstring mail = L"田中様\r\n\r\nお世話になっております。\r\n来週の件です。\r\n\r\n山田";
    ASSERT_TRUE(testing_support::PutClipboardText(mail, frame->m_hWnd));
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_PASTE);
    std::wstring text = view->GetHtmlDocument()->Body()->OuterText();
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
        text.pop_back();
    EXPECT_EQ(text, mail);
    EXPECT_EQ(view->IsDirty(), S_OK);
    EXPECT_TRUE(doc->IsModified()) << "the editor's notice of the paste marks the document";
}

// The texts of a dialog's controls in their order.
std::vector<std::wstring> ControlTexts(HWND dialog)
{
    std::vector<std::wstring> texts;
    // Walks the children in Z order, which for a dialog is the order its controls were made.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        texts.push_back(ui_driver::GetWindowTextOf(child));
    return texts;
}

// The editor's own small dialogs carry the pad's texts, from its resources.
TEST_F(PadView, TheEditorsDialogsShowThePadsTexts)
{
    // A selection gives the hyperlink dialog something to work on.
    view->GetHtmlDocument()->Body()->SetInnerHtml(L"<p>リンクにする文</p>");
    Command(ID_EDIT_SELECT_ALL);
    // Per case: the command, the caption the watch waits for, and the control texts in order;
    // 32833 has no string resource yet still opens a dialog.
    const struct {
        UINT command;
        const wchar_t* caption;
        std::vector<std::wstring> texts;
    } cases[] = {
        {ID_INSERT_HYPERLINK, L"ハイパーリンク", {L"アドレス(&A):", L"http://", L"OK", L"キャンセル"}},
        {ID_INSERT_IMAGE, L"画像", {L"画像ファイルのパス(&P):", L"", L"OK", L"キャンセル"}},
        {32833,
         L"フォント",
         {L"フォント名(&F):", L"ＭＳ Ｐゴシック", L"サイズ(&S):", L"12", L"OK", L"キャンセル"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        std::vector<std::wstring> shown;
        // Called when a dialog with this caption appears: records its texts, then posts IDCANCEL
        // so the modal loop inside Command returns.
        DialogWatch watch(c.caption, [&](HWND dialog) {
            shown = ControlTexts(dialog);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        Command(c.command);
        EXPECT_TRUE(watch.Finish());
        EXPECT_EQ(shown, c.texts);
    }
}

VOID CALLBACK CloseAnyMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // "#32768" is the system class of popup menus; a visible one leaves a marker on the desktop
    // window and is closed, so the test never stays in a menu loop.
    if (HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) {
        SetPropW(GetDesktopWindow(), L"Quill.MenuSeen", reinterpret_cast<HANDLE>(1));
        EndMenu();
    }
}

TEST_F(PadView, ARightClickShowsNoMenu)
{
    RECT r{};
    GetClientRect(Surface(), &r);
    // Clears any marker left earlier, so only this click can set it.
    RemovePropW(GetDesktopWindow(), L"Quill.MenuSeen");
    // A thread timer polls every 50 ms; its callback also runs inside a menu's own message loop.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseAnyMenu);
    // The button messages themselves rather than the real mouse: whatever window lies
    // under the cursor on a shared desktop would take a real click.
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(Surface(), WM_RBUTTONDOWN, MK_RBUTTON, at);
    SendMessageW(Surface(), WM_RBUTTONUP, 0, at);
    PumpPosted();
    KillTimer(nullptr, timer);
    EXPECT_EQ(view->contextMenus, 1);
    // The view was asked once, yet no menu appeared: RemovePropW gives null when the marker was
    // never set.
    EXPECT_EQ(RemovePropW(GetDesktopWindow(), L"Quill.MenuSeen"), nullptr);
}

TEST_F(PadView, TheHotKeyIsRegisteredForTheViewFromTheSetting)
{
    EXPECT_EQ(view->hotKey.GetWindow(), view->m_hWnd);
    EXPECT_NE(view->hotKey.GetAtom(), 0);
    const DWORD setting = ReadSelectedAreaTranslationShortcutKey();
    // The virtual key is the low word of the stored setting and the modifiers its high word.
    EXPECT_EQ(view->hotKey.GetVirtualKey(), LOWORD(setting));
    EXPECT_EQ(view->hotKey.GetModifiers(), HIWORD(setting));
}

TEST(PadViewStart, AHotKeyHeldElsewhereLeavesOnlyTheHotKeyMissing)
{
    const DWORD setting = ReadSelectedAreaTranslationShortcutKey();
    HWND other = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // Another window takes the same key first; ConvertHotKeyModifiers turns the setting's high
    // word into RegisterHotKey's modifier flags.
    ASSERT_TRUE(RegisterHotKey(other, 0x1234, ConvertHotKeyModifiers(HIWORD(setting)), LOWORD(setting)));
    auto* docTemplate = new CSingleDocTemplate(kTemplateId, RUNTIME_CLASS(QuillnoteDoc),
                                               RUNTIME_CLASS(PadFrame), RUNTIME_CLASS(QuillnoteView));
    CDocument* doc = docTemplate->OpenDocumentFile(nullptr, FALSE);
    EXPECT_NE(doc, nullptr);
    if (doc) {
        auto* view = static_cast<QuillnoteView*>(doc->GetFirstView());
        // The view runs; only the key is not the view's.
        EXPECT_NE(view->m_hWnd, nullptr);
        // Fails because the view never got the key.
        EXPECT_FALSE(UnregisterHotKey(view->m_hWnd, view->hotKey.GetAtom()));
        // Clearing m_pMainWnd first keeps MFC from treating the frame as the main window and
        // posting a quit message when it is destroyed.
        theApp.m_pMainWnd = nullptr;
        view->GetParentFrame()->DestroyWindow();
    }
    // The template was never added to the application, so it is deleted here.
    delete docTemplate;
    UnregisterHotKey(other, 0x1234);
    DestroyWindow(other);
}

}  // namespace
