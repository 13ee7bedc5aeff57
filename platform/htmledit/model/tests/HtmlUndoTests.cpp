// The document's undo history: steps of any change undone to the markup before them and
// redone to the markup after, byte for byte, and what a change outside a step does.
#include "HtmlDocument.h"
#include "HtmlUndo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace htmledit;

namespace {

constexpr wchar_t kStart[] =
    L"<html><head><title>t</title></head><body><p class=k style=\"color: red; font-size: 10pt\">one "
    L"<b>two</b> three</p><ul><li>a</li><li>b</li></ul><div id=d>x<br>y</div><!-- c --></body></html>";

Element* Nth(Document& doc, size_t i)
{
    return doc.All().Item(i).get();
}

struct Change {
    const char* name;
    std::function<void(Document&)> make;
};

// Each change is one step; after all of them the steps are undone one by one, each
// giving back the markup before it, and redone one by one.
TEST(UndoHistory, StepsAreUndoneToTheMarkupBeforeThemAndRedoneToTheMarkupAfter)
{
    const Change changes[] = {
        {"text data",
         [](Document& d) { static_cast<Text*>(Nth(d, 4)->FirstChild())->SetData(L"one, more "); }},
        {"inner markup", [](Document& d) { Nth(d, 5)->SetInnerHtml(L"<i>2</i> &amp; <u>3</u>"); }},
        {"attribute set", [](Document& d) { Nth(d, 4)->SetAttribute(L"title", L"q\"r"); }},
        {"attribute removed", [](Document& d) { Nth(d, 4)->RemoveAttribute(L"class"); }},
        {"style property", [](Document& d) { Nth(d, 4)->Style().Set(L"color", L"blue"); }},
        {"style then attribute",
         [](Document& d) {
             Nth(d, 4)->Style().Set(L"margin-left", L"36pt");
             Nth(d, 4)->SetAttribute(L"align", L"center");
         }},
        {"inner text", [](Document& d) { d.Body()->All().Item(0)->SetInnerText(L"a  b\r\nc\td"); }},
        {"moved element",
         [](Document& d) {
             ElementRef li = d.All().Item(8);
             d.Body()->AppendChild(li);
         }},
        {"outer markup", [](Document& d) { d.All().Item(7)->SetOuterHtml(L"<ol><li>n</li></ol>"); }},
        {"outer text", [](Document& d) { d.All().Item(7)->SetOuterText(L"plain\r\nlines"); }},
        {"children removed", [](Document& d) { d.Body()->All().Item(0)->RemoveChildren(); }},
        {"new element with children",
         [](Document& d) {
             ElementRef div = d.CreateElement(L"div");
             div->SetAttribute(L"style", L"color: green");
             div->SetInnerHtml(L"<p>new</p>");
             d.Body()->AppendChild(div);
         }},
        {"body markup", [](Document& d) { d.Body()->SetInnerHtml(L"<h1>all</h1>new"); }},
    };
    DocumentRef doc = Document::Create();
    doc->LoadHtml(kStart);
    UndoHistory history;
    history.Attach(doc);
    std::vector<std::wstring> markup{doc->Html()};
    int32_t n = 0;
    for (const Change& c : changes) {
        history.Begin({n, n});
        c.make(*doc);
        history.End({n + 1, n + 2});
        ++n;
        markup.push_back(doc->Html());
        ASSERT_NE(markup.back(), markup[markup.size() - 2]) << c.name;
    }
    EXPECT_EQ(history.UndoSteps(), std::size(changes));
    for (size_t k = std::size(changes); k-- > 0;) {
        UndoSelection selection;
        ASSERT_TRUE(history.Undo(selection)) << changes[k].name;
        EXPECT_EQ(doc->Html(), markup[k]) << changes[k].name;
        EXPECT_EQ(selection.from, static_cast<int32_t>(k)) << changes[k].name;
    }
    EXPECT_FALSE(history.CanUndo());
    for (size_t k = 0; k < std::size(changes); ++k) {
        UndoSelection selection;
        ASSERT_TRUE(history.Redo(selection)) << changes[k].name;
        EXPECT_EQ(doc->Html(), markup[k + 1]) << changes[k].name;
        EXPECT_EQ(selection.to, static_cast<int32_t>(k) + 2) << changes[k].name;
    }
    EXPECT_FALSE(history.CanRedo());
}

// A change outside a step is the program's, not the editor's: none of the steps could be
// undone over it, so they go. Building a node outside the tree changes nothing they knew.
TEST(UndoHistory, AChangeOfTheTreeOutsideAStepEmptiesTheHistoryAndOneOutsideTheTreeDoesNot)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(kStart);
    UndoHistory history;
    history.Attach(doc);
    history.Begin({});
    Nth(*doc, 5)->SetInnerText(L"2");
    history.End({});
    const std::wstring edited = doc->Html();
    ElementRef loose = doc->CreateElement(L"span");
    loose->SetAttribute(L"class", L"x");
    loose->SetInnerHtml(L"<b>y</b>");
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(doc->Html(), edited);
    Nth(*doc, 4)->SetAttribute(L"title", L"set by the program");
    EXPECT_FALSE(history.CanUndo());
    doc->LoadHtml(L"<p>new</p>");
    history.Begin({});
    doc->Body()->SetInnerText(L"z");
    history.End({});
    EXPECT_TRUE(history.CanUndo());
    doc->LoadHtml(L"<p>again</p>");
    EXPECT_FALSE(history.CanUndo());
}

