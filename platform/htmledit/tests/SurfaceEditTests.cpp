// Editing on the surface: commands, typing, paste, read back into the model.
#include "SurfaceFixture.h"

using namespace htmledit;
using namespace surface_test;

// "words" is offsets 6 to 11. Before Bold it is enabled and not latched; after Bold it is latched
// and the model holds <b>words</b>; a second Bold on the same range unlatches it.
TEST_F(SurfaceTest, BoldOnASelectionLatches)
{
    Show(L"plain words here");
    // latched starts true, so the first EXPECT_FALSE shows that QueryStatus wrote it.
    bool enabled = false, latched = true;
    Select(Edit(), 6, 11);
    ASSERT_EQ(surface.QueryStatus(IDM_BOLD, enabled, latched), S_OK);
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(latched);
    EXPECT_EQ(surface.Exec(IDM_BOLD), S_OK);
    surface.QueryStatus(IDM_BOLD, enabled, latched);
    EXPECT_TRUE(latched);
    EXPECT_TRUE(surface.IsDirty());
    EXPECT_NE(surface.GetDocument()->Body()->InnerHtml().find(L"<b>words</b>"), std::wstring::npos);
    Select(Edit(), 6, 11);
    surface.Exec(IDM_BOLD);
    surface.QueryStatus(IDM_BOLD, enabled, latched);
    EXPECT_FALSE(latched);
}

TEST_F(SurfaceTest, CommandStates)
{
    Show(L"<div style=\"text-align:right\">text</div>");
    bool enabled, latched;
    // A collapsed selection inside the right-aligned div: Copy is off and Exec answers S_FALSE,
    // and only Justify Right is latched.
    Select(Edit(), 1, 1);
    surface.QueryStatus(IDM_COPY, enabled, latched);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(surface.Exec(IDM_COPY), S_FALSE);
    surface.QueryStatus(IDM_JUSTIFYRIGHT, enabled, latched);
    EXPECT_TRUE(latched);
    surface.QueryStatus(IDM_JUSTIFYLEFT, enabled, latched);
    EXPECT_FALSE(latched);
    surface.QueryStatus(IDM_UNDO, enabled, latched);
    EXPECT_FALSE(enabled);  // a render is not undoable
    EXPECT_EQ(surface.Exec(IDM_JUSTIFYCENTER), S_OK);
    surface.QueryStatus(IDM_JUSTIFYCENTER, enabled, latched);
    EXPECT_TRUE(latched);
    EXPECT_EQ(surface.Exec(IDM_UNORDERLIST), S_OK);
    surface.QueryStatus(IDM_UNORDERLIST, enabled, latched);
    EXPECT_TRUE(latched);
    EXPECT_EQ(surface.Exec(IDM_SELECTALL), S_OK);
    surface.QueryStatus(IDM_CUT, enabled, latched);
    EXPECT_TRUE(enabled);
    // 9999 is no command the surface knows. The earlier Exec calls have already made Undo
    // available.
    EXPECT_EQ(surface.Exec(9999), E_NOTIMPL);
    surface.QueryStatus(IDM_UNDO, enabled, latched);
    EXPECT_TRUE(enabled);
    const std::wstring html = surface.GetDocument()->Body()->InnerHtml();
    // The list takes the paragraph's alignment as its own style.
    EXPECT_NE(html.find(L"<ul style=\"text-align:center;\"><li>text</li></ul>"), std::wstring::npos) << html;
}

