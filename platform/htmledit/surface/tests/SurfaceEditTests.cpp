// Editing on the surface: commands, typing, paste, read back into the model.
#include "SurfaceFixture.h"

using namespace htmledit;
using namespace surface_test;

TEST_F(SurfaceTest, BoldOnASelectionLatches)
{
    Show(L"plain words here");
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
    EXPECT_EQ(surface.Exec(9999), E_NOTIMPL);
    // Formats are steps of the model's undo like typing, taken back in order and redone.
    surface.QueryStatus(IDM_UNDO, enabled, latched);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(surface.GetDocument()->Body()->InnerHtml(),
              L"<div style=\"text-align: center\"><ul><li>text</li></ul></div>");
    SendMessageW(Edit(), WM_CHAR, L'!', 1);
    surface.QueryStatus(IDM_UNDO, enabled, latched);
    EXPECT_TRUE(enabled);
    const wchar_t* const undone[] = {L"<div style=\"text-align: center\"><ul><li>text</li></ul></div>",
                                     L"<div style=\"text-align: center\">text</div>",
                                     L"<div style=\"text-align:right\">text</div>"};
    for (const wchar_t* html : undone) {
        EXPECT_EQ(surface.Exec(IDM_UNDO), S_OK);
        EXPECT_EQ(surface.GetDocument()->Body()->InnerHtml(), html);
    }
    surface.QueryStatus(IDM_UNDO, enabled, latched);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(surface.Exec(IDM_REDO), S_OK);
    EXPECT_EQ(surface.GetDocument()->Body()->InnerHtml(), undone[1]);
    surface.QueryStatus(IDM_JUSTIFYCENTER, enabled, latched);
    EXPECT_TRUE(latched);
}

TEST_F(SurfaceTest, TypingSetsDirtyAndTheModelGetsTheText)
{
    Show(L"<p>Hello</p>");
    int notices = 0;
    surface.SetUpdateUIHandler([&] { ++notices; });
    Select(Edit(), 5, 5);
    for (wchar_t c : std::wstring(L" you"))
        SendMessageW(Edit(), WM_CHAR, c, 1);
    Pump();
    EXPECT_TRUE(surface.IsDirty());
    EXPECT_GT(notices, 0);
    EXPECT_EQ(doc->Body()->InnerText(), L"Hello you");  // through the access hook
    surface.ClearDirty();
    EXPECT_FALSE(surface.IsDirty());
    SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"!"));
    EXPECT_TRUE(surface.IsDirty());
    EXPECT_EQ(surface.GetDocument()->Body()->InnerText(), L"Hello you!");
    EXPECT_EQ(surface.RenderCount(), 1u);
    surface.RenderIfChanged();  // the rebuild is what the surface shows already
    EXPECT_EQ(surface.RenderCount(), 1u);
}

TEST_F(SurfaceTest, PastedPlainMailReadsBackAsParagraphs)
{
    const std::wstring mail =
        L"Dear Bob,\r\n\r\nThe meeting is  at 3.\r\nSee you there.\r\n\r\n\r\n  -- Alice";
    ASSERT_TRUE(PutClipboardText(mail));
    Show(L"");
    bool enabled, latched;
    surface.QueryStatus(IDM_PASTE, enabled, latched);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(surface.Exec(IDM_PASTE), S_OK);
    EXPECT_EQ(surface.GetDocument()->Body()->OuterText(), mail);
}

TEST_F(SurfaceTest, AnUnchangedSurfaceLeavesTheModelAsItWas)
{
    const std::wstring html =
        L"<div>plain <b>bold</b> <i>it</i> <u>under</u></div>"
        L"<div style=\"text-align:center\"><span "
        L"style=\"font-family:Arial;font-size:18pt;color:#a52a00\">styled</span></div>"
        L"<div>see <a href=\"http://x.example/page\">the page</a> now</div><!-- kept -->"
        L"<div style=\"text-align:right\"><span style=\"background-color:#ffff00\">mark</span> 日本語</div>"
        L"<p>para</p>last";
    Show(html);
    const std::wstring before = doc->Body()->InnerHtml();
    const uint64_t changes = doc->ChangeCount();
    SendMessageW(Edit(), EM_SETMODIFY, TRUE, 0);  // as if edited
    DocumentRef back = surface.GetDocument();
    EXPECT_EQ(back->Body()->InnerHtml(), before);
    EXPECT_EQ(doc->ChangeCount(), changes);
    EXPECT_EQ(surface.RenderCount(), 1u);
    const std::wstring text = SurfaceText(Edit());
    EXPECT_EQ(text, doc->Body()->InnerText());
    EXPECT_TRUE(CharAt(Edit(), static_cast<LONG>(text.find(L"bold"))).dwEffects & CFE_BOLD);
}

struct EditCase {
    const wchar_t* html;
    LONG from, to;         // the selection replaced
    const wchar_t* typed;  // what replaces it
    const wchar_t* model;  // the body's HTML afterwards
    const wchar_t* shown;  // the surface's text afterwards (CRLF), null: the body's innerText
};

