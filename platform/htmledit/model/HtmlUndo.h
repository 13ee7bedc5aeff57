// UndoHistory: the changes of a document's tree, text and attributes, kept in steps that
// are undone and redone in order, each giving back the document exactly as it was.
#pragma once
#include "HtmlDocument.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace htmledit {

// Where the editor's selection was, in the editor's own positions; kept with a step.
struct UndoSelection {
    int32_t from = 0;
    int32_t to = 0;
};

class UndoHistory {
public:
    explicit UndoHistory(size_t mostSteps = 500);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Records the changes of `doc` from now on (and of no other); null: of none. The
    // history starts empty. A change made while no step is open cannot be told from
    // the steps' own: it empties the history.
    void Attach(DocumentRef doc);
    const DocumentRef& Attached() const { return m_doc; }

    // Opens a step: the changes until End are its own. A step already open is ended.
    void Begin(UndoSelection before);
    // Closes the open step; one without changes is dropped. The steps that were undone
    // can no longer be redone once a step with changes is closed.
    void End(UndoSelection after);
    // Opens the last step again so that the next changes join it (typing that goes on);
    // false when there is nothing to go on with (it was undone, or the history changed).
    bool Continue();
    bool InStep() const { return m_open; }
    // A number for the last step, new for every step closed; 0 when there is none.
    uint64_t LastStep() const;
    // The number of the step that Redo would do again; 0 when there is none.
    uint64_t NextRedoStep() const { return m_undone.empty() ? 0 : m_undone.back().id; }

    bool CanUndo() const { return !m_open && !m_done.empty(); }
    bool CanRedo() const { return !m_open && !m_undone.empty(); }
    // The document as it was before the last step; `selection` is where the editor's
    // selection was then. false when there is nothing to undo.
    bool Undo(UndoSelection& selection);
    // The step undone last again; `selection` as it was after it.
    bool Redo(UndoSelection& selection);
    void Clear();
    size_t UndoSteps() const { return m_done.size(); }

private:
    friend class TreeOps;
    friend class Text;
    friend class Element;
    friend class InlineStyle;
    friend class Document;

    // One change, kept so that applying it swaps the document's state and its own.
    struct Change {
        enum class Kind : uint8_t { Place, Data, Attributes } kind = Kind::Place;
        Ref<Node> node;
        // Place: where the node goes (parent null: out of the tree), in front of `next`.
        Ref<Element> parent;
        Ref<Node> next;
        // Data: `text` takes the place of `length` characters of the node from `offset`.
        size_t offset = 0;
        size_t length = 0;
        std::wstring text;
        // Attributes: the element's attributes, all of them.
        std::vector<Attribute> attributes;
    };
    struct Step {
        std::vector<Change> changes;
        UndoSelection before, after;
        uint64_t id = 0;
    };

    // Called by the model before each change.
    void NotePlace(Node* node, const Element* to);  // to: where it goes, null when it leaves
    void NoteData(Text* node, size_t offset, size_t removed, size_t inserted);
    void NoteAttributes(Element* element);
    void NoteReset();
    // Whether a change of `node` goes into the open step. A change of the document while
    // no step is open means that none of the steps can be undone any more.
    bool Recording(const Node* node, const Node* to = nullptr);
    void Apply(Change& c);
    void Touch();

    DocumentRef m_doc;
    size_t m_mostSteps;
    std::deque<Step> m_done;
    std::vector<Step> m_undone;
    Step m_step;  // the open one
    bool m_open = false;
    bool m_applying = false;
    bool m_continued = false;  // the open step is the last done one, opened again
    uint64_t m_nextId = 1;
};

}  // namespace htmledit