TEST_F(SurfaceTest, TypingSetsDirtyAndTheModelGetsTheText)
{
    Show(L"<p>Hello</p>");
    int notices = 0;
    surface.SetUpdateUIHandler([&] { ++notices; });
    // Offset 5 is the end of "Hello", so the typed " you" follows it.
    Select(Edit(), 5, 5);
    for (wchar_t c : std::wstring(L" you"))
        SendMessageW(Edit(), WM_CHAR, c, 1);
    Pump();
    EXPECT_TRUE(surface.IsDirty());
    EXPECT_GT(notices, 0);
    // `doc` is read directly here, not through GetDocument, and it still holds the typed text.
    EXPECT_EQ(doc->Body()->InnerText(), L"Hello you");  // through the access hook
    surface.ClearDirty();
    EXPECT_FALSE(surface.IsDirty());
    // TRUE makes the replacement undoable; it goes in at the caret, which is still at the end
    // after typing.
    SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"!"));
    EXPECT_TRUE(surface.IsDirty());
    EXPECT_EQ(surface.GetDocument()->Body()->InnerText(), L"Hello you!");
    // Only Show rendered. The edits were read back into the model without a render, and
    // RenderIfChanged finds nothing new to show.
    EXPECT_EQ(surface.RenderCount(), 1u);
    surface.RenderIfChanged();  // the rebuild is what the surface shows already
    EXPECT_EQ(surface.RenderCount(), 1u);
}

TEST_F(SurfaceTest, PastedPlainMailReadsBackAsParagraphs)
{
    // CRLF line ends, a double space, three breaks in a row and leading spaces must all come back
    // exactly from OuterText.
    const std::wstring mail = L"Dear Bob,\r\n\r\nThe meeting is  at 3.\r\nSee you there.\r\n\r\n\r\n  -- Alice";
    ASSERT_TRUE(PutClipboardText(mail));
    Show(L"");
    bool enabled, latched;
    surface.QueryStatus(IDM_PASTE, enabled, latched);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(surface.Exec(IDM_PASTE), S_OK);
    EXPECT_EQ(surface.GetDocument()->Body()->OuterText(), mail);
}

// Text and each listed format must survive the trip from surface to model. The rebuilt HTML is
// then set back and rendered, and the surface must show the same text, with "bold" in bold.
TEST_F(SurfaceTest, RoundTripKeepsTextAndFormatting)
{
    const std::wstring html =
        L"<div>plain <b>bold</b> <i>it</i> <u>under</u></div>"
        L"<div style=\"text-align:center\"><span style=\"font-family:Arial;font-size:18pt;color:#a52a00\">styled</span></div>"
        L"<div>see <a href=\"http://x.example/page\">the page</a> now</div>"
        L"<div style=\"text-align:right\"><span style=\"background-color:#ffff00\">mark</span> 日本語</div>"
        L"<p>para</p>last";
    Show(html);
    const std::wstring text = doc->Body()->InnerText();
    // Sets the control's modified flag without changing its text, so the read-back that follows
    // runs over unchanged content.
    SendMessageW(Edit(), EM_SETMODIFY, TRUE, 0);
    DocumentRef back = surface.GetDocument();
    const std::wstring rebuilt = back->Body()->InnerHtml();
    EXPECT_EQ(back->Body()->InnerText(), text);
    for (const wchar_t* part : {L"<b>bold</b>", L"<i>it</i>", L"<u>under</u>", L"font-family:Arial;",
                                L"font-size:18pt;", L"color:#a52a00;", L"text-align:center;",
                                L"<a href=\"http://x.example/page\">the page</a>", L"text-align:right;",
                                L"background-color:#ffff00;"})
        EXPECT_NE(rebuilt.find(part), std::wstring::npos) << part << "\n" << rebuilt;
    // and shown again, it shows the same
    surface.RenderIfChanged();
    back->Body()->SetInnerHtml(rebuilt);
    surface.RenderIfChanged();
    EXPECT_EQ(SurfaceText(Edit()), text);
    // This works only because surface offsets and InnerText offsets match for this content.
    EXPECT_TRUE(CharAt(Edit(), static_cast<LONG>(text.find(L"bold"))).dwEffects & CFE_BOLD);
}

// A pop-up menu of this process; other tests may open menus of their own meanwhile.
static bool OwnPopupMenuShown()
{
    // EnumWindows visits top-level windows, and a pop-up menu has the system class "#32768". The
    // process check keeps out menus of other processes. The lambda captures nothing, so it
    // converts to the callback type and reports back through the LPARAM pointer; returning TRUE
    // keeps the enumeration going.
    bool shown = false;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[16] = {};
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && GetClassNameW(window, name, 16) && wcscmp(name, L"#32768") == 0)
                *reinterpret_cast<bool*>(found) = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