// Each edit changes the model where it happened; the surface shows the model after it.
TEST_F(SurfaceTest, EditsReachTheModelWhereTheyHappen)
{
    const EditCase cases[] = {
        {L"<p>hello world</p>", 6, 11, L"there", L"<p>hello there</p>", nullptr},
        {L"<b>bold</b> plain", 4, 4, L"er", L"<b>bolder</b> plain", nullptr},
        {L"x <!--c--> y", 2, 3, L"z", L"x <!--c--> z", nullptr},
        {L"<p>one</p><p>two</p>", 3, 5, L"", L"<p>onetwo</p>", nullptr},
        {L"<div>a</div><div class=\"k\">b<br>c</div>", 1, 2, L"", L"<div>ab<br>c</div>", nullptr},
        {L"a<br>b", 1, 2, L"", L"ab", nullptr},
        {L"<pre>x  y</pre>", 1, 1, L"\r", L"<pre>x\n  y</pre>", nullptr},
        {L"<pre>x\r\ny</pre>", 2, 2, L"z", L"<pre>x\nzy</pre>", nullptr},
        {L"<p>ab</p>", 1, 1, L"\r", L"<p>a<br>b</p>", nullptr},
        {L"<p>ab</p>", 2, 2, L" ", L"<p>ab<span style=\"white-space: pre-wrap\"> </span></p>", L"ab "},
        {L"<p>a  b</p>", 2, 2, L"x", L"<p>a  xb</p>", nullptr},
        {L"one <b>two</b> three", 2, 9, L"", L"onhree", nullptr},
        {L"<p>a <span class=\"s\">b</span> c</p>", 2, 3, L"", L"<p>a  c</p>", L"a c"},
        {L"<ul><li>one</li><li>two</li></ul>", 3, 3, L"!", L"<ul><li>one!</li><li>two</li></ul>", nullptr},
        {L"<table><tr><td>1</td><td>2</td></tr></table>", 2, 3, L"22",
         L"<table><tbody><tr><td>1</td><td>22</td></tr></tbody></table>", nullptr},
        {L"pic <img src=\"a.png\"> end", 4, 11, L"", L"pic  end", L"pic end"},
        {L"", 0, 0, L"new  text\r\rline",
         L"<span style=\"white-space: pre-wrap\">new  text</span><br><br>line", L"new  text\r\n\r\nline"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.html)));
        Show(c.html);
        Select(Edit(), c.from, c.to);
        SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.typed));
        Pump();
        DocumentRef back = surface.GetDocument();
        EXPECT_EQ(back->Body()->InnerHtml(), c.model);
        EXPECT_EQ(SurfaceText(Edit()), c.shown ? std::wstring(c.shown) : back->Body()->InnerText());
        EXPECT_TRUE(surface.IsDirty());
    }
}

// A blank between two formats shows in the one after it, unless a line drawn on it would
// go: what is typed after it goes into the text after it, and the control shows it in
// the blank's format.
TEST_F(SurfaceTest, ABlankBetweenFormatsShowsAsTextTypedAfterItWill)
{
    struct BlankCase {
        const wchar_t* html;
        COLORREF blank;   // the blank's colour
        DWORD underline;  // CFE_UNDERLINE when the blank keeps its line
    };
    const COLORREF blue = RGB(0, 0, 255);
    const BlankCase cases[] = {
        {L"<span style=\"color:#ff0000\">a</span> <span style=\"color:#0000ff\">b</span>", blue, 0},
        {L"<span style=\"color:#ff0000\">a </span><span style=\"color:#0000ff\">b</span>", blue, 0},
        {L"<span style=\"color:#ff0000\">a</span> <b style=\"color:#0000ff\">b</b>", blue, 0},
        {L"<u style=\"color:#ff0000\">a </u><span style=\"color:#0000ff\">b</span>", RGB(255, 0, 0),
         CFE_UNDERLINE},
    };
    for (const BlankCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.html)));
        Show(c.html);
        ASSERT_EQ(SurfaceText(Edit()), L"a b");
        const CHARFORMAT2W blank = CharAt(Edit(), 1);
        EXPECT_EQ(blank.crTextColor, c.blank);
        EXPECT_EQ(blank.dwEffects & CFE_UNDERLINE, c.underline);
        if (c.underline)
            continue;  // typed text goes to the word after, without the line
        Select(Edit(), 2, 2);
        SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x"));
        Pump();
        const CHARFORMAT2W typed = CharAt(Edit(), 2);
        Show(surface.GetDocument()->Body()->InnerHtml());
        ASSERT_EQ(SurfaceText(Edit()), L"a xb");
        const CHARFORMAT2W kept = CharAt(Edit(), 2);
        EXPECT_EQ(typed.crTextColor, kept.crTextColor);
        EXPECT_EQ(typed.dwEffects & (CFE_BOLD | CFE_UNDERLINE), kept.dwEffects & (CFE_BOLD | CFE_UNDERLINE));
    }
}

struct StepEdit {
    const wchar_t* after;  // the edit starts after the first of these on the surface
    LONG removed;          // characters replaced from there
    const wchar_t* typed;
};

