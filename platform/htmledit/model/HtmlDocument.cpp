// Document: creation, entry points, loading and saving.
#include "HtmlEncoding.h"
#include "HtmlTreeOps.h"
#include "ScopeExit.h"

namespace htmledit {

namespace {

// A letter first, then letters, digits, '-', '_', ':' or '.'; "h1" passes, while "1h" and "" fail.
bool ValidTagName(std::wstring_view name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        const bool other = (c >= L'0' && c <= L'9') || c == L'-' || c == L'_' || c == L':' || c == L'.';
        if (!letter && (i == 0 || !other))
            return false;
    }
    return true;
}

}  // namespace

Document::Document()
{
    // The document starts as html holding head then body, and AppendChild and RemoveChildren later
    // keep that shape.
    m_root = TreeOps::NewElement(*this, HtmlTag::Html, {});
    TreeOps::Append(m_root, TreeOps::NewElement(*this, HtmlTag::Head, {}));
    TreeOps::Append(m_root, TreeOps::NewElement(*this, HtmlTag::Body, {}));
}

Document::~Document()
{
    if (m_root)
        TreeOps::FreeSubtree(m_root);
}

Ref<Document> Document::Create()
{
    return Ref<Document>(new Document());
}

void Document::ReleaseImpl()
{
    // The last release deletes the document, and the destructor frees its whole tree.
    if (--m_refs == 0)
        delete this;
}

void Document::Access()
{
    // m_inHook stops a hook that itself calls Body or Html from running the hook again; ScopeExit
    // clears the flag even when the hook throws.
    if (!m_hook || m_inHook)
        return;
    m_inHook = true;
    const ScopeExit clearFlag([this] { m_inHook = false; });
    m_hook(*this);
}

// Head is const and does not call Access, unlike Body.
Element* Document::Head() const
{
    for (Node* n = m_root->FirstChild(); n; n = n->NextSibling())
        if (n->IsElement() && n->AsElement()->Is(HtmlTag::Head))
            return n->AsElement();
    return nullptr;
}

Element* Document::Body()
{
    Access();
    for (Node* n = m_root->FirstChild(); n; n = n->NextSibling())
        if (n->IsElement() && n->AsElement()->Is(HtmlTag::Body))
            return n->AsElement();
    return nullptr;
}

ElementRef Document::CreateElement(std::wstring_view tagName)
{
    Access();
    if (!ValidTagName(tagName))
        throw HtmlError(kErrorInvalidArg, "invalid tag name");
    // Only ASCII letters are lowered, and the lowered name is both looked up and kept as the local
    // name, so "DIV" and "div" make the same kind of element.
    std::wstring lower(tagName);
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c + 32);
    const HtmlTag tag = LookupTag(lower);
    return ElementRef(TreeOps::NewElement(*this, tag, std::move(lower)));
}

Ref<Text> Document::CreateTextNode(std::wstring_view text)
{
    Access();
    return Ref<Text>(TreeOps::NewText(*this, std::wstring(text), true));
}

ElementCollection Document::All()
{
    Access();
    // The collection holds a reference to the document, so the document lives at least as long as
    // the list.
    return ElementCollection(Ref<Document>(this), ElementRef());
}

void Document::LoadHtml(std::wstring_view html)
{
    // Holds a reference for the whole load, so the document cannot be deleted partway through it.
    Ref<Document> keep(this);
    if (m_undo)
        m_undo->NoteReset();
    // The old tree is detached before parsing and discarded only after it; the final Touch marks a
    // shape change, so collections rebuild.
    Element* old = m_root;
    m_root = nullptr;
    m_prolog.clear();
    ParseDocument(*this, html);
    TreeOps::Discard(old);
    TreeOps::Touch(*this, true);
}

void Document::LoadBytes(std::string_view bytes)
{
    LoadHtml(DecodeHtmlBytes(bytes));
}

std::wstring Document::PrologMarkup() const
{
    std::wstring out;
    for (const PrologItem& item : m_prolog) {
        // A doctype is written back as "<!", its data and ">", other items as comments in their
        // stored form.
        if (item.doctype)
            out.append(L"<!").append(item.data).push_back(L'>');
        else
            SerializeComment(item.form, item.data, out);
    }
    return out;
}

std::wstring Document::Html()
{
    Access();
    std::wstring out = PrologMarkup();
    SerializeNode(m_root, true, out);
    return out;
}

std::string Document::SaveBytes()
{
    Access();
    // The UTF-8 byte-order mark comes first, and DecodeHtmlBytes checks it before any meta
    // charset.
    std::string out("\xEF\xBB\xBF");
    AppendUtf8(PrologMarkup(), out);
    SerializeNodeUtf8(m_root, true, out);
    return out;
}

}  // namespace htmledit
