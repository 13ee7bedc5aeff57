// SurfaceEditor: the edit logic of the surface apart from its control. It keeps the map
// of the control's text, takes what the user changed there into the model, carries out
// the editing commands on the model, and keeps each edit as a step of the model's undo.
// It reads the control through ControlText and says what the control must do through
// EditOutcome, so that it runs as well without any window.
#pragma once
#include "HtmlUndo.h"
#include "SurfaceEdit.h"
#include "SurfaceMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace htmledit {

struct CharRange {
    CharPos from = 0;
    CharPos to = 0;
    bool operator==(const CharRange&) const = default;
};

// The control's text as the editor reads it, paragraph marks as "\r".
class ControlText {
public:
    virtual ~ControlText() = default;
    virtual CharPos Length() const = 0;
    // Characters [from, to); false when the control did not give them all.
    virtual bool Read(CharPos from, CharPos to, std::wstring& out) const = 0;
};

// What the control must do after an edit of the editor.
struct EditOutcome {
    enum class Show {
        Nothing,  // the control shows the model already
        Replace,  // the control's [from, to) takes `text`; then it shows the model
        Render,   // the model is shown anew
    };
    Show show = Show::Nothing;
    CharPos from = 0;
    CharPos to = 0;
    std::wstring text;
    bool select = false;  // the selection goes to `selection` (after the replacement or render)
    CharRange selection;
    bool changed = false;  // the model changed
};

class SurfaceEditor {
public:
    SurfaceEditor();
    ~SurfaceEditor();
    SurfaceEditor(const SurfaceEditor&) = delete;
    SurfaceEditor& operator=(const SurfaceEditor&) = delete;

    // The document edited from now on (its undo history starts empty); null for none.
    void Attach(DocumentRef doc);
    const DocumentRef& Document() const { return m_doc; }
    Element* Body() const;

    // The control shows `map` (just rendered from the model as it is now).
    void Shown(SurfaceMap map);
    const SurfaceMap& Map() const { return m_map; }
    // The model changed since it was last shown (by the program, not the editor).
    bool ModelChanged() const;

    // The control's text differs from the map: the user changed it. `before` are the
    // selections announced before the change (the last and the one before it), `after`
    // the selection now. Only the stretch around them is read when it holds the change.
    EditOutcome Sync(const ControlText& control, const CharRange (&before)[2], CharRange after);

    // Enter: the block splits at the selection (taking its text out first).
    EditOutcome SplitBlock(CharRange selection);
    // Shift+Enter: a line break in the block (a line end in preformatted text).
    EditOutcome InsertLineBreak(CharRange selection);
    // Bold, italic, underline on the selection. Nothing when the selection is empty.
    EditOutcome FormatText(CharRange selection, InlineFormat format, bool on);
    // The selection's text in copies of `wrapper` (a link, a span with a font).
    EditOutcome WrapText(CharRange selection, const Element& wrapper);
    EditOutcome FormatParagraphs(CharRange selection, ParagraphFormat format);
    // `node` (detached, new) at the selection's start; the caret after it.
    EditOutcome InsertNode(CharRange selection, Node& node);

    // The next change the control reports is no typing that goes on (a paste, a cut).
    void BreakTyping() { m_breakTyping = true; }

    bool CanUndo() const;
    bool CanRedo() const;
    EditOutcome Undo();
    EditOutcome Redo();

    // Tests: each patched map is compared with a new walk of the model (and, when
    // `control` is given to Sync, with the control's whole text); faults count those that
    // did not hold.
    void SetCheck(bool check) { m_check = check; }
    unsigned CheckFaults() const { return m_checkFaults; }
    unsigned Reads() const { return m_reads; }              // of the control's whole text
    unsigned WindowReads() const { return m_windowReads; }  // of the stretch around a change
    const UndoHistory& History() const { return m_history; }

private:
    // A step that changed one text node in one place, shown one for one, so that undoing
    // and redoing it changes the control's text in place: `removed` at `cp` became
    // `inserted`.
    struct PlainStep {
        uint64_t step = 0;
        Ref<Text> node;
        size_t offset = 0;
        CharPos cp = 0;
        std::wstring removed;
        std::wstring inserted;
    };
    PlainStep* FindPlain(uint64_t step);
    // Undo, or with `redo` redo, of one step of the history.
    EditOutcome TakeStep(bool redo);
    void DropPlain(uint64_t step);
    bool InPlace(const PlainStep& plain, bool redo, EditOutcome& outcome);
    bool SyncWindow(const ControlText& control, const CharRange (&before)[2], CharRange after,
                    EditOutcome& outcome);
    EditOutcome SyncWhole(const ControlText& control, CharRange before, CharRange after);
    // The control's [from, to) became `inserted`; `now` is its text from `nowAt` on.
    EditOutcome TakeEdit(CharPos from, CharPos to, std::wstring inserted, std::wstring_view now,
                         CharPos nowAt, CharRange before, const ControlText* control);
    // Enter, or with `lineBreak` Shift+Enter.
    EditOutcome NewLine(CharRange selection, bool lineBreak);
    // The selection with no end inside a character (a surrogate pair, a letter and its marks).
    CharRange Whole(CharRange selection) const;
    // The selection's text taken out of the model ahead of an edit at its start; where
    // that start is shown afterwards.
    CharPos TakeOut(CharRange selection);
    // The model changed by a command: the map anew, the control to show it.
    EditOutcome Changed(CharRange selection, bool keepIfSameText = false);
    void Begin(CharRange selection);
    void End(CharRange selection);
    // The patched map against a new walk, and (with `control`) the control's text as
    // `outcome` leaves it.
    bool CheckPatch(const ControlText* control, const EditOutcome& outcome);

    DocumentRef m_doc;
    SurfaceMap m_map;
    uint64_t m_shownChanges = ~uint64_t{0};
    UndoHistory m_history;
    // The last step as typing that may go on: its number and where its text ends.
    uint64_t m_typingStep = 0;
    CharPos m_typingEnd = -1;
    bool m_breakTyping = false;
    std::vector<PlainStep> m_plain;
    bool m_check = false;
    unsigned m_checkFaults = 0;
    unsigned m_reads = 0;
    unsigned m_windowReads = 0;
};

}  // namespace htmledit
