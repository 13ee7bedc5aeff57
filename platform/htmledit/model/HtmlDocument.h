// Document: an HTML document (html, head, body) with its parser, serializer and file form.
#pragma once
#include "HtmlCollection.h"
#include "HtmlNode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace htmledit {

class UndoHistory;

class Document {
public:
    // A new document holds an empty html, head and body.
    static Ref<Document> Create();

    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Element* Root() const { return m_root; }
    Element* Head() const;
    Element* Body();

    ElementRef CreateElement(std::wstring_view tagName);
    Ref<Text> CreateTextNode(std::wstring_view text);
    ElementCollection All();

    // Replaces the whole tree by the parse of `html`; never fails.
    void LoadHtml(std::wstring_view html);
    // Decodes file bytes (byte-order mark, UTF-16 without one, a meta charset, UTF-8 but
    // for a few bad bytes, then the system code page: DecodeHtmlBytes) and loads them.
    void LoadBytes(std::string_view bytes);
    // The document as UTF-8 with a byte-order mark, so it reads back the same way
    // whatever charset its markup still declares.
    std::string SaveBytes();
    std::wstring Html();  // the doctype and comments before the root, and the root's outer HTML

    // Grows with every change of tree, text, attribute or style; the editing view
    // compares it to know when to render again.
    uint64_t ChangeCount() const { return m_changes; }
    // Grows only when the shape of the tree changes (collections read it).
    uint64_t ShapeVersion() const { return m_shape; }
    // Called once at the start of each entry point (Body, All, CreateElement, Html,
    // SaveBytes) so that an editing surface can write its edits back first; not
    // called again while it runs.
    void SetAccessHook(std::function<void(Document&)> hook) { m_hook = std::move(hook); }

    void AddRefImpl() { ++m_refs; }
    void ReleaseImpl();

private:
    friend class TreeOps;
    friend class Node;
    friend class UndoHistory;
    // What the file holds before its html element: a doctype and comments, in order.
    struct PrologItem {
        bool doctype;
        CommentForm form;
        std::wstring data;
    };

    Document();
    ~Document();
    void Access();
    std::wstring PrologMarkup() const;

    Element* m_root = nullptr;
    std::vector<PrologItem> m_prolog;
    uint32_t m_refs = 0;
    uint64_t m_changes = 0;
    uint64_t m_shape = 0;
    std::function<void(Document&)> m_hook;
    bool m_inHook = false;
    UndoHistory* m_undo = nullptr;  // records the changes, when an editor keeps one
};

using DocumentRef = Ref<Document>;

}  // namespace htmledit