// Edits one after another on one document of several text nodes and elements: each is
// patched into the map from the stretch around it alone, and each later edit lands where
// the patched map says (the fixture compares every patch with a new walk of the model).
TEST_F(SurfaceTest, SuccessiveEditsArePatchedWhereTheyHappen)
{
    Show(L"<p>one <b>two</b> three</p><p class=\"k\">four  five</p><!-- note "
         L"--><ul><li>six</li><li>seven</li></ul>"
         L"<pre>a  b</pre>last");
    const StepEdit steps[] = {
        {L"thr", 0, L"X"},       // typed in the text after an element
        {L"tw", 1, L""},         // deleted inside the element
        {L"four", 0, L"!"},      // before a run of blanks shown as one
        {L"four! ", 3, L"FIV"},  // a selection replaced after the run
        {L"s", 0, L"ix"},        // in a list item
        {L"on", 1, L""},         // the first node, everything after it moves
        {L"a ", 0, L"c"},        // in preformatted text, among kept blanks
        {L"las", 1, L"T"},       // the last node
    };
    for (const StepEdit& step : steps) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(step.after)));
        std::wstring text = SurfaceText(Edit());
        for (size_t crlf; (crlf = text.find(L"\r\n")) != std::wstring::npos;)
            text.erase(crlf + 1, 1);  // positions count a paragraph mark as one
        const size_t at = text.find(step.after);
        ASSERT_NE(at, std::wstring::npos);
        const LONG from = static_cast<LONG>(at + wcslen(step.after));
        const unsigned windows = surface.WindowReadCount();
        Select(Edit(), from, from + step.removed);
        SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(step.typed));
        Pump();
        EXPECT_EQ(surface.WindowReadCount(), windows + 1);
    }
    EXPECT_EQ(doc->Body()->InnerHtml(),
              L"<p>on <b>tw</b> thrXee</p><p class=\"k\">four!  FIVe</p><!-- note -->"
              L"<ul><li>sixix</li><li>seven</li></ul><pre>a c b</pre>lasT");
    EXPECT_EQ(SurfaceText(Edit()), doc->Body()->InnerText());
    EXPECT_EQ(surface.RenderCount(), 1u);
}

// A pop-up menu of this process; other tests may open menus of their own meanwhile.
static bool OwnPopupMenuShown()
{
    bool shown = false;
    EnumWindows(
        [](HWND window, LPARAM found) CALLBACK -> BOOL {
            wchar_t name[16] = {};
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && GetClassNameW(window, name, 16) &&
                wcscmp(name, L"#32768") == 0)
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
    surface.SetContextMenuHandler([&](POINT pt) {
        ++calls;
        seen = pt;
        return S_OK;
    });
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
    const wchar_t* caption;
    const wchar_t* first;
    const wchar_t* second;
};
static DialogAnswer g_answer;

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
    // This program's resources hold no texts for the dialogs: they are the surface's own.
    g_answer = {L"Hyperlink", L"http://x.example/a", nullptr};
    SetTimer(nullptr, 0, 50, AnswerDialog);
    EXPECT_EQ(surface.Exec(IDM_HYPERLINK), S_OK);
    Select(Edit(), 0, 5);
    g_answer = {L"Font", L"Arial", L"20"};
    SetTimer(nullptr, 0, 50, AnswerDialog);
    EXPECT_EQ(surface.Exec(IDM_FONT), S_OK);
    Select(Edit(), 10, 10);
    g_answer = {L"Image", L"C:\\pics\\cat.png", nullptr};
    SetTimer(nullptr, 0, 50, AnswerDialog);
    EXPECT_EQ(surface.Exec(IDM_IMAGE), S_OK);
    EXPECT_EQ(surface.Exec(IDM_HORIZONTALLINE), S_OK);
    SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"end"));
    const std::wstring html = surface.GetDocument()->Body()->InnerHtml();
    for (const wchar_t* part :
         {L"<a href=\"http://x.example/a\">here</a>", L"font-family:Arial;font-size:20pt;",
          L"<img src=\"C:\\pics\\cat.png\">", L"<hr>end"})
        EXPECT_NE(html.find(part), std::wstring::npos) << part << "\n" << html;
}

// Text set by the program (a translation, a pasted mail) keeps its blanks while the file
// is open; blanks typed into it are kept in the saved file too.
TEST_F(SurfaceTest, BlanksTypedIntoSetTextAreKeptInTheSavedFile)
{
    doc->Body()->SetInnerText(L"Dear Bob,\r\nsee you");
    surface.RenderIfChanged();
    Pump();
    const struct {
        LONG at;
        const wchar_t* typed;
    } edits[] = {{17, L"  "}, {3, L"\t"}, {0, L" "}};
    for (const auto& e : edits) {
        Select(Edit(), e.at, e.at);
        SendMessageW(Edit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(e.typed));
    }
    const std::wstring shown = L" Dea\tr Bob,\r\nsee you  ";
    EXPECT_EQ(SurfaceText(Edit()), shown);
    DocumentRef reopened = Document::Create();
    reopened->LoadBytes(surface.GetDocument()->SaveBytes());
    EXPECT_EQ(reopened->Body()->InnerText(), shown);
}
