/*
 * Each test sets the editor body's text, runs a translation through the TranslationTest fixture
 * and then checks three things: the HTML the engine module logged as sent, the body afterwards and
 * the busy flag. The fixture's clients object logs every call into the module, and it takes a
 * script whose tab-separated lines set a call's result or the answer text. Calling ClearLog before
 * each case keeps SentTexts and TranslateLines to that case alone. The tests cover paragraph
 * preparation and escaping, quotation settings, the order of client calls, refused engines,
 * failure paths and hostile answers.
 */
#include "TranslationFixture.h"

#include "ResultStyling.h"
#include "SampleTranslation.h"
#include "Script.h"
#include "TestSupport.h"

#include <optional>
#include <stdexcept>

namespace {

// One body text together with the exact body HTML the engine must receive for it. The table drives
// the first test's loop, one SCOPED_TRACE per name.
struct SentCase {
    const char* name;
    const wchar_t* bodyText;
    const char* sent;  // the body's HTML as the module logs it
};

// Quotation stripping is on with ">" by default.
const SentCase kSentCases[] = {
    {"OneDivPerParagraph", L"a\r\n\r\nb", "<body><div>a</div><div>b</div></body>"},
    {"LinesReflowedIntoOne", L"Hello,\r\nworld.", "<body><div>Hello, world. </div></body>"},
    {"QuotationStripped", L"> Hello,\r\n> world.\r\n\r\n>> again",
     "<body><div>Hello, world. </div><div>again</div></body>"},
    {"MarkupEscaped", L"<b>x</b> & <script>y</script>",
     "<body><div>&lt;b&gt;x&lt;/b&gt; &amp; &lt;script&gt;y&lt;/script&gt;</div></body>"},
    {"EmptyParagraphsPassedOver", L"a\r\n\r\n\r\n\r\n\r\n\r\nb", "<body><div>a</div><div>b</div></body>"},
    // What prepares to bare line breaks still takes its place, as an empty div.
    {"BlankOrQuotationOnlyParagraphsKeepTheirPlace", L"a\r\n\r\n \r\n\r\n> >\r\n>>\r\n\r\nb",
     "<body><div>a</div><div></div><div></div><div>b</div></body>"},
    {"WrappedEnglishKeepsItsBlanks", L"> The meeting\r\n> is at 10,\r\n> 30 people\r\n> come.",
     "<body><div>The meeting is at 10, 30 people come. </div></body>"},
    {"EmptyEditorStillSent", L"", "<body></body>"},
};

// The log is cleared before each case, so SentTexts() holds only this translation's body, and a
// translation must send exactly once.
TEST_F(TranslationTest, EngineReceivesOneEscapedDivPerPreparedParagraph)
{
    for (const SentCase& c : kSentCases) {
        SCOPED_TRACE(c.name);
        clients.ClearLog();
        SetBodyText(c.bodyText);
        ASSERT_EQ(Translate(), S_OK);
        ASSERT_EQ(SentTexts().size(), 1u);
        EXPECT_EQ(SentTexts()[0], c.sent);
    }
}

// The quotation settings are read once for a translation, and anew for the next one.
TEST_F(TranslationTest, ChangedQuotationSettingsTakeEffectWithTheNextTranslation)
{
    // A "#"-quoted paragraph sits next to a ">"-quoted one, so which marker is stripped shows
    // which characters setting was read. With only "#", the second paragraph goes out as "&gt; b";
    // with the switch at 0 both keep their markers; with 1 and "#>" both lose them.
    const wchar_t* text = L"# a\r\n\r\n> b";
    const struct {
        std::optional<DWORD> ignore;
        const wchar_t* characters;
        const char* sent;
    } cases[] = {
        {std::nullopt, L"#", "<body><div>a</div><div>&gt; b</div></body>"},
        {std::nullopt, L">", "<body><div># a</div><div>b</div></body>"},
        {0, L">", "<body><div># a</div><div>&gt; b</div></body>"},
        {1, L"#>", "<body><div>a</div><div>b</div></body>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing_support::WideToUtf8(c.characters));
        clients.ClearLog();
        // std::nullopt stores no switch, so the first two cases change only the characters. Later
        // cases store 0 and then 1, so the order of the cases matters.
        if (c.ignore)
            StoreDword(L"IsIgnoreQuotationText", *c.ignore);
        StoreText(L"IgnoreQuotationText", c.characters);
        SetBodyText(text);
        ASSERT_EQ(Translate(), S_OK);
        ASSERT_EQ(SentTexts().size(), 1u);
        EXPECT_EQ(SentTexts()[0], c.sent);
    }
}

TEST_F(TranslationTest, AnswerBecomesTheBodyAndCarriesNoMarkupOfTheText)
{
    SetBodyText(L"It is <i>fine</i>.\r\n\r\nNext one.");
    ASSERT_EQ(Translate(), S_OK);
    ASSERT_EQ(SentTexts().size(), 1u);
    const std::string sent = SentTexts()[0];
    EXPECT_EQ(sent, "<body><div>It is &lt;i&gt;fine&lt;/i&gt;. </div><div>Next one. </div></body>");
    // The expected body is parsed in a document of its own, so both sides are serialised by the
    // same parser rather than compared against a hand-written string.
    htmledit::DocumentRef expected = htmledit::Document::Create();
    // What the sample engine answers for the text sent, put in the body.
    expected->Body()->SetInnerHtml(Utf8ToWide(SampleTranslation(Utf8ToWide(sent))));
    EXPECT_EQ(BodyHtml(), expected->Body()->InnerHtml());
    // The text's own "<i>" stayed text: no element came of it.
    htmledit::ElementCollection all = document->All();
    // Walking every element proves the text's "<i>" never became an element, whatever the answer
    // wrapped around it.
    for (size_t i = 0; i < all.Length(); ++i)
        EXPECT_NE(all.Item(i)->LocalName(), L"i");
    // The sentence is still escaped inside the ZLHTML_ORG span, and it lacks the trailing blank
    // its sent div had.
    EXPECT_NE(BodyHtml().find(L"<span class=\"ZLHTML_ORG\">It is &lt;i&gt;fine&lt;/i&gt;.</span>"),
              std::wstring::npos);
}

TEST_F(TranslationTest, ModeOneAndEmptyExtraTextOnTheEngineOfTheKey)
{
    SetBodyText(L"Hello.");
    ASSERT_EQ(Translate(), S_OK);
    // The engine test and the translation each on a client of their own.
    std::vector<std::string> calls;
    // The function name is the second space-separated word of a logged line. For TVX_SetEngine,
    // the six characters from " id=" are appended, so that call reads as "TVX_SetEngine id=EJ" and
    // the engine id is checked too.
    for (const std::string& line : clients.Calls()) {
        const size_t start = line.find(' ') + 1;
        std::string name = line.substr(start, line.find(' ', start) - start);
        if (name == "TVX_SetEngine")
            name += line.substr(line.find(" id="), 6);
        calls.push_back(name);
    }
    // The order expected is create, set properties and set engine, then destroy (the engine test),
    // then the same three again, and TranslateHtml last. That makes at least eight calls.
    const std::vector<std::string> client{"TVX_CreateClient", "TVX_SetProperties", "TVX_SetEngine id=EJ"};
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3), client);
    EXPECT_EQ(calls[3], "TVX_DestroyClient");
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 4, calls.begin() + 7), client);
    EXPECT_EQ(calls[7], "TVX_TranslateHtml");
    ASSERT_EQ(TranslateLines().size(), 1u);
    // The translate call must carry Unicode encoding, empty second and third texts and mode 1.
    EXPECT_NE(TranslateLines()[0].find(" enc=Unicode second= third= mode=1 "), std::string::npos)
        << TranslateLines()[0];
}

