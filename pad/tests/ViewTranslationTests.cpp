// The translate commands on the pad's view in a real frame: command 32772 on what the
// editor holds, the hot key on the clipboard's text, and the one failure message.
#include "BroadcastMessages.h"
#include "QuillnoteDoc.h"
#include "QuillnoteView.h"
#include "TranslationFixture.h"
#include "TranslateToolBar.h"
#include "TranslationFrame.h"

#include "UiDriver.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>

namespace {

constexpr UINT kTemplateId = 700;

CWinApp theApp(L"クイルノート");
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

// A frame that plays the main frame's part for the view.
class EngineFrame : public CFrameWnd, public TranslationFrame {
    DECLARE_DYNCREATE(EngineFrame)
public:
    static inline TranslateEngine engine;
    static inline HRESULT showResult = S_OK;
    static inline int shown = 0;
    TranslateToolBar toolBar;  // never created: the translate commands do not use it
    TranslateEngine GetCurrentEngine() const override { return engine; }
    TranslateToolBar& GetTranslateToolBar() override { return toolBar; }
    HRESULT ShowFromTray() override
    {
        ++shown;
        return showResult;
    }
};
IMPLEMENT_DYNCREATE(EngineFrame, CFrameWnd)

class PadTranslate : public EmptySettings {
protected:
    CSingleDocTemplate* docTemplate = new CSingleDocTemplate(
        kTemplateId, RUNTIME_CLASS(QuillnoteDoc), RUNTIME_CLASS(EngineFrame), RUNTIME_CLASS(QuillnoteView));
    QuillnoteView* view = nullptr;
    CFrameWnd* frame = nullptr;
    korvel_client::ScriptedClients clients;

    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        clients.Install(L"Sample", GetModuleDirectory().str(), kModule);
        EngineFrame::engine = kEnglishEngine;
        EngineFrame::showResult = S_OK;
        EngineFrame::shown = 0;
        view = OpenShownView<QuillnoteView>(docTemplate);
        ASSERT_NE(view, nullptr);
        frame = view->GetParentFrame();
    }
    void TearDown() override
    {
        CloseShownView(frame, docTemplate);
        CoUninitialize();
    }
    HWND Surface() { return view->GetEditSurface().GetHwnd(); }
    // The user's typing: everything replaced by `text` on the editing surface.
    void Type(const std::wstring& text)
    {
        SetFocus(Surface());
        SendMessageW(Surface(), EM_SETSEL, 0, -1);
        SendMessageW(Surface(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        PumpPosted();
    }
    void Command(UINT id)
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        PumpPosted();
    }
    LRESULT HotKey()
    {
        const LRESULT result = view->SendMessage(WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL, 'M'));
        testing_support::ReleaseCopyKeys();  // they went to this program
        PumpPosted();
        return result;
    }
    std::wstring BodyHtml() { return view->GetHtmlDocument()->Body()->InnerHtml(); }
    std::vector<std::string> SentTexts() const
    {
        std::vector<std::string> texts;
        for (const std::string& line : clients.Calls())
            if (line.find(" TVX_TranslateHtml ") != std::string::npos)
                texts.push_back(line.substr(line.find(" text=") + 6));
        return texts;
    }
    LRESULT Broadcast() { return view->SendMessage(g_kqBroadcastTranSetupChanged, 0, 0); }
    // Every marked span of the body and the colour it was given.
    std::vector<std::pair<std::wstring, std::wstring>> SpanColours()
    {
        std::vector<std::pair<std::wstring, std::wstring>> out;
        htmledit::ElementCollection all = view->GetHtmlDocument()->All();
        for (size_t i = 0; i < all.Length(); ++i)
            if (all.Item(i)->LocalName() == L"span")
                out.emplace_back(all.Item(i)->ClassName(), all.Item(i)->Style().Get(L"color"));
        return out;
    }
};

