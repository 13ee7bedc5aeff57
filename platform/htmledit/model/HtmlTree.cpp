// Node lifetime and tree surgery. A node lives while it is in its document's tree or
// something references it; removing an unreferenced subtree frees it at once, and
// referenced nodes inside it are kept as detached roots of their own.
#include "HtmlTreeOps.h"

#include <vector>

namespace htmledit {

// The first reference taken on a node also takes one reference on its document, so a node held
// from outside keeps the document alive; later references only raise the count.
void Node::AddRefImpl()
{
    if (m_refs++ == 0)
        m_doc->AddRefImpl();
}

// Dropping the last reference releases the node's hold on its document. If the node is then
// detached and is not the document's root, its whole subtree is freed first.
void Node::ReleaseImpl()
{
    if (--m_refs != 0)
        return;
    // Kept in a local because FreeSubtree deletes this node, and m_doc must not be read from it
    // afterwards.
    Document* doc = m_doc;
    if (!m_parent && doc->m_root != this)
        TreeOps::FreeSubtree(this);
    doc->ReleaseImpl();
}

// Pre-order successor bounded by `scope`: the first child if there is one, else the next sibling
// of this node or of the nearest ancestor below `scope`. For a last child whose parent P has a
// next sibling Q, the result is Q, unless P is `scope`, in which case it is null.
Node* Node::NextInOrder(const Node* scope) const
{
    if (m_first)
        return m_first;
    for (const Node* n = this; n && n != scope; n = n->m_parent) {
        if (n->m_next)
            return n->m_next;
    }
    return nullptr;
}

Element* TreeOps::NewElement(Document& doc, HtmlTag tag, std::wstring name)
{
    // Only elements of the Other kind carry a local name; for a known tag any name passed in is
    // dropped.
    if (tag != HtmlTag::Other)
        name.clear();
    return new Element(doc, tag, std::move(name));
}

Text* TreeOps::NewText(Document& doc, std::wstring data, bool literal)
{
    return new Text(doc, std::move(data), literal);
}

Comment* TreeOps::NewComment(Document& doc, std::wstring data, CommentForm form)
{
    return new Comment(doc, std::move(data), form);
}

void TreeOps::Append(Element* parent, Node* child)
{
    // The undo note comes before any link changes, because NotePlace reads the child's present
    // parent and next sibling as the position to restore.
    if (UndoHistory* undo = child->m_doc->m_undo)
        undo->NotePlace(child, parent);
    child->m_parent = parent;
    child->m_prev = parent->m_last;
    child->m_next = nullptr;
    if (parent->m_last)
        parent->m_last->m_next = child;
    else
        parent->m_first = child;
    parent->m_last = child;
}

void TreeOps::InsertBefore(Node* before, Node* child)
{
    // `before` has to have a parent: when it is the first child, that parent's m_first is written.
    if (UndoHistory* undo = child->m_doc->m_undo)
        undo->NotePlace(child, before->m_parent);
    Element* parent = before->m_parent;
    child->m_parent = parent;
    child->m_next = before;
    child->m_prev = before->m_prev;
    if (before->m_prev)
        before->m_prev->m_next = child;
    else
        parent->m_first = child;
    before->m_prev = child;
}

// Empty text adds nothing. Text that follows a non-literal text node is appended to it, with the
// appended range recorded (offset = old length, 0 removed, text length inserted) so undo can cut
// it out. After any other node, a new text node is made.
void TreeOps::AppendText(Element* parent, std::wstring_view text)
{
    if (text.empty())
        return;
    Node* last = parent->m_last;
    if (last && last->IsText() && !static_cast<Text*>(last)->m_literal) {
        Text* t = static_cast<Text*>(last);
        if (UndoHistory* undo = t->m_doc->m_undo)
            undo->NoteData(t, t->m_data.size(), 0, text.size());
        t->m_data.append(text);
    } else
        Append(parent, NewText(parent->OwnerDocument(), std::wstring(text), false));
}

void TreeOps::Unlink(Node* node)
{
    Element* parent = node->m_parent;
    // A node without a parent is left as is, and nothing is recorded.
    if (!parent)
        return;
    if (UndoHistory* undo = node->m_doc->m_undo)
        undo->NotePlace(node, nullptr);
    if (node->m_prev)
        node->m_prev->m_next = node->m_next;
    else
        parent->m_first = node->m_next;
    if (node->m_next)
        node->m_next->m_prev = node->m_prev;
    else
        parent->m_last = node->m_prev;
    node->m_parent = nullptr;
    node->m_next = node->m_prev = nullptr;
}

void TreeOps::Discard(Node* node)
{
    // A node that is referenced, attached or the root is left alone; ReleaseImpl frees it once its
    // last reference goes.
    if (node->m_refs == 0 && !node->m_parent && node->m_doc->m_root != node)
        FreeSubtree(node);
}

void TreeOps::RemoveChildren(Element* parent)
{
    // The first child is read again on each pass, because Unlink makes the next child the first.
    while (Node* child = parent->m_first) {
        Unlink(child);
        Discard(child);
    }
}

void TreeOps::MoveChildren(Element* from, Element* to, Node* before)
{
    // Children move one at a time, so each move is noted separately, and taking the first child
    // each time keeps their order.
    while (Node* child = from->m_first) {
        Unlink(child);
        if (before)
            InsertBefore(before, child);
        else
            Append(to, child);
    }
}

void TreeOps::Touch(Document& doc, bool shape)
{
    // m_changes counts every change; m_shape counts only those flagged as shape changes.
    // FreeSubtree bumps it as well.
    ++doc.m_changes;
    if (shape)
        ++doc.m_shape;
}

// Iterative, so any depth is freed without recursion.
void TreeOps::FreeSubtree(Node* root)
{
    // Read before the loop, since `root` is deleted in its first pass.
    Document* doc = root->m_doc;
    std::vector<Node*> pending{root};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        for (Node* c = n->m_first; c;) {
            Node* next = c->m_next;
            // A referenced child is cut loose as a detached root rather than freed; its own last
            // release frees it later.
            if (c->m_refs > 0) {
                c->m_parent = nullptr;
                c->m_next = c->m_prev = nullptr;
            } else {
                pending.push_back(c);
            }
            c = next;
        }
        n->m_first = n->m_last = nullptr;
        delete n;
    }
    ++doc->m_shape;
}

}  // namespace htmledit
