// TreeOps: the model's internal tree surgery, shared by the parser, text and DOM code.
#pragma once
#include "HtmlDocument.h"
#include "HtmlUndo.h"

#include <string>
#include <string_view>

namespace htmledit {

class TreeOps {
public:
    static Element* NewElement(Document& doc, HtmlTag tag, std::wstring name);
    static Text* NewText(Document& doc, std::wstring data, bool literal);
    static Comment* NewComment(Document& doc, std::wstring data, CommentForm form);

    // `child` must be detached.
    static void Append(Element* parent, Node* child);
    static void InsertBefore(Node* before, Node* child);
    // Appends parsed text, merging with a text child at the end.
    static void AppendText(Element* parent, std::wstring_view text);
    static void Unlink(Node* node);
    // Frees a detached node unless something still references it.
    static void Discard(Node* node);
    static void RemoveChildren(Element* parent);
    // Moves all children of `from` in front of `before` (or to the end of `to`).
    static void MoveChildren(Element* from, Element* to, Node* before);
    static void Touch(Document& doc, bool shape);
    static void FreeSubtree(Node* root);

    static std::vector<Attribute>& Attributes(Element* e)
    {
        if (UndoHistory* undo = e->OwnerDocument().m_undo)
            undo->NoteAttributes(e);
        e->WriteStyle();
        e->DropParsedStyle();
        return e->m_attrs;
    }
    static void SetRoot(Document& doc, Element* root) { doc.m_root = root; }
    // The history that records the document's changes, if any.
    static UndoHistory* Undo(Document& doc) { return doc.m_undo; }
    static void AddToProlog(Document& doc, bool doctype, CommentForm form, std::wstring data)
    {
        doc.m_prolog.push_back({doctype, form, std::move(data)});
    }
};

// Parser entry points (HtmlTreeBuilder.cpp).
void ParseDocument(Document& doc, std::wstring_view html);
void ParseFragment(Element* context, std::wstring_view html);

// Serializer (HtmlSerializer.cpp): appends the markup of `node`'s children, and of
// the node itself when `self` is true.
void SerializeNode(const Node* node, bool self, std::wstring& out);
// The same appended as UTF-8, lone surrogates as U+FFFD.
void SerializeNodeUtf8(const Node* node, bool self, std::string& out);
// A comment in the form it came in.
void SerializeComment(CommentForm form, std::wstring_view data, std::wstring& out);

// Text (HtmlText.cpp).
std::wstring ReadText(const Element* element);
// Builds the text and br nodes for `text` in front of `before` (or at the end of `parent`).
void WriteText(Element* parent, Node* before, std::wstring_view text);

}  // namespace htmledit