// Typing goes on in its step; a step undone is redone until a new step is made; a step
// without changes is none.
TEST(UndoHistory, AStepGoesOnUntilAnotherAndANewStepDropsTheRedo)
{
    DocumentRef doc = Document::Create();
    doc->LoadHtml(L"<p>a</p>");
    UndoHistory history;
    history.Attach(doc);
    Text* text = static_cast<Text*>(doc->Body()->FirstChild()->FirstChild());
    history.Begin({1, 1});
    text->SetData(L"ab");
    history.End({2, 2});
    const uint64_t step = history.LastStep();
    ASSERT_TRUE(history.Continue());
    text->SetData(L"abc");
    history.End({3, 3});
    EXPECT_EQ(history.LastStep(), step);
    history.Begin({});
    history.End({});
    EXPECT_EQ(history.UndoSteps(), 1u);
    UndoSelection selection;
    ASSERT_TRUE(history.Undo(selection));
    EXPECT_EQ(doc->Html(), L"<html><head></head><body><p>a</p></body></html>");
    EXPECT_EQ(selection.from, 1);
    EXPECT_FALSE(history.Continue());
    history.Begin({});
    text->SetData(L"x");
    history.End({});
    EXPECT_FALSE(history.CanRedo());
    // The oldest steps go past the limit.
    UndoHistory short_(2);
    short_.Attach(doc);
    for (const wchar_t* data : {L"1", L"2", L"3"}) {
        short_.Begin({});
        text->SetData(data);
        short_.End({});
    }
    EXPECT_EQ(short_.UndoSteps(), 2u);
    EXPECT_FALSE(history.CanUndo());  // the document has one history: the new one
}

// Nodes a step took out live on in the history until it goes, and the history can go
// before or after its document.
TEST(UndoHistory, NodesTakenOutLiveWhileTheStepDoesAndTheHistoryMayOutliveItsDocument)
{
    auto history = std::make_unique<UndoHistory>();
    {
        DocumentRef doc = Document::Create();
        doc->LoadHtml(kStart);
        history->Attach(doc);
        history->Begin({});
        doc->Body()->RemoveChildren();
        history->End({});
        UndoSelection selection;
        ASSERT_TRUE(history->Undo(selection));
        EXPECT_NE(doc->Html().find(L"<li>b</li>"), std::wstring::npos);
        ASSERT_TRUE(history->Redo(selection));
        EXPECT_EQ(doc->Body()->InnerHtml(), L"");
    }
    // The history holds the document: both go with it.
    history.reset();
}

}  // namespace