TEST_F(TranslationTest, QuotationMarksMappedOnlyForTheEnglishGroup)
{
    // U+2019, U+201C and U+201D, and a combining acute accent.
    const std::wstring text = L"It\u2019s \u201Cso\u201D cafe\u0301";
    struct {
        TranslateEngine engine;
        std::wstring sent;
    } cases[] = {
        {kEnglishEngine, L"It's \"so\" cafe'"},
        {TranslateEngine(L"Pad:EJ", L"英語 - 日英 \t[EJ]"), L"It's \"so\" cafe'"},
        {kJapaneseEngine, text},
        {TranslateEngine(L"Pad:EJ", L"英語圏 - 日本語 \t[EJ]"), text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing_support::WideToUtf8(c.engine.GetDisplayText()));
        clients.ClearLog();
        SetBodyText(text);
        ASSERT_EQ(Translate(c.engine), S_OK);
        ASSERT_EQ(SentTexts().size(), 1u);
        EXPECT_EQ(SentTexts()[0], "<body><div>" + testing_support::WideToUtf8(c.sent) + "</div></body>");
    }
}

TEST_F(TranslationTest, RefusedEnginesLeaveTheDocumentUntouched)
{
    // moduleLoaded says whether any call reached the module's log; each case must fail with E_FAIL
    // before any translate call.
    struct {
        const char* name;
        TranslateEngine engine;
        const char* script;
        bool moduleLoaded;
    } cases[] = {
        {"EmptyEngine", TranslateEngine(), "", false},
        {"NoModuleName", TranslateEngine(L":EJ", L"英語 - 日本語 \t[EJ]"), "", false},
        {"NoEngineId", TranslateEngine(L"Pad:", L"英語 - 日本語 \t[EJ]"), "", true},
        {"ModuleGone", TranslateEngine(L"Gone:EJ", L"英語 - 日本語 \t[EJ]"), "", false},
        {"EngineRefused", kEnglishEngine, "hr\tTVX_SetEngine\t0x80004005\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clients.ClearLog();
        clients.SetScript(c.script);
        SetBodyText(L"keep me");
        // The body is captured after it has been set, so the comparison shows that the failed
        // translation left it exactly as prepared by the test.
        const std::wstring before = BodyHtml();
        EXPECT_EQ(Translate(c.engine), E_FAIL);
        EXPECT_FALSE(busy);
        EXPECT_EQ(BodyHtml(), before);
        EXPECT_TRUE(TranslateLines().empty());
        EXPECT_EQ(!clients.Log().empty(), c.moduleLoaded);
    }
}

TEST_F(TranslationTest, FailingTranslationLeavesTheParagraphDivs)
{
    clients.SetScript("hr\tTVX_TranslateHtml\t0x80004005\nerror\tbroken\n");
    SetBodyText(L"a\r\n\r\nb <c>");
    EXPECT_TRUE(FAILED(Translate()));
    EXPECT_FALSE(busy);
    // A failed TranslateHtml still leaves the prepared paragraphs in the body, one div each with
    // the markup escaped: the body is rewritten before the engine answers.
    EXPECT_EQ(BodyHtml(), L"<div>a</div><div>b &lt;c&gt;</div>");
}

TEST_F(TranslationTest, BusyWhileRunningAndFalseOnEveryWayOut)
{
    SetBodyText(L"Hello.");
    EXPECT_EQ(Translate(), S_OK);
    EXPECT_TRUE(engineAsked);
    EXPECT_TRUE(busyWhileAsked);
    EXPECT_FALSE(busy);

    // No parent frame.
    busy = false;
    // A callback that returns false ends the translation with E_FAIL before any engine is set.
    EXPECT_EQ(TranslateDocument(document, busy, [](TranslateEngine&) { return false; }), E_FAIL);
    EXPECT_FALSE(busy);

    // An exception on the way, and a busy flag that was true before.
    busy = true;
    // The thrown exception is turned into E_FAIL, and the busy flag is cleared even though it was
    // already true on entry.
    EXPECT_EQ(
        TranslateDocument(document, busy, [](TranslateEngine&) -> bool { throw std::runtime_error("x"); }),
        E_FAIL);
    EXPECT_FALSE(busy);

    // No document: the engine is still loaded and tested first.
    clients.ClearLog();
    // With no document, the engine the callback picks is still set and tested, as the logged
    // TVX_SetEngine shows, but nothing is translated.
    EXPECT_EQ(TranslateDocument(nullptr, busy,
                                [](TranslateEngine& e) {
                                    e = kEnglishEngine;
                                    return true;
                                }),
              E_FAIL);
    EXPECT_FALSE(busy);
    EXPECT_TRUE(Logged("TVX_SetEngine"));
    EXPECT_TRUE(TranslateLines().empty());
}

TEST_F(TranslationTest, NoFailureShowsAMessageOnItsOwn)
{
    MessageBoxWatcher watcher;
    clients.SetScript("hr\tTVX_TranslateHtml\t0x80004005\n");
    EXPECT_TRUE(FAILED(Translate()));
    // An empty engine fails too, so the test covers one failure from the engine and one from the
    // engine choice.
    EXPECT_EQ(Translate(TranslateEngine()), E_FAIL);
    // A box shows on this thread: one shown at once would have held the call until the
    // watcher answered it, one posted for later shows while the queue is worked off.
    ASSERT_TRUE(testing_support::PumpPastPosted());
    EXPECT_TRUE(watcher.Seen().empty());
}

TEST_F(TranslationTest, FailureMessageIsTheOneExclamationBox)
{
    // ShowTranslationFailure is the one path that shows a box: a single OK button with an icon.
    MessageBoxWatcher watcher;
    ShowTranslationFailure();
    const std::vector<SeenBox> seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, L"クイルノート");
    EXPECT_EQ(seen[0].text, L"翻訳に失敗しました。");
    EXPECT_TRUE(seen[0].hasIcon);
    EXPECT_EQ(seen[0].buttons, std::vector<int>{IDOK});
}