TEST_F(PadTranslate, TranslateCommandTranslatesWhatTheEditorHoldsAndStylesIt)
{
    MessageBoxWatcher watcher;
    Type(L"> Hello,\r\n> world.\r\n\r\nIt\u2019s <ok>.");
    Command(32772);
    ASSERT_EQ(SentTexts().size(), 1u);
    EXPECT_EQ(SentTexts()[0], "<body><div>Hello, world. </div><div>It's &lt;ok&gt;. </div></body>");
    using Colours = std::vector<std::pair<std::wstring, std::wstring>>;
    EXPECT_EQ(SpanColours(), (Colours{{L"ZLHTML_ORG", L"#000000"},
                                      {L"ZLHTML_TXN", L"#a52a00"},
                                      {L"ZLHTML_ORG", L"#000000"},
                                      {L"ZLHTML_TXN", L"#a52a00"}}));
    // The surface shows the answer.
    EXPECT_NE(SurfaceText(Surface()).find(L"【訳】Hello, world."), std::wstring::npos)
        << testing_support::WideToUtf8(SurfaceText(Surface()));
    EXPECT_NE(SurfaceText(Surface()).find(L"【訳】It's <ok>."), std::wstring::npos);
    EXPECT_FALSE(view->busy);
    EXPECT_EQ(Broadcast(), 0);
    EXPECT_TRUE(watcher.Seen().empty());
}

// What the user typed is in the model already: the command reads nothing back from the
// control, and a long answer comes in on a control of its own.
TEST_F(PadTranslate, TranslateCommandReadsNothingBackFromTheSurface)
{
    std::wstring mail;
    for (int i = 0; i < 1000; ++i)
        mail += L"> Line " + std::to_wstring(i) + L" of a quoted mail.\r\n\r\n";
    Type(mail);
    const HWND typedInto = Surface();
    const unsigned reads = view->GetEditSurface().ReadCount();
    Command(32772);
    ASSERT_EQ(SentTexts().size(), 1u);
    EXPECT_NE(SentTexts()[0].find("<div>Line 999 of a quoted mail. </div>"), std::string::npos);
    EXPECT_EQ(view->GetEditSurface().ReadCount(), reads);
    EXPECT_NE(Surface(), typedInto);
    EXPECT_FALSE(IsWindow(typedInto));
    EXPECT_NE(SurfaceText(Surface()).find(L"【訳】Line 999 of a quoted mail."), std::wstring::npos);
}