TEST_F(SurfaceTest, RightClickCallsTheHandlerAndShowsNoMenu)
{
    Show(L"text");
    int calls = 0;
    POINT seen{};
    // With a handler set, a right click reaches it at least once with the screen point and opens
    // no menu. With the handler cleared, no menu opens either.
    surface.SetContextMenuHandler([&](POINT pt) {
        ++calls;
        seen = pt;
        return S_OK;
    });
    // WM_RBUTTONDOWN and WM_RBUTTONUP take client coordinates and WM_CONTEXTMENU takes screen
    // ones, hence both points.
    POINT client{10, 10};
    POINT screen = client;
    ClientToScreen(Edit(), &screen);
    SendMessageW(Edit(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
    SendMessageW(Edit(), WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    SendMessageW(Edit(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Edit()), MAKELPARAM(screen.x, screen.y));
    Pump();
    EXPECT_GE(calls, 1);
    EXPECT_EQ(seen.x, screen.x);
    EXPECT_FALSE(OwnPopupMenuShown());
    surface.SetContextMenuHandler({});
    SendMessageW(Edit(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Edit()), MAKELPARAM(screen.x, screen.y));
    Pump();
    EXPECT_FALSE(OwnPopupMenuShown());
}

// Answers the surface's own dialog: finds it by caption, fills its fields, presses OK.
struct DialogAnswer {
    // The caption finds the dialog; `first` goes into control 101, and `second` into 102 when it
    // is not null.
    const wchar_t* caption;
    const wchar_t* first;
    const wchar_t* second;
};
// This is global because a timer callback gets no user pointer. It is set before each SetTimer.
static DialogAnswer g_answer;

// Fires every 50 ms until a dialog ("#32770") with the caption exists, then kills its own timer,
// so each dialog gets one answer. IDOK is posted rather than sent, so the dialog's modal loop
// handles it.
static void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = FindWindowW(L"#32770", g_answer.caption);
    if (!dlg)
        return;
    KillTimer(nullptr, id);
    SetDlgItemTextW(dlg, 101, g_answer.first);
    if (g_answer.second)
        SetDlgItemTextW(dlg, 102, g_answer.second);
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
}

TEST_F(SurfaceTest, DialogCommandsGiveLinksImagesFontsAndRules)
{
    Show(L"click here");
    Select(Edit(), 6, 10);
    g_answer = {L"ハイパーリンク", L"http://x.example/a", nullptr};
    // With no window, the timer runs from the message loop that Exec's modal dialog pumps.
    SetTimer(nullptr, 0, 50, AnswerDialog);
    EXPECT_EQ(surface.Exec(IDM_HYPERLINK), S_OK);
    Select(Edit(), 0, 5);
    g_answer = {L"フォント", L"Arial", L"20"};
    SetTimer(nullptr, 0, 50, AnswerDialog);
    EXPECT_EQ(surface.Exec(IDM_FONT), S_OK);
    // Offset 10 is the end of "click here". The image, the rule and "end" follow one another from
    // there, so the HTML holds <hr>end.
    Select(Edit(), 10, 10);
    g_answer = {L"画像", L"C:\\pics\\cat.png", nullptr};
    SetTimer(nullptr, 0, 50, AnswerDialog);
    EXPECT_EQ(surface.Exec(IDM_IMAGE), S_OK);
    EXPECT_EQ(surface.Exec(IDM_HORIZONTALLINE), S_OK);
    SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"end"));
    const std::wstring html = surface.GetDocument()->Body()->InnerHtml();
    for (const wchar_t* part : {L"<a href=\"http://x.example/a\">here</a>", L"font-family:Arial;font-size:20pt;",
                                L"<img src=\"C:\\pics\\cat.png\">", L"<hr>end"})
        EXPECT_NE(html.find(part), std::wstring::npos) << part << "\n" << html;
}