// Whatever the engine answers, the body holds what the parser makes of it, and the
// styling walks it.
TEST_F(TranslationTest, HostileAnswersAreShownAsParsedText)
{
    struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"UnclosedSpans", "answer-text\t<span class=\"ZLHTML_ORG\">a<span class=\"ZLHTML_TXN\">b\n"},
        {"DeepNesting", "answer-repeat\t20000\t3c7370616e20636c6173733d225a4c48544d4c5f4f5247223e\n"},
        {"Script", "answer-text\t<script>alert(1)</script><img src=x onerror=alert(1)>\n"},
        {"HugeAttribute",
         "answer-text\t<span class=\"ZLHTML_TXN\" title=\"" + std::string(4000000, 'A') + "\">x</span>\n"},
        {"InvalidUtf8", "answer-hex\tfffec3283c62\n"},
        {"FiftyMebibytes", "answer-repeat\t17476267\t612e20\n"},
        {"Empty", "answer-text\t\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clients.SetScript(c.script);
        SetBodyText(L"Hello.");
        const HRESULT hr = Translate();
        EXPECT_FALSE(busy);
        // The font styling is applied only when the translation succeeded. It then walks whatever
        // tree the parser built from the answer.
        if (SUCCEEDED(hr)) {
            EXPECT_EQ(ApplyFontSettings(document.get()), S_OK);
        }
    }
    // The script of the answer stayed an inert element.
    clients.SetScript("answer-text\t<script>document.title='x'</script>ok\n");
    ASSERT_EQ(Translate(), S_OK);
    EXPECT_EQ(document->Body()->InnerText(), L"ok");
}

}  // namespace
