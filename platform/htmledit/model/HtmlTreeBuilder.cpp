// Tree construction after the way browsers recover from broken markup, kept linear:
// every "is X open in scope" question is answered from per-tag stacks of positions
// on the stack of open elements, so no step walks the stack.
#include "HtmlTokenizer.h"
#include "HtmlTreeOps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace htmledit {

namespace {

constexpr size_t kTagCount = static_cast<size_t>(HtmlTag::Count);
// Upper bound on the formatting elements that one misnested end tag reopens.
constexpr size_t kMaxReopened = 8;
using Positions = std::vector<size_t>;

// A set of attributes by their position in an element's list, hashed by name.
struct NameHash {
    // The set stores indices into an element's attribute list and reads names through this
    // pointer, so indices stay valid while the list grows.
    const std::vector<Attribute>* attrs;
    size_t operator()(uint32_t i) const { return std::hash<std::wstring_view>()((*attrs)[i].name); }
};
struct NameEq {
    const std::vector<Attribute>* attrs;
    bool operator()(uint32_t a, uint32_t b) const { return (*attrs)[a].name == (*attrs)[b].name; }
};
using NameSet = std::unordered_set<uint32_t, NameHash, NameEq>;

// -1 for an empty list, so a test such as `pos > Top(list)` treats an absent category as lying
// below every position; position 0 is the bottom of the stack.
long Top(const Positions& p)
{
    return p.empty() ? -1 : static_cast<long>(p.back());
}
bool IsHeading(HtmlTag t)
{
    return t >= HtmlTag::H1 && t <= HtmlTag::H6;
}
bool IsSection(HtmlTag t)
{
    return t == HtmlTag::Tbody || t == HtmlTag::Thead || t == HtmlTag::Tfoot;
}

}  // namespace

// Keeps the stack of open elements together with lists of stack positions: one per known tag, one
// per Other name, and four per category (scope, scope outside tables, special, non-formatting).
// Each list grows in push order, so its back is the innermost such element, and each lookup takes
// constant time.
class TreeBuilder {
public:
    TreeBuilder(Document& doc, Element* bottom, std::wstring_view input)
        : m_doc(doc), m_tokenizer(input), m_cloneBudget(input.size() + 4096)
    {
        m_stack.push_back(bottom);
        // The bottom element counts as scope, outer scope, special and non-formatting, so every
        // scope question stops at position 0.
        for (Positions* p : {&m_scope, &m_outerScope, &m_special, &m_nonFormatting})
            p->push_back(0);
    }

    void RunDocument(Element* head, Element* body)
    {
        m_head = head;
        m_body = body;
        m_headPhase = true;
        m_prologPhase = true;
        // Head sits at position 1 above the root; EnterBody later replaces it there with the body.
        Push(head);
        Run();
    }

    void RunFragment()
    {
        Element* context = m_stack[0];
        // Under a raw-text context the whole input becomes one text token, with references only
        // for the escapable kind.
        if (HasFlag(context->Tag(), kRawText)) {
            m_tokenizer.ReadAllAsText(HasFlag(context->Tag(), kEscapable));
        }
        // In a table-like context other than a cell or caption, row and section tags find their
        // table level at the bottom of the stack.
        m_tableContext = HasFlag(context->Tag(), kTable) && !context->Is(HtmlTag::Td) &&
                         !context->Is(HtmlTag::Th) && !context->Is(HtmlTag::Caption);
        Run();
    }

private:
    // Tokens pass through the phases in order: the prolog until a token is not taken, then the
    // head until it hands the token on, then the body. Each phase flag only ever goes from true to
    // false.
    void Run()
    {
        Token t;
        for (;;) {
            m_tokenizer.Next(t);
            if (t.kind == Token::Eof)
                return;
            if (m_prologPhase && InProlog(t))
                continue;
            if (m_headPhase && !InHead(t))
                continue;
            InBody(t);
        }
    }

    Element* Current() const { return m_stack.back(); }
    Positions& ListOf(const Element* e)
    {
        // Indexing m_other creates an empty list the first time a name is pushed.
        return e->Tag() == HtmlTag::Other ? m_other[e->LocalName()] : m_tags[static_cast<size_t>(e->Tag())];
    }

    void Push(Element* e)
    {
        // The new element's position goes into its tag's list and into each category list that its
        // flags select.
        const size_t pos = m_stack.size();
        m_stack.push_back(e);
        ListOf(e).push_back(pos);
        const uint16_t f = InfoOf(e->Tag()).flags;
        if (f & kScope)
            m_scope.push_back(pos);
        if ((f & kScope) && !(f & kTable))
            m_outerScope.push_back(pos);
        if (f & kSpecial)
            m_special.push_back(pos);
        if (!(f & kFormatting))
            m_nonFormatting.push_back(pos);
    }

