// The model's undo under real keys: after each kind of edit Ctrl+Z gives back the file
// saved before it byte for byte and the picture of it, Ctrl+Y the edit again, whatever
// the surface had to show anew for it.
#include "EditSurface.h"
#include "KeyViewFixture.h"
#include "TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace key_view;
using namespace htmledit;

// Keys presses the chords in `keys` one after another, Paste puts `pasted` on the clipboard and
// presses Ctrl+V, Command runs `command` through the surface's Exec.
enum class How { Keys, Paste, Command };

// One edit to take back and give again: the fields a case reads depend on `how`, and the others
// keep their defaults.
struct UndoCase {
    const char* name;
    const wchar_t* body;
    const wchar_t* from;  // the selection starts after this text (the caret when `length` is 0)
    // Number of characters selected from the caret placed after `from`; 0 leaves only the caret.
    size_t length;
    How how;
    std::vector<std::vector<WORD>> keys;  // How::Keys: chords one after the other
    UINT command = 0;                     // How::Command: an editing command of the surface
    const wchar_t* pasted = nullptr;      // How::Paste: the clipboard's text, pasted with Ctrl+V
};

void PrintTo(const UndoCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndoAfterEachEdit : public KeyView, public ::testing::WithParamInterface<UndoCase> {
protected:
    // The three pictures of one moment: the saved file, the model's HTML and the control's text,
    // so undo and redo are checked on all of them at once.
    struct State {
        std::string saved;
        std::wstring html;
        std::wstring shown;
    };
    // A braced list is evaluated left to right, so the file is saved before the model and the
    // control are read; every call writes a file under `name`.
    State Now(const wchar_t* name) { return {Save(name), ModelHtml(), ControlText(Edit())}; }
    // Presses the keys and waits until the model is `state`'s; then its file and picture.
    void PressAndExpect(std::vector<WORD> keys, const State& state, const wchar_t* name)
    {
        // Keys are handled through the message loop, so the model is waited for before the file
        // and the control text are compared.
        Press(std::move(keys));
        EXPECT_TRUE(PumpUntil([&] { return ModelHtml() == state.html; })) << Utf8(ModelHtml());
        EXPECT_EQ(Save(name), state.saved);
        EXPECT_EQ(ControlText(Edit()), state.shown);
    }
};

// One Ctrl+Z must bring back the whole edit. For typingAWord that means the space and three
// letters typed after "one" are taken back as a single step.
TEST_P(UndoAfterEachEdit, CtrlZGivesBackTheSaveBeforeAndCtrlYTheEdit)
{
    const UndoCase& c = GetParam();
    Open(WriteFile(c.body));
    CaretAfter(c.from);
    // The selection runs from the caret for `length` characters; with 0 the caret alone marks the
    // place of the edit.
    if (c.length)
        SelectAt(static_cast<size_t>(Caret()), c.length);
    // Taken after the caret or selection is set, so undo is expected to return to this exact file,
    // model and text.
    const State before = Now(L"before.html");
    switch (c.how) {
    case How::Keys:
        for (const std::vector<WORD>& chord : c.keys)
            Press(chord);
        break;
    case How::Paste:
        ASSERT_TRUE(testing_support::PutClipboardText(c.pasted));
        Press({VK_CONTROL, 'V'});
        break;
    case How::Command:
        EXPECT_EQ(view->GetEditSurface().Exec(c.command), S_OK);
        break;
    }
    // Waiting on both the pressed keys and a changed model covers all three kinds of edit,
    // whichever way the change arrives.
    EXPECT_TRUE(PumpUntil([&] { return KeysTaken() && ModelHtml() != before.html; }));
    const State edited = Now(L"edited.html");
    // An edit that leaves the saved file as it was would make the undo and redo checks pass
    // without showing anything, so the test stops here.
    ASSERT_NE(edited.saved, before.saved);
    PressAndExpect({VK_CONTROL, 'Z'}, before, L"undone.html");
    PressAndExpect({VK_CONTROL, 'Y'}, edited, L"redone.html");
    // And once more through the editing command.
    EXPECT_EQ(view->GetEditSurface().Exec(IDM_UNDO), S_OK);
    EXPECT_EQ(Save(L"undone2.html"), before.saved);
    EXPECT_EQ(ControlText(Edit()), before.shown);
}

// The Enter chord shared by the cases that split a block.
const std::vector<WORD> kEnter{VK_RETURN};

INSTANTIATE_TEST_SUITE_P(
    Edits, UndoAfterEachEdit,
    ::testing::Values(
        UndoCase{"typingAWord",
                 L"<p>one two</p><p>end</p>",
                 L"one",
                 0,
                 How::Keys,
                 {{VK_SPACE}, {'A'}, {'B'}, {'C'}}},
        UndoCase{"backspaceInAWord", L"<p>one <b>two</b></p>", L"tw", 0, How::Keys, {{VK_BACK}}},
        UndoCase{"deleteAcrossParagraphsAndAnImage",
                 L"<p>one <img src=\"a.png\" alt=\"pic\"> two</p><p>three</p>",
                 L"on",
                 14,
                 How::Keys,
                 {{VK_DELETE}}},
        UndoCase{"backspaceJoinTakingASignatureBlock",
                 L"<p>Regards</p><div class=\"sig\">Sig <i>me</i></div>",
                 L"Regards\r\r",
                 0,
                 How::Keys,
                 {{VK_BACK}}},
        UndoCase{
            "pasteOfLinesWithBlanks", L"<p>one two</p>", L"one ", 0, How::Paste, {}, 0, L"x  y\r\nz\tw "},
        UndoCase{"cutWithCtrlX", L"<p>one <b>two</b> three</p>", L"one ", 5, How::Keys, {{VK_CONTROL, 'X'}}},
        UndoCase{"enterInAParagraph", L"<p class=\"k\">onetwo</p>", L"one", 0, How::Keys, {kEnter}},
        UndoCase{"enterInAList", L"<ul><li>one</li><li>two</li></ul>", L"one", 0, How::Keys, {kEnter}},
        UndoCase{"enterAfterAHeading", L"<h1 id=\"t\">Title</h1><p>x</p>", L"Title", 0, How::Keys, {kEnter}},
        UndoCase{"shiftEnter", L"<p>onetwo</p>", L"one", 0, How::Keys, {{VK_SHIFT, VK_RETURN}}},
        UndoCase{"ctrlBOnASelection", L"<p>one two three</p>", L"one ", 3, How::Keys, {{VK_CONTROL, 'B'}}},
        UndoCase{
            "ctrlUAcrossElements", L"<p>one <i>two</i> three</p>", L"on", 6, How::Keys, {{VK_CONTROL, 'U'}}},
        UndoCase{"centre",
                 L"<p style=\"color: red\">one</p><p>two</p>",
                 L"on",
                 0,
                 How::Command,
                 {},
                 IDM_JUSTIFYCENTER},
        UndoCase{"numberedList", L"<p>one</p><p>two</p>", L"on", 5, How::Command, {}, IDM_ORDERLIST},
        UndoCase{"indent", L"<div>one</div>", L"on", 0, How::Command, {}, IDM_INDENT},
        UndoCase{"horizontalLine", L"<p>onetwo</p>", L"one", 0, How::Command, {}, IDM_HORIZONTALLINE}),
    [](const auto& info) { return std::string(info.param.name); });

// Edits one after another are undone in the opposite order, each giving back the save
// before it, and redone in order.
TEST_F(KeyView, EditsAreUndoneInTheirOrderAndRedoneInTheirs)
{
    // Heading, paragraph and list give each of the five steps below a different block to work in.
    Open(WriteFile(L"<h1>Title</h1><p>one two</p><ul><li>item</li></ul>"));
    std::vector<std::string> saves{Save(L"0.html")};
    std::vector<std::wstring> models{ModelHtml()};
    // Each step acts, waits until the model differs from the last one kept, then records the model
    // and a save named by its index, so index k holds the state after k steps.
    auto step = [&](const std::function<void()>& act) {
        act();
        EXPECT_TRUE(PumpUntil([&] { return KeysTaken() && ModelHtml() != models.back(); }));
        models.push_back(ModelHtml());
        saves.push_back(Save((std::to_wstring(saves.size()) + L".html").c_str()));
    };
    step([&] {
        CaretAfter(L"one");
        Press({'X'});
    });
    // Enter splits the paragraph at the caret left just after the typed X.
    step([&] { Press({VK_RETURN}); });
    step([&] {
        CaretAfter(L"ite");
        Press({VK_BACK});
    });
    step([&] {
        // The first five characters are the heading's "Title".
        SelectAt(0, 5);
        Press({VK_CONTROL, 'I'});
    });
    step([&] {
        CaretAfter(L"two");
        Press({VK_DELETE});  // joins the list item up
    });
    // With six saves, k runs 4, 3, 2, 1, 0: each Ctrl+Z must land on the state one step earlier,
    // ending at the file as opened.
    for (size_t k = saves.size() - 1; k-- > 0;) {
        Press({VK_CONTROL, 'Z'});
        EXPECT_TRUE(PumpUntil([&] { return ModelHtml() == models[k]; })) << k << " " << Utf8(ModelHtml());
        EXPECT_EQ(Save(L"undone.html"), saves[k]) << k;
    }
    // Redo walks forward from 1 to 5, each Ctrl+Y landing on the state after that step.
    for (size_t k = 1; k < saves.size(); ++k) {
        Press({VK_CONTROL, 'Y'});
        EXPECT_TRUE(PumpUntil([&] { return ModelHtml() == models[k]; })) << k << " " << Utf8(ModelHtml());
        EXPECT_EQ(Save(L"redone.html"), saves[k]) << k;
    }
}

}  // namespace
