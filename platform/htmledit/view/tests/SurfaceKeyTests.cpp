// The editing view under real key presses: what the user types, pastes and formats in
// the control reaches the saved file at that place and nowhere else.
#include "KeyViewFixture.h"
#include "TestSupport.h"

#include <richedit.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace key_view;

// What the user does at the caret: type a letter, Backspace, Delete, paste over the
// `selected` characters after it, or type a letter and take it back with Ctrl+Z.
enum class Act { Type, Backspace, Delete, PasteOver, TypeAndUndo };

struct TypedCase {
    const char* name;
    const wchar_t* body;
    const wchar_t* caretAfter;  // on the surface
    Act act = Act::Type;
    int selected = 0;
    // The file as written is what the serializer writes for it, so an edited save can
    // be compared with the file itself.
    bool asWritten = true;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypeOneCharacter : public KeyView, public ::testing::WithParamInterface<TypedCase> {};

// Open, edit at one place through real keys, save: the saved file is the one before with
// that edit at the place it was made and nowhere else, and opened again it shows what the
// control showed. Then the same again on the saved file.
TEST_P(TypeOneCharacter, TheSavedFileDiffersByThatEditOnly)
{
    const TypedCase& c = GetParam();
    std::wstring current = WriteFile(c.body);
    Open(current);
    const WORD letters[] = {'X', 'Y'};
    const std::wstring pasted = L"ñ©";
    std::wstring marker = c.caretAfter;  // Backspace takes its last character
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::string disk = ReadAll(current);
        const std::string unedited = Save(L"unedited.html");
        if (c.asWritten) {
            EXPECT_EQ(unedited, disk) << "the fixture is not in the serializer's own form";
        }
        const std::string& before = c.asWritten ? disk : unedited;
        CaretAfter(marker);
        const std::wstring shown = ControlText(Edit());
        const size_t markerAt = shown.find(marker);
        const size_t caret = markerAt + marker.size();
        const std::wstring letter(1, static_cast<wchar_t>(towlower(letters[round])));
        std::wstring expected = shown, removed, inserted;
        size_t place = caret;  // where the edit starts on the surface
        switch (c.act) {
        case Act::Type:
            inserted = letter;
            PressAndWait({letters[round]}, shown.substr(0, caret) + letter + shown.substr(caret));
            break;
        case Act::Backspace:
            place = caret - 1;
            removed = shown.substr(place, 1);
            PressAndWait({VK_BACK}, shown.substr(0, place) + shown.substr(caret));
            marker.pop_back();
            break;
        case Act::Delete:
            removed = shown.substr(caret, 1);
            PressAndWait({VK_DELETE}, shown.substr(0, caret) + shown.substr(caret + 1));
            break;
        case Act::PasteOver: {
            removed = shown.substr(caret, static_cast<size_t>(c.selected));
            inserted = pasted;
            ASSERT_TRUE(testing_support::PutClipboardText(pasted));
            CHARRANGE r{static_cast<LONG>(caret), static_cast<LONG>(caret) + c.selected};
            SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
            PressAndWait({VK_CONTROL, 'V'},
                         shown.substr(0, caret) + pasted + shown.substr(caret + removed.size()));
            break;
        }
        case Act::TypeAndUndo:
            PressAndWait({letters[round]}, shown.substr(0, caret) + letter + shown.substr(caret));
            PressAndWait({VK_CONTROL, 'Z'}, shown);
            break;
        }
        expected = ControlText(Edit());
        const std::wstring saved = Path(round ? L"second.html" : L"first.html");
        const std::string after = Save(round ? L"second.html" : L"first.html");
        const size_t at = EditedAt(before, after, Utf8(removed), Utf8(inserted));
        ASSERT_NE(at, std::string::npos) << before << "\n----\n" << after;
        // The text just before the edit on the surface is just before it in the file.
        const std::string lead = Utf8(shown.substr(markerAt, place - markerAt));
        if (c.act != Act::TypeAndUndo) {
            EXPECT_EQ(after.compare(at - lead.size(), lead.size(), lead), 0) << after;
        }
        Open(saved);
        EXPECT_TRUE(PumpUntil([&] { return ControlText(Edit()) == expected; }))
            << Utf8(ControlText(Edit())) << "\nnot\n"
            << Utf8(expected);
        current = saved;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, TypeOneCharacter,
    ::testing::Values(
        TypedCase{"pre", L"<pre>a  b\tc\n    indented  line</pre><p>after</p>", L"a  b"},
        TypedCase{"preSecondLine", L"<pre>first\n    indented  line</pre>", L"    inde"},
        TypedCase{"heading", L"<h1 class=\"top\">Title here</h1><p>body text</p>", L"Tit"},
        TypedCase{"table",
                  L"<table border=\"1\"><tbody><tr><td>cell "
                  L"1</td><td>セル2</td></tr><tr><td>c3</td></tr></tbody></table>",
                  L"cell"},
        TypedCase{"comment", L"<p>one<!-- a note --> two</p>", L"on"},
        TypedCase{"script", L"<p>text</p><script>if (a < b && c) x();</script><p>more</p>", L"mo"},
        TypedCase{"nestedLists",
                  L"<ul><li>one<ul><li>inner</li></ul></li><li>two</li></ul><ol><li>n</li></ol>", L"inn"},
        TypedCase{
            "link",
            L"<p>see <a href=\"http://x.example/a?b=1&amp;c=2\" target=\"_blank\">the link</a> here</p>",
            L"the l"},
        TypedCase{"image", L"<p>pic <img src=\"cat.png\" alt=\"cat\" width=\"10\"> end</p>", L"en"},
        TypedCase{"latin1", L"<p>café naïve Straße © ½</p>", L"naï"},
        TypedCase{"emojiAndMarks", L"<p>smile 😀 e\x0301 done</p>", L"😀 e\x0301"},
        TypedCase{"japanese", L"<p>日本語の<b>文章</b>です。</p>", L"日本語"},
        TypedCase{"unknownMarkup",
                  L"<div class=\"c\" data-x=\"1\"><custom-tag x=\"y\">odd</custom-tag> text</div>", L"od"},
        // Keys other than a letter, in documents of several nodes so that a change put at
        // the wrong offset shows in the file.
        TypedCase{"backspaceAfterAnElement", L"<p>one <b>two</b> three</p><p>four</p>", L"thr",
                  Act::Backspace},
        TypedCase{"backspaceInAnElement", L"<p>one <i>two</i> three</p><ul><li>x</li></ul>", L"tw",
                  Act::Backspace},
        TypedCase{"deleteInALink", L"<p>see <a href=\"http://x.example/\">the link</a> <b>now</b></p>",
                  L"the ", Act::Delete},
        TypedCase{"deleteInPre", L"<p>a</p><pre>x  y\n  z</pre><p>b</p>", L"x ", Act::Delete},
        TypedCase{"pasteOverAWord", L"<p>one <b>two</b> three</p><p class=\"k\">four five</p>", L"four ",
                  Act::PasteOver, 4},
        TypedCase{"pasteOverJapanese", L"<div>日本語の<b>文章</b>です。</div><div>次</div>", L"日本",
                  Act::PasteOver, 1},
        TypedCase{"undoTyping", L"<p>one <b>two</b> three</p><p>four</p>", L"tw", Act::TypeAndUndo},
        TypedCase{"undoTypingInAList", L"<ul><li>one</li><li>two <i>it</i></li></ul><p>end</p>", L"two ",
                  Act::TypeAndUndo}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyView, PastedLettersAreSavedAsThemselves)
{
    Open(WriteFile(L"<p>before after</p>"));
    const std::string before = ReadAll(Path(L"in.html"));
    EXPECT_EQ(Save(L"unedited.html"), before);
    const std::wstring pasted = L"café © ½ 😀";
    ASSERT_TRUE(testing_support::PutClipboardText(pasted));
    CaretAfter(L"before ");
    PressAndWait({VK_CONTROL, 'V'}, L"before " + pasted + L"after");
    const std::string after = Save(L"after.html");
    EXPECT_NE(InsertedAt(before, after, Utf8(pasted)), std::string::npos) << after;
    EXPECT_NE(after.find(Utf8(L"<p>before café © ½ 😀after</p>")), std::string::npos) << after;
}

TEST_F(KeyView, CtrlBInTheControlBoldsThatWordInTheModel)
{
    {
        std::ofstream(std::filesystem::path(Path(L"in.html")), std::ios::binary)
            << "<html><body><p class=k>one two three</p><p>four</p></body></html>";
    }
    Open(Path(L"in.html"));
    CaretAfter(L"one ");
    CHARRANGE word{4, 7};
    SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
    Press({VK_CONTROL, 'B'});
    htmledit::DocumentRef model;
    EXPECT_TRUE(PumpUntil([&] {
        model = view->GetHtmlDocument();
        return model->Body()->InnerHtml().find(L"<b>") != std::wstring::npos;
    }));
    EXPECT_EQ(model->Body()->InnerHtml(), L"<p class=\"k\">one <b>two</b> three</p><p>four</p>");
    EXPECT_EQ(ControlText(Edit()), L"one two three\r\rfour");  // no character went in for the key
    auto boldAt = [&](LONG cp) {
        CHARRANGE r{cp, cp + 1};
        SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof cf;
        SendMessageW(Edit(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return (cf.dwEffects & CFE_BOLD) != 0;
    };
    EXPECT_FALSE(boldAt(2));
    EXPECT_TRUE(boldAt(5));
    EXPECT_FALSE(boldAt(9));
    EXPECT_EQ(doc->IsModified() || view->IsDirty() == S_OK, true);
}

// A format command is a step of the undo as typing is: Ctrl+Z takes back the bold, then
// the letter typed before it, and Ctrl+Y gives both back in order.
TEST_F(KeyView, CtrlZTakesBackTheBoldThenTheTypingAndCtrlYGivesThemBack)
{
    Open(WriteFile(L"<p class=\"k\">one two three</p><p>four</p>"));
    const std::string before = ReadAll(Path(L"in.html"));
    CaretAfter(L"fou");
    PressAndWait({'X'}, L"one two three\r\rfouxr");
    const std::string typed = Save(L"typed.html");
    SelectAt(4, 3);
    const std::wstring plain = ModelHtml();
    const std::wstring bold = PressAndWaitForModel({VK_CONTROL, 'B'}, plain);
    const std::string boldSaved = Save(L"bold.html");
    EXPECT_NE(EditedAt(typed, boldSaved, "two", "<b>two</b>"), std::string::npos) << boldSaved;
    auto boldAt = [&](LONG cp) {
        CHARRANGE r{cp, cp + 1};
        SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof cf;
        SendMessageW(Edit(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return (cf.dwEffects & CFE_BOLD) != 0;
    };
    EXPECT_TRUE(boldAt(5));
    EXPECT_EQ(PressAndWaitForModel({VK_CONTROL, 'Z'}, bold), plain);
    EXPECT_EQ(Save(L"undone1.html"), typed);
    EXPECT_FALSE(boldAt(5));  // the control shows the word plain again
    PressAndWait({VK_CONTROL, 'Z'}, L"one two three\r\rfour");
    EXPECT_EQ(Save(L"undone2.html"), before);
    PressAndWait({VK_CONTROL, 'Y'}, L"one two three\r\rfouxr");
    EXPECT_EQ(Save(L"redone1.html"), typed);
    EXPECT_EQ(PressAndWaitForModel({VK_CONTROL, 'Y'}, plain), bold);
    EXPECT_EQ(Save(L"redone2.html"), boldSaved);
    EXPECT_TRUE(boldAt(5));
}

}  // namespace