    void Pop()
    {
        const size_t pos = m_stack.size() - 1;
        // The bottom element is never popped.
        if (pos == 0)
            return;
        Element* e = m_stack.back();
        m_stack.pop_back();
        ListOf(e).pop_back();
        // A category list ends in `pos` only when this element was pushed into it, because
        // positions in each list ascend.
        for (Positions* p : {&m_scope, &m_outerScope, &m_special, &m_nonFormatting})
            if (!p->empty() && p->back() == pos)
                p->pop_back();
    }

    void PopTo(long pos)  // pops the element at `pos` and all above it
    {
        // A position of 0 or -1 pops nothing, so a failed lookup is harmless. Example: with 5
        // elements, PopTo(3) pops positions 4 and 3 and leaves 3.
        while (pos > 0 && static_cast<long>(m_stack.size()) > pos)
            Pop();
    }

    long TopOf(HtmlTag t) const { return Top(m_tags[static_cast<size_t>(t)]); }

    Element* Insert(Token& t, HtmlTag tag)
    {
        Element* e =
            TreeOps::NewElement(m_doc, tag, tag == HtmlTag::Other ? std::move(t.name) : std::wstring());
        TreeOps::Attributes(e) = std::move(t.attrs);
        TreeOps::Append(Current(), e);
        // Void elements go into the tree but never onto the stack.
        if (!HasFlag(tag, kVoid))
            Push(e);
        // Set on every insert and cleared by the next token, so only text that directly follows
        // pre, listing or textarea loses its leading LF.
        m_skipNewline = tag == HtmlTag::Pre || tag == HtmlTag::Listing || tag == HtmlTag::Textarea;
        return e;
    }

    void InsertEmpty(HtmlTag tag)
    {
        Element* e = TreeOps::NewElement(m_doc, tag, {});
        TreeOps::Append(Current(), e);
        Push(e);
    }

    // A repeated html, head or body tag adds the attributes its element lacks. The
    // positions of the names each of them holds are kept in a set, so that any number
    // of attributes on any number of such tags merge in linear time.
    void MergeAttributes(Element* e, std::vector<Attribute>& attrs)
    {
        // Nothing is done when there is no element (the body in a fragment) or no attributes.
        if (!e || attrs.empty())
            return;
        std::vector<Attribute>& own = TreeOps::Attributes(e);
        auto it = m_merged.find(e);
        if (it == m_merged.end()) {
            // The name set is built lazily from the element's existing attributes on its first
            // merge.
            it = m_merged.emplace(e, NameSet(16, NameHash{&own}, NameEq{&own})).first;
            for (uint32_t i = 0; i < own.size(); ++i)
                it->second.insert(i);
        }
        // Room made ahead only for a tag that at least doubles the list, so that many
        // tags of a few attributes each do not reallocate every time.
        if (attrs.size() >= own.size()) {
            // Example: 2 own attributes and 3 incoming reserves room for 5.
            own.reserve(own.size() + attrs.size());
            it->second.reserve(own.size() + attrs.size());
        }
        for (Attribute& a : attrs) {
            own.push_back(std::move(a));
            // A name already present is rejected and popped again, so the first occurrence wins,
            // even among duplicates on the same tag. Own {id, class} merged with {class, title}
            // gives {id, class, title}.
            if (!it->second.insert(static_cast<uint32_t>(own.size() - 1)).second)
                own.pop_back();
        }
    }

    void EnterBody()
    {
        // Removes head (position 1) and anything left open inside it, then puts body at position
        // 1.
        PopTo(1);
        Push(m_body);
        m_headPhase = false;
    }

    // Before the html element: the doctype (the first only, before any other) and
    // comments stay there, blanks are dropped. True when the token was taken.
    bool InProlog(Token& t)
    {
        switch (t.kind) {
        case Token::Comment:
            TreeOps::AddToProlog(m_doc, false, t.form, std::move(t.data));
            return true;
        case Token::Doctype:
            if (!m_hasDoctype)
                TreeOps::AddToProlog(m_doc, true, CommentForm::Bang, std::move(t.data));
            m_hasDoctype = true;
            return true;
        case Token::Text: {
            size_t i = 0;
            while (i < t.data.size() &&
                   (t.data[i] == L' ' || t.data[i] == L'\t' || t.data[i] == L'\n' || t.data[i] == L'\f'))
                ++i;
            // Leading blanks are cut; whitespace-only text is taken, and any rest ends the prolog.
            t.data.erase(0, i);
            if (t.data.empty())
                return true;
            break;
        }
        default:
            break;
        }
        // Any other token ends the prolog for good, so a later doctype is dropped by the head
        // phase.
        m_prologPhase = false;
        return false;
    }

