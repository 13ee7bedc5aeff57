// The undo history: each change is kept as the state it replaced, and applying a kept
// change swaps it with the document's, so the same record serves undo and redo.
#include "HtmlUndo.h"

#include "HtmlTreeOps.h"

#include <utility>

namespace htmledit {

// A limit of 0 is treated as 1 step.
UndoHistory::UndoHistory(size_t mostSteps) : m_mostSteps(mostSteps ? mostSteps : 1) {}

UndoHistory::~UndoHistory()
{
    // Detaching clears the history and unhooks it from its document.
    Attach({});
}

void UndoHistory::Attach(DocumentRef doc)
{
    Clear();
    // The old document is unhooked only while it still points to this history.
    if (m_doc && m_doc->m_undo == this)
        m_doc->m_undo = nullptr;
    m_doc = std::move(doc);
    if (!m_doc)
        return;
    // A document holds at most one history, so one already attached is cleared and loses its
    // document.
    if (UndoHistory* other = m_doc->m_undo; other && other != this) {
        other->Clear();
        other->m_doc.reset();
    }
    m_doc->m_undo = this;
}

void UndoHistory::Begin(UndoSelection before)
{
    // An open step is ended first, with the new selection as its after state.
    if (m_open)
        End(before);
    m_step = Step{};
    m_step.before = before;
    m_open = true;
    m_continued = false;
}

void UndoHistory::End(UndoSelection after)
{
    if (!m_open)
        return;
    m_open = false;
    m_step.after = after;
    // A step with no changes is dropped, unless it was continued from a recorded step.
    if (m_step.changes.empty() && !m_continued) {
        m_step = Step{};
        return;
    }
    // A new step takes a fresh id and clears the redo list; a continued step keeps its id.
    if (!m_continued) {
        m_step.id = m_nextId++;
        m_undone.clear();
    }
    m_continued = false;
    m_done.push_back(std::move(m_step));
    m_step = Step{};
    while (m_done.size() > m_mostSteps)
        m_done.pop_front();
}

bool UndoHistory::Continue()
{
    // Only the last done step can reopen, and only with no step open and nothing to redo, so later
    // changes join it under the same id.
    if (m_open || m_done.empty() || !m_undone.empty())
        return false;
    m_step = std::move(m_done.back());
    m_done.pop_back();
    m_open = true;
    m_continued = true;
    return true;
}

uint64_t UndoHistory::LastStep() const
{
    return m_done.empty() ? 0 : m_done.back().id;
}

bool UndoHistory::Undo(UndoSelection& selection)
{
    if (m_open)
        End(m_step.before);
    if (m_done.empty() || !m_doc)
        return false;
    Step step = std::move(m_done.back());
    m_done.pop_back();
    m_applying = true;
    // Changes are applied newest first; each Apply swaps states, leaving the record ready for
    // redo.
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it)
        Apply(*it);
    m_applying = false;
    selection = step.before;
    m_undone.push_back(std::move(step));
    Touch();
    return true;
}

bool UndoHistory::Redo(UndoSelection& selection)
{
    if (m_open)
        End(m_step.before);
    if (m_undone.empty() || !m_doc)
        return false;
    Step step = std::move(m_undone.back());
    m_undone.pop_back();
    m_applying = true;
    for (Change& c : step.changes)
        Apply(c);
    m_applying = false;
    selection = step.after;
    m_done.push_back(std::move(step));
    Touch();
    return true;
}

void UndoHistory::Clear()
{
    // Moved out first: releasing a kept node may free it, and nothing may see the
    // history half emptied meanwhile.
    std::deque<Step> done = std::move(m_done);
    std::vector<Step> undone = std::move(m_undone);
    Step open = std::move(m_step);
    // Moved-from containers are valid but unspecified, so they are emptied explicitly.
    m_done.clear();
    m_undone.clear();
    m_step = Step{};
    m_open = false;
    m_continued = false;
}

bool UndoHistory::Recording(const Node* node, const Node* to)
{
    // Nothing is recorded while a kept change is being applied.
    if (m_applying)
        return false;
    if (m_open)
        return true;
    // A change outside the document (of nodes being built) changes nothing the steps knew.
    if (!m_done.empty() || !m_undone.empty()) {
        // With no step open, a change that reaches the document's tree invalidates all kept steps,
        // since their records would no longer match.
        const auto inDocument = [this](const Node* n) {
            while (n && n->Parent())
                n = n->Parent();
            return n && m_doc && n == m_doc->Root();
        };
        if (inDocument(node) || inDocument(to))
            Clear();
    }
    return false;
}

void UndoHistory::NotePlace(Node* node, const Element* to)
{
    if (!Recording(node, to))
        return;
    Change c;
    c.kind = Change::Kind::Place;
    c.node = node;
    // The node's present parent and next sibling are the position to restore; `to` only serves the
    // recording check.
    c.parent = node->Parent();
    c.next = node->NextSibling();
    m_step.changes.push_back(std::move(c));
}

void UndoHistory::NoteData(Text* node, size_t offset, size_t removed, size_t inserted)
{
    // Keeps the removed text and the inserted length. Example: replacing "bc" in "abcd" with "XYZ"
    // at offset 1 stores "bc" and 3; applying then puts "bc" back and stores "XYZ" and 2.
    if ((removed == 0 && inserted == 0) || !Recording(node))
        return;
    Change c;
    c.kind = Change::Kind::Data;
    c.node = node;
    c.offset = offset;
    c.length = inserted;
    c.text = node->Data().substr(offset, removed);
    m_step.changes.push_back(std::move(c));
}

void UndoHistory::NoteAttributes(Element* element)
{
    if (!Recording(element))
        return;
    element->WriteStyle();
    Change c;
    c.kind = Change::Kind::Attributes;
    c.node = element;
    // The whole list is copied after WriteStyle, as Apply does before it swaps.
    c.attributes = element->m_attrs;
    m_step.changes.push_back(std::move(c));
}

void UndoHistory::NoteReset()
{
    // A new tree: nothing before it can be undone, a step open across it included.
    Clear();
}

void UndoHistory::Apply(Change& c)
{
    Node* n = c.node.get();
    switch (c.kind) {
    case Change::Kind::Place: {
        // The present position is held by reference before unlinking and stored back into the
        // record, so the next Apply returns the node there; with neither next nor parent recorded,
        // the node stays detached.
        Ref<Element> parent(n->Parent());
        Ref<Node> next(n->NextSibling());
        TreeOps::Unlink(n);
        if (c.next)
            TreeOps::InsertBefore(c.next.get(), n);
        else if (c.parent)
            TreeOps::Append(c.parent.get(), n);
        c.parent = std::move(parent);
        c.next = std::move(next);
        break;
    }
    case Change::Kind::Data: {
        Text* t = static_cast<Text*>(n);
        std::wstring piece = t->m_data.substr(c.offset, c.length);
        t->m_data.replace(c.offset, c.length, c.text);
        c.length = c.text.size();
        c.text = std::move(piece);
        break;
    }
    case Change::Kind::Attributes: {
        Element* e = static_cast<Element*>(n);
        e->WriteStyle();
        std::swap(e->m_attrs, c.attributes);
        e->DropParsedStyle();
        break;
    }
    }
}

void UndoHistory::Touch()
{
    // Undo and redo count as shape changes.
    if (m_doc)
        TreeOps::Touch(*m_doc, true);
}

}  // namespace htmledit