TEST_F(PadTranslate, EveryFailureOfTheTranslationShowsTheOneMessage)
{
    struct {
        const char* name;
        TranslateEngine engine;
        const char* script;
        bool divsLeft;
    } cases[] = {
        {"NoEngineChecked", TranslateEngine(), "", false},
        {"ModuleGone", TranslateEngine(L"Gone:EJ", L"英語 - 日本語 \t[EJ]"), "", false},
        {"EngineRefused", kEnglishEngine, "hr\tTVX_SetEngine\t0x80004005\n", false},
        {"TranslationFails", kEnglishEngine, "hr\tTVX_TranslateHtml\t0x80004005\nerror\tbroken\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineFrame::engine = c.engine;
        clients.SetScript(c.script);
        Type(L"a\r\n\r\nb");
        const std::wstring before = BodyHtml();
        std::vector<SeenBox> seen;
        {
            MessageBoxWatcher watcher;
            Command(32772);
            PumpPosted();
            seen = watcher.Seen();
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, L"クイルノート");
        EXPECT_EQ(seen[0].text, L"翻訳に失敗しました。");
        EXPECT_TRUE(seen[0].hasIcon);
        EXPECT_EQ(BodyHtml(), c.divsLeft ? L"<div>a</div><div>b</div>" : before);
        EXPECT_FALSE(view->busy);
        EXPECT_EQ(Broadcast(), 0);
    }
}

TEST_F(PadTranslate, HotKeyBringsThePadUpAndTranslatesTheClipboardText)
{
    MessageBoxWatcher watcher;
    Type(L"gone after the hot key");
    const std::wstring copied = L"Good morning.\r\nSee you.";
    ASSERT_TRUE(testing_support::PutClipboardText(copied, frame->m_hWnd));
    EXPECT_EQ(HotKey(), 0);
    EXPECT_EQ(EngineFrame::shown, 1);
    ASSERT_EQ(SentTexts().size(), 1u);
    EXPECT_EQ(SentTexts()[0], "<body><div>Good morning. See you. </div></body>");
    EXPECT_NE(SurfaceText(Surface()).find(L"【訳】Good morning."), std::wstring::npos);
    EXPECT_EQ(SurfaceText(Surface()).find(L"gone"), std::wstring::npos);
    EXPECT_EQ(SpanColours().size(), 4u);
    EXPECT_EQ(SpanColours()[1].second, L"#a52a00");
    EXPECT_TRUE(watcher.Seen().empty());
}

TEST_F(PadTranslate, HotKeyWithoutClipboardTextOrWindowDoesNothingMore)
{
    MessageBoxWatcher watcher;
    Type(L"kept");
    const std::wstring before = BodyHtml();
    ASSERT_TRUE(testing_support::EmptyTheClipboard(frame->m_hWnd));
    EXPECT_EQ(HotKey(), 0);
    EXPECT_EQ(EngineFrame::shown, 1);  // the pad came up all the same

    const std::wstring copied = L"Not read.";
    ASSERT_TRUE(testing_support::PutClipboardText(copied, frame->m_hWnd));
    EngineFrame::showResult = E_FAIL;
    EXPECT_EQ(HotKey(), 0);
    EXPECT_EQ(EngineFrame::shown, 2);

    EXPECT_EQ(BodyHtml(), before);
    EXPECT_TRUE(clients.Calls().empty());
    EXPECT_TRUE(watcher.Seen().empty());
    EXPECT_FALSE(view->busy);
}

}  // namespace

// Whatever the engine answers, the command ends, the surface shows the parsed answer and
// no script of it runs.
TEST_F(PadTranslate, HostileAnswersShowOnTheSurface)
{
    struct {
        const char* name;
        std::string script;
        const wchar_t* shown;  // a text the surface must hold, or null
    } cases[] = {
        {"UnclosedSpans", "answer-text\t<span class=\"ZLHTML_ORG\">a<span class=\"ZLHTML_TXN\">b\n", L"ab"},
        {"DeepNesting", "answer-repeat\t20000\t3c7370616e20636c6173733d225a4c48544d4c5f4f5247223e\n",
         nullptr},
        {"Script", "answer-text\t<script>document.title='x'</script><img src=x onerror=alert(1)>ok\n", L"ok"},
        {"HugeAttribute",
         "answer-text\t<span class=\"ZLHTML_TXN\" title=\"" + std::string(4000000, 'A') + "\">x</span>\n",
         L"x"},
        // Wine's RichEdit takes seconds a megabyte for one paragraph: far less than the
        // 50 MiB the document itself takes (see the document translation tests).
        {"LongParagraph", "answer-repeat\t100000\t612e20\n", L"a. a. a."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxWatcher watcher;
        clients.SetScript(c.script);
        Type(L"Hello.");
        // CPU time of this thread, which parses, styles and renders: a quadratic
        // step would take hours, a loaded machine stretches only the wall clock.
        const double start = testing_support::ThreadCpuSeconds();
        Command(32772);
        EXPECT_LT(testing_support::ThreadCpuSeconds() - start, 60.0);
        if (c.shown) {
            EXPECT_NE(SurfaceText(Surface()).find(c.shown), std::wstring::npos);
        }
        EXPECT_NE(ui_driver::GetWindowTextOf(frame->m_hWnd), L"x");
        EXPECT_TRUE(watcher.Seen().empty());
        EXPECT_FALSE(view->busy);
    }
}