    // Head phase; returns true when the token is to be handled in the body.
    bool InHead(Token& t)
    {
        switch (t.kind) {
        case Token::Text: {
            // The current element is not the head, so the text belongs to a head-only element such
            // as title.
            if (Current() != m_head) {
                TreeOps::AppendText(Current(), t.data);
                return false;
            }
            size_t i = 0;
            while (i < t.data.size() &&
                   (t.data[i] == L' ' || t.data[i] == L'\t' || t.data[i] == L'\n' || t.data[i] == L'\f'))
                ++i;
            // Whitespace-only text directly in head is dropped; otherwise its leading blanks go,
            // and the rest opens the body and is handled there.
            if (i == t.data.size())
                return false;
            t.data.erase(0, i);
            EnterBody();
            return true;
        }
        case Token::Comment:
            TreeOps::Append(Current(), TreeOps::NewComment(m_doc, std::move(t.data), t.form));
            return false;
        case Token::StartTag: {
            const HtmlTag tag = LookupTag(t.name);
            if (tag == HtmlTag::Html || tag == HtmlTag::Head) {
                // The html start tag merges into the root at the bottom of the stack.
                MergeAttributes(tag == HtmlTag::Html ? m_stack[0] : m_head, t.attrs);
                return false;
            }
            if (tag == HtmlTag::Body) {
                MergeAttributes(m_body, t.attrs);
                EnterBody();
                return false;
            }
            // Head-only elements are inserted under the current head element.
            if (HasFlag(tag, kHeadOnly)) {
                Insert(t, tag);
                return false;
            }
            EnterBody();
            return true;
        }
        case Token::EndTag:
            // Closes the current element only when the names match; a br end tag opens the body,
            // where it becomes a br element, and any other end tag is dropped.
            if (Current() != m_head && t.name == Current()->LocalName()) {
                Pop();
                return false;
            }
            if (t.name == L"br") {
                EnterBody();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

    void InBody(Token& t)
    {
        // Cleared on every token, so the newline skip holds only for the token straight after the
        // start tag.
        const bool skipNewline = std::exchange(m_skipNewline, false);
        switch (t.kind) {
        case Token::Text:
            if (skipNewline && !t.data.empty() && t.data[0] == L'\n')
                t.data.erase(0, 1);
            TreeOps::AppendText(Current(), t.data);
            break;
        case Token::Comment:
            TreeOps::Append(Current(), TreeOps::NewComment(m_doc, std::move(t.data), t.form));
            break;
        case Token::StartTag:
            StartTag(t);
            break;
        case Token::EndTag:
            EndTag(t);
            break;
        default:
            break;
        }
    }

    void CloseParagraph()
    {
        // A p is closed only when it is above the innermost scope element and button. Example: p
        // at 2, scope at 0, no button (-1): PopTo(2) closes p and anything inside it.
        const long p = TopOf(HtmlTag::P);
        if (p > std::max(Top(m_scope), TopOf(HtmlTag::Button)))
            PopTo(p);
    }

    long TableBase() const
    {
        // Returns the innermost table not shut off by an outer scope, or the bottom in a
        // table-like fragment with no scope above it; -1 means no table level, and callers then
        // drop the token.
        const long table = TopOf(HtmlTag::Table);
        if (table > Top(m_outerScope))
            return table;
        return m_tableContext && Top(m_outerScope) == 0 ? 0 : -1;
    }

    void PopToTableLevel(long base, bool keepRows)
    {
        // Pops toward `base` but stops at a table, a section or, with `keepRows`, a row; `base`
        // itself is never popped.
        while (static_cast<long>(m_stack.size()) - 1 > base) {
            const HtmlTag t = Current()->Tag();
            if (t == HtmlTag::Table || IsSection(t) || (keepRows && t == HtmlTag::Tr))
                break;
            Pop();
        }
    }

    void StartTag(Token& t)
    {
        const HtmlTag tag = LookupTag(t.name);
        switch (tag) {
        case HtmlTag::Html:
            // html and body tags merge attributes only in a document; in a fragment they are
            // dropped, as is any head tag.
            if (m_body)
                MergeAttributes(m_stack[0], t.attrs);
            return;
        case HtmlTag::Body:
            if (m_body)
                MergeAttributes(m_body, t.attrs);
            return;
        case HtmlTag::Head:
            return;
        case HtmlTag::Li:
            // An open li is closed when no scope element, ol or ul stands above it.
            if (const long li = TopOf(HtmlTag::Li);
                li > std::max({Top(m_scope), TopOf(HtmlTag::Ol), TopOf(HtmlTag::Ul)}))
                PopTo(li);
            CloseParagraph();
            break;
        case HtmlTag::Dd:
        case HtmlTag::Dt:
            if (const long d = std::max(TopOf(HtmlTag::Dd), TopOf(HtmlTag::Dt));
                d > std::max(Top(m_scope), TopOf(HtmlTag::Dl)))
                PopTo(d);
            CloseParagraph();
            break;
        case HtmlTag::A:
            // A nested a closes the open a as a misnested formatting element before the new one
            // opens.
            if (TopOf(HtmlTag::A) > Top(m_scope))
                EndFormatting(HtmlTag::A);
            break;
        case HtmlTag::Button:
            if (const long b = TopOf(HtmlTag::Button); b > Top(m_scope))
                PopTo(b);
            break;
        case HtmlTag::Option:
            if (Current()->Is(HtmlTag::Option))
                Pop();
            break;
        case HtmlTag::Td:
        case HtmlTag::Th:
        case HtmlTag::Tr: {
            const long base = TableBase();
            if (base < 0)
                return;
            if (tag != HtmlTag::Tr) {
                // A new cell closes the open cell first. Example: for `<table><td>`, base is the
                // table, tbody is implied under it, then tr, and Insert adds the td inside.
                if (const long cell = std::max(TopOf(HtmlTag::Td), TopOf(HtmlTag::Th)); cell > base)
                    PopTo(cell);
            }
            // For tr, rows are not kept, so an open row is popped and the new tr becomes its
            // sibling.
            PopToTableLevel(base, tag != HtmlTag::Tr);
            if (Current()->Is(HtmlTag::Table))
                InsertEmpty(HtmlTag::Tbody);
            if (tag != HtmlTag::Tr && !Current()->Is(HtmlTag::Tr) &&
                (IsSection(Current()->Tag()) || Current()->Is(HtmlTag::Table)))
                InsertEmpty(HtmlTag::Tr);
            break;
        }
        case HtmlTag::Tbody:
        case HtmlTag::Thead:
        case HtmlTag::Tfoot:
        case HtmlTag::Caption:
        case HtmlTag::Colgroup:
        case HtmlTag::Col: {
            const long base = TableBase();
            if (base < 0)
                return;
            PopToTableLevel(base, false);
            while (IsSection(Current()->Tag()) && static_cast<long>(m_stack.size()) - 1 > base)
                Pop();
            // The token is dropped unless the table is reached; a colgroup can be current here
            // only when it is the bottom of a fragment, since popping removes any other.
            if (!Current()->Is(HtmlTag::Table) && !(tag == HtmlTag::Col && Current()->Is(HtmlTag::Colgroup)))
                return;
            break;
        }
        default:
            if (IsHeading(tag)) {
                CloseParagraph();
                // A heading directly on top is closed, so headings do not nest.
                if (IsHeading(Current()->Tag()))
                    Pop();
            } else if (HasFlag(tag, kClosesP)) {
                CloseParagraph();
            }
            break;
        }
        Insert(t, tag);
    }

    void EndTag(Token& t)
    {
        const HtmlTag tag = LookupTag(t.name);
        const long scope = Top(m_scope);
        switch (tag) {
        case HtmlTag::Html:
        case HtmlTag::Head:
        case HtmlTag::Body:
            return;
        case HtmlTag::Br:
            // A br end tag acts as a br start tag without attributes.
            t.attrs.clear();
            Insert(t, HtmlTag::Br);
            return;
        case HtmlTag::P:
            if (const long p = TopOf(HtmlTag::P); p > std::max(scope, TopOf(HtmlTag::Button)))
                PopTo(p);
            else
                TreeOps::Append(Current(), TreeOps::NewElement(m_doc, HtmlTag::P, {}));
            return;
        case HtmlTag::Li:
            if (const long li = TopOf(HtmlTag::Li);
                li > std::max({scope, TopOf(HtmlTag::Ol), TopOf(HtmlTag::Ul)}))
                PopTo(li);
            return;
        default:
            break;
        }
        if (IsHeading(tag)) {
            long h = -1;
            // Any heading end tag closes the innermost open heading of any level.
            for (HtmlTag x : {HtmlTag::H1, HtmlTag::H2, HtmlTag::H3, HtmlTag::H4, HtmlTag::H5, HtmlTag::H6})
                h = std::max(h, TopOf(x));
            if (h > scope)
                PopTo(h);
        } else if (HasFlag(tag, kFormatting)) {
            EndFormatting(tag);
        } else if (HasFlag(tag, kTable)) {
            const long pos = TopOf(tag);
            // A table end tag is limited by the outer scope; other table-part end tags are also
            // kept from closing past the innermost table.
            const long limit = tag == HtmlTag::Table ? Top(m_outerScope)
                                                     : std::max(Top(m_outerScope), TopOf(HtmlTag::Table));
            if (pos > limit)
                PopTo(pos);
        } else if (HasFlag(tag, kSpecial)) {
            const long pos = TopOf(tag);
            // A scope element may close itself as the innermost scope (its own position is in
            // m_scope); others must lie above it. Position 0 is never a target.
            if (pos > 0 && (HasFlag(tag, kScope) ? pos >= scope : pos > scope))
                PopTo(pos);
        } else {
            // Any other element: closed unless a special element stands in between.
            const Positions* list = nullptr;
            if (tag != HtmlTag::Other) {
                list = &m_tags[static_cast<size_t>(tag)];
            } else if (auto it = m_other.find(t.name); it != m_other.end()) {
                list = &it->second;
            }
            // Closed only when above the innermost special element; an unknown name is ignored.
            if (list && Top(*list) > Top(m_special))
                PopTo(Top(*list));
        }
    }

    // A misnested formatting end tag closes its element and opens again the formatting
    // elements that were inside it (a few, within a budget, so hostile input stays linear).
    // With a block inside, the element is left open.
    void EndFormatting(HtmlTag tag)
    {
        const long pos = TopOf(tag);
        // Ignored when the element is not open, sits at the bottom, is behind a scope element, or
        // has a non-formatting element above it. This last case is the block inside.
        if (pos <= 0 || pos < Top(m_scope) || Top(m_nonFormatting) > pos)
            return;
        std::array<Element*, kMaxReopened> reopen{};
        size_t count = 0;
        // Because no non-formatting element is above `pos`, each element recorded here is a
        // formatting element.
        for (size_t i = static_cast<size_t>(pos) + 1; i < m_stack.size() && count < kMaxReopened; ++i)
            reopen[count++] = m_stack[i];
        // Popped elements stay in the tree, so the recorded pointers still refer to live elements
        // for cloning.
        PopTo(pos);
        for (size_t i = 0; i < count; ++i) {
            const Element* old = reopen[i];
            // Cost is 1 plus the lengths of attribute names and values: `<b class="x">` costs
            // 1+5+1 = 7. Once the budget is short, the rest are not reopened.
            size_t cost = 1;
            for (const Attribute& a : old->Attributes())
                cost += a.name.size() + a.value.size();
            if (cost > m_cloneBudget)
                return;
            m_cloneBudget -= cost;
            Element* e = TreeOps::NewElement(m_doc, old->Tag(), old->LocalName());
            TreeOps::Attributes(e) = old->Attributes();
            // Each clone is appended to the current element and pushed, so the reopened elements
            // nest as before.
            TreeOps::Append(Current(), e);
            Push(e);
        }
    }

    Document& m_doc;
    Tokenizer m_tokenizer;
    std::vector<Element*> m_stack;
    std::array<Positions, kTagCount> m_tags;
    std::unordered_map<std::wstring, Positions> m_other;
    // Name sets of elements that merged attributes, built on first merge.
    std::unordered_map<const Element*, NameSet> m_merged;
    Positions m_scope, m_outerScope, m_special, m_nonFormatting;
    Element* m_head = nullptr;
    Element* m_body = nullptr;
    bool m_headPhase = false;
    bool m_prologPhase = false;
    bool m_hasDoctype = false;
    bool m_skipNewline = false;
    bool m_tableContext = false;
    size_t m_cloneBudget;
};

void ParseDocument(Document& doc, std::wstring_view html)
{
    // The html, head and body skeleton exists before any token, so those tags in the input only
    // merge attributes; the root is the stack's bottom.
    Element* root = TreeOps::NewElement(doc, HtmlTag::Html, {});
    Element* head = TreeOps::NewElement(doc, HtmlTag::Head, {});
    Element* body = TreeOps::NewElement(doc, HtmlTag::Body, {});
    TreeOps::Append(root, head);
    TreeOps::Append(root, body);
    TreeOps::SetRoot(doc, root);
    TreeBuilder(doc, root, html).RunDocument(head, body);
}

void ParseFragment(Element* context, std::wstring_view html)
{
    // The context element is the stack's bottom and is never popped; parsed nodes are appended
    // beneath it.
    TreeBuilder(context->OwnerDocument(), context, html).RunFragment();
}

}  // namespace htmledit
