// Surface places to model nodes: the text edits and formats of the editing surface.
#include "SurfaceEdit.h"

#include "HtmlTextRules.h"
#include "HtmlTreeOps.h"
#include "ScopeExit.h"
#include "SurfaceFormat.h"

#include <algorithm>
#include <unordered_map>

namespace htmledit {

namespace {

using Kind = TextSpan::Kind;

bool IsBlock(const Node* n)
{
    const Element* e = n->AsElement();
    return e && HasFlag(e->Tag(), kBlock);
}

Element* BlockOf(const Node* n, Element* body)
{
    for (Element* e = n->Parent(); e; e = e->Parent())
        if (e == body || HasFlag(e->Tag(), kBlock))
            return e;
    return body;
}

bool Contains(const Node* outer, const Node* inner)
{
    for (const Node* n = inner; n; n = n->Parent())
        if (n == outer)
            return true;
    return false;
}

// The child of `ancestor` on the way down to `n`.
Node* ChildToward(Element* ancestor, Node* n)
{
    while (n && n->Parent() != ancestor)
        n = n->Parent();
    return n;
}

bool InPreformatted(const Node* n)
{
    for (const Element* e = n->Parent(); e; e = e->Parent())
        if (textrules::KeepsBlanks(e->Tag()))
            return true;
    return false;
}

bool KeepsBlanks(const Text* t)
{
    if (t->Literal())
        return true;
    for (const Element* e = t->Parent(); e; e = e->Parent())
        if (textrules::KeepsBlanks(e))
            return true;
    return false;
}

void InsertAfter(Node* ref, Node* n)
{
    if (Node* next = ref->NextSibling())
        TreeOps::InsertBefore(next, n);
    else
        TreeOps::Append(ref->Parent(), n);
}

void Remove(Node* n)
{
    TreeOps::Unlink(n);
    TreeOps::Discard(n);
}

// Cuts `t` at `at`; the part after it becomes a new node right after `t`, returned.
Text* SplitText(Text* t, size_t at)
{
    const std::wstring& data = t->Data();
    Text* right = TreeOps::NewText(t->OwnerDocument(), data.substr(at), t->Literal());
    InsertAfter(t, right);
    t->SetData(data.substr(0, at));
    return right;
}

// The characters [lo, hi) of `t` as a node of their own.
Text* IsolateText(Text* t, size_t lo, size_t hi)
{
    if (hi < t->Data().size())
        SplitText(t, hi);
    return lo > 0 ? SplitText(t, lo) : t;
}

Element* ShallowCopy(const Element* e)
{
    Element* copy = TreeOps::NewElement(e->OwnerDocument(), e->Tag(), e->LocalName());
    TreeOps::Attributes(copy) = e->Attributes();
    return copy;
}

// Replaces `e` by its children.
void Unwrap(Element* e)
{
    TreeOps::MoveChildren(e, nullptr, e);
    Remove(e);
}

// Where text typed at a surface position goes: into a text node at an offset, or as
// new nodes in front of `before` in `parent` (at its end when `before` is null).
struct Place {
    Text* text = nullptr;
    size_t offset = 0;
    Element* parent = nullptr;
    Node* before = nullptr;
    bool fromNext = false;  // found from the character after the edit
};

Place PlaceOf(const TextSpan& s, CharPos cp, bool after)
{
    Place p;
    if (s.kind == Kind::Text) {
        p.text = static_cast<Text*>(s.node);
        if (s.OneForOne())
            p.offset = s.offset + static_cast<size_t>(cp - s.cp);
        else
            p.offset = after ? s.offset + s.dataLength : s.offset;
    } else {
        p.parent = s.node->Parent();
        p.before = after ? s.node->NextSibling() : s.node;
    }
    return p;
}

// Text typed at `a` takes the place (and format) of the character before it on its
// line, else of the first character it replaces, else of the character after it.
Place PlaceFor(const SurfaceMap& map, Element& body, CharPos a, CharPos b)
{
    const auto& spans = map.spans;
    const size_t j = map.SpanAt(a < b ? a : b);
    const bool textAfter = j < spans.size() && spans[j].kind == Kind::Text;
    if (a > 0) {
        const size_t i = map.SpanAt(a - 1);
        // After a blank, what is typed belongs to the word that follows, if any.
        const bool blankBefore = map.text[static_cast<size_t>(a) - 1] == L' ';
        if (i < spans.size() && spans[i].kind != Kind::Made &&
            !(blankBefore && textAfter && spans[j].node != spans[i].node))
            return PlaceOf(spans[i], a, true);
    }
    if (j < spans.size() && spans[j].kind != Kind::Made) {
        Place p = PlaceOf(spans[j], a < b ? a : b, false);
        p.fromNext = a == b;
        return p;
    }
    // On an empty line the layout draws between two blocks: text of its own between
    // them, not onto the end of the block above (it would jump up a line).
    if (a == b && a > 0 && map.text[static_cast<size_t>(a) - 1] == L'\r' &&
        (static_cast<size_t>(a) == map.text.size() || map.text[static_cast<size_t>(a)] == L'\r')) {
        const Node* above = nullptr;
        for (size_t i = map.SpanAt(a - 1); i < spans.size() && !above; --i)
            if (spans[i].kind != Kind::Made)
                above = spans[i].node;
        for (size_t k = j; k < spans.size() && above; ++k) {
            if (spans[k].kind == Kind::Made)
                continue;
            for (Node* n = spans[k].node; n && n != &body; n = n->Parent()) {
                Element* parent = n->Parent();
                const Node* up = above;
                while (up && up != parent)
                    up = up->Parent();
                if (parent && up) {
                    Place p;
                    p.parent = parent;
                    p.before = n;
                    return p;
                }
            }
            break;
        }
    }
    // Between blocks: after the content before, else in front of the content after.
    for (size_t i = a > 0 ? map.SpanAt(a - 1) : spans.size(); i < spans.size(); --i)
        if (spans[i].kind != Kind::Made)
            return PlaceOf(spans[i], spans[i].cp + spans[i].length, true);
    for (size_t k = map.SpanAt(b); k < spans.size(); ++k)
        if (spans[k].kind != Kind::Made) {
            Place p = PlaceOf(spans[k], spans[k].cp, false);
            p.fromNext = true;
            return p;
        }
    Place p;
    p.parent = &body;
    return p;
}

// A blank at `i` of the surface's text that the model's rules would fold away.
bool Folds(std::wstring_view now, size_t i)
{
    auto blankOrEdge = [&](size_t k) {
        return k >= now.size() || now[k] == L' ' || now[k] == L'\t' || now[k] == L'\r';
    };
    return now[i] == L'\t' || (now[i] == L' ' && (i == 0 || blankOrEdge(i - 1) || blankOrEdge(i + 1)));
}

// `at` is the edit's place in `now`: a blank of `inserted` that the markup would fold there.
bool BlanksFold(std::wstring_view inserted, std::wstring_view now, size_t at)
{
    for (size_t k = 0; k < inserted.size(); ++k)
        if (at + k < now.size() && Folds(now, at + k))
            return true;
    return false;
}

// Blanks and tabs the user typed where the markup would fold them go in a span that
// keeps them, as editors write them, so that the saved file shows them as typed.
constexpr wchar_t kKeptBlanksStyle[] = L"white-space: pre-wrap";

bool IsKeepSpan(const Element* e)
{
    if (!e || !e->Is(HtmlTag::Span))
        return false;
    const auto& attributes = e->Attributes();
    return attributes.size() == 1 && attributes[0].name == L"style" &&
           attributes[0].value == kKeptBlanksStyle;
}

Element* NewKeepSpan(Document& doc)
{
    Element* span = TreeOps::NewElement(doc, HtmlTag::Span, {});
    TreeOps::Attributes(span).push_back({L"style", kKeptBlanksStyle});
    return span;
}

// Typed text as nodes in front of `before` (at the end of `parent`): its lines as text,
// in a span that keeps them when their blanks would fold, and a br for each line end.
void WriteTyped(Element* parent, Node* before, std::wstring_view text, std::wstring_view now, size_t at,
                bool kept)
{
    Document& doc = parent->OwnerDocument();
    auto put = [&](Node* n) {
        if (before)
            TreeOps::InsertBefore(before, n);
        else
            TreeOps::Append(parent, n);
    };
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != L'\r' && text[i] != L'\n')
            continue;
        if (i > start) {
            const std::wstring_view line = text.substr(start, i - start);
            Text* t = TreeOps::NewText(doc, std::wstring(line), false);
            if (!kept && BlanksFold(line, now, at + start)) {
                Element* span = NewKeepSpan(doc);
                TreeOps::Append(span, t);
                put(span);
            } else {
                put(t);
            }
        }
        if (i == text.size())
            break;
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        put(TreeOps::NewElement(doc, HtmlTag::Br, {}));
        start = i + 1;
    }
}

bool EndsLine(const Element* e)
{
    return HasFlag(e->Tag(), kBlock) || e->Is(HtmlTag::Br);
}

// The character of the markup next to `n` on its line, after it or before it; "\r" where
// the line ends (a block's edge, a br), "x" for an image.
wchar_t ShownBeside(const Node* n, const Element& body, bool after)
{
    const Node* cur = n;
    for (;;) {
        // Out of `cur` to the side, leaving the elements it ends.
        const Node* next = after ? cur->NextSibling() : cur->PrevSibling();
        while (!next) {
            const Element* up = cur->Parent();
            if (!up || up == &body || EndsLine(up))
                return L'\r';
            cur = up;
            next = after ? cur->NextSibling() : cur->PrevSibling();
        }
        // Into it from that side, down to the first (or last) node that shows anything.
        for (;;) {
            if (const Element* e = next->AsElement()) {
                if (EndsLine(e))
                    return L'\r';
                if (e->Is(HtmlTag::Img))
                    return L'x';
                Node* inner = e->FirstChild();
                if (!after)
                    for (Node* c = inner; c; c = c->NextSibling())
                        inner = c;
                if (!inner)
                    break;  // an empty element: past it
                next = inner;
                continue;
            }
            if (next->IsText() && !static_cast<const Text*>(next)->Data().empty()) {
                const std::wstring& d = static_cast<const Text*>(next)->Data();
                return after ? d.front() : d.back();
            }
            break;
        }
        cur = next;
    }
}

// A span of kept blanks whose text no longer needs keeping (a letter typed after its
// blank) gives its text back to the line; true when it did.
bool UnwrapIfPlain(Element& body, Element* span)
{
    if (!IsKeepSpan(span) || span->FirstChild() == nullptr || span->FirstChild()->NextSibling() ||
        !span->FirstChild()->IsText())
        return false;
    const std::wstring& data = static_cast<const Text*>(span->FirstChild())->Data();
    const auto isBlank = [](wchar_t c) {
        return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f';
    };
    const wchar_t before = ShownBeside(span, body, false);
    const wchar_t after = ShownBeside(span, body, true);
    for (size_t i = 0; i < data.size(); ++i) {
        const wchar_t c = data[i];
        if (c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f')
            return false;
        if (c == L' ' && ((i == 0 ? isBlank(before) : isBlank(data[i - 1])) ||
                          (i + 1 == data.size() ? isBlank(after) : isBlank(data[i + 1]))))
            return false;
    }
    Unwrap(span);
    return true;
}

// The text after `t` on its line starts with a blank of the markup.
bool BlankFollows(Element& body, const Text* t)
{
    for (const Node* n = t->NextInOrder(&body); n; n = n->NextInOrder(&body)) {
        if (const Element* e = n->AsElement()) {
            if (IsBlock(e) || e->Is(HtmlTag::Br))
                return false;
            continue;
        }
        if (!n->IsText())
            continue;
        const Text* next = static_cast<const Text*>(n);
        // Control characters show nothing and leave the blanks as they are.
        for (const wchar_t c : next->Data())
            if (textrules::IsBlank(c) || c >= 0x20)
                return !KeepsBlanks(next) && textrules::IsBlank(c);
    }
    return false;
}

bool Attached(const Node* n, const Element& body)
{
    while (n && n != &body)
        n = n->Parent();
    return n == &body;
}

bool InBody(const Element& body, const Place& place)
{
    if (place.text)
        return Attached(place.text, body);
    if (place.parent && !Attached(place.parent, body))
        return false;
    return !place.before || place.before->Parent() == (place.parent ? place.parent : &body);
}

// After the content shown before `from` that is still there, else in front of the content
// from `to` on, else at the end of the body.
Place PlaceNear(Element& body, const SurfaceMap& map, CharPos from, CharPos to)
{
    const auto& spans = map.spans;
    for (size_t i = from > 0 ? map.SpanAt(from - 1) : spans.size(); i < spans.size(); --i)
        if (spans[i].kind != Kind::Made && Attached(spans[i].node, body)) {
            Place p;
            if (spans[i].node->IsText()) {
                p.text = static_cast<Text*>(spans[i].node);
                p.offset = p.text->Data().size();
            } else {
                p.parent = spans[i].node->Parent();
                p.before = spans[i].node->NextSibling();
            }
            return p;
        }
    for (size_t i = map.SpanAt(to); i < spans.size(); ++i)
        if (spans[i].kind != Kind::Made && Attached(spans[i].node, body)) {
            Place p;
            if (spans[i].node->IsText()) {
                p.text = static_cast<Text*>(spans[i].node);
            } else {
                p.parent = spans[i].node->Parent();
                p.before = spans[i].node;
            }
            return p;
        }
    Place p;
    p.parent = &body;
    return p;
}

// True when the text went into the place's text node as it is, one for one.
bool InsertText(Element& body, const Place& place, std::wstring_view inserted, std::wstring_view now,
                size_t at)
{
    const bool lineEnds = inserted.find_first_of(L"\r\n") != std::wstring_view::npos;
    if (Text* t = place.text) {
        std::wstring data = t->Data();
        const size_t offset = std::min(place.offset, data.size());
        if (InPreformatted(t)) {
            const std::wstring_view lineEnd = data.find(L"\r\n") != std::wstring::npos ? L"\r\n" : L"\n";
            std::wstring text;
            for (wchar_t c : inserted) {
                if (c == L'\r')
                    text += lineEnd;
                else
                    text.push_back(c);
            }
            const bool plain = text.size() == inserted.size();
            data.insert(offset, text);
            t->SetData(std::move(data));
            return plain;
        }
        // Set text keeps its blanks only while the file is open: typed ones are kept as
        // in any other markup text.
        const bool kept = !t->Literal() && KeepsBlanks(t);
        if (!lineEnds && (kept || !BlanksFold(inserted, now, at))) {
            data.insert(offset, inserted);
            t->SetData(std::move(data));
            return true;
        }
        Node* right = offset < data.size() ? SplitText(t, offset) : t->NextSibling();
        WriteTyped(t->Parent(), right, inserted, now, at, kept);
        return false;
    }
    Element* parent = place.parent ? place.parent : &body;
    bool kept = false;
    for (const Element* e = parent; e && !kept; e = e->Parent())
        kept = textrules::KeepsBlanks(e);
    WriteTyped(parent, place.before, inserted, now, at, kept);
    return false;
}

// Blocks joined: the line of `next` moves up behind `prev`.
void Join(Element& body, Node* prev, Node* next)
{
    Element* prevBlock = BlockOf(prev, &body);
    Element* nextBlock = BlockOf(next, &body);
    if (prevBlock == nextBlock)
        return;
    Node* prevTop = ChildToward(prevBlock, prev);
    Node* nextTop = ChildToward(nextBlock, next);
    if (!prevTop || !nextTop || Contains(prevTop, next) || Contains(nextTop, prev))
        return;
    Node* ref = prevTop;
    for (Node* n = nextTop; n && !IsBlock(n);) {
        Node* following = n->NextSibling();
        TreeOps::Unlink(n);
        InsertAfter(ref, n);
        ref = n;
        n = following;
    }
    for (Element* e = nextBlock; e && e != &body && !e->FirstChild();) {
        Element* parent = e->Parent();
        Remove(e);
        e = parent;
    }
}

// Text nodes emptied by an edit go, and the inline elements they leave empty.
void DropEmpty(Element& body, Node* n)
{
    if (!n || !n->Parent() || (n->IsText() && !static_cast<Text*>(n)->Data().empty()))
        return;
    Element* parent = n->Parent();
    Remove(n);
    while (parent && parent != &body && !parent->FirstChild() && !HasFlag(parent->Tag(), kBlock) &&
           !HasFlag(parent->Tag(), kVoid) && parent->Parent()) {
        Element* up = parent->Parent();
        Remove(parent);
        parent = up;
    }
}

struct Piece {
    Text* text;
    size_t lo;
    size_t hi;
};

// The text nodes' stretches under [from, to), in order; one piece per node stretch.
std::vector<Piece> PiecesOf(const SurfaceMap& map, CharPos from, CharPos to)
{
    std::vector<Piece> pieces;
    for (size_t i = from < to ? map.SpanAt(from) : map.spans.size();
         i < map.spans.size() && map.spans[i].cp < to; ++i) {
        const TextSpan& s = map.spans[i];
        if (s.kind != Kind::Text)
            continue;
        const CharPos lo = std::max(from, s.cp);
        const CharPos hi = std::min(to, s.cp + s.length);
        Piece p{static_cast<Text*>(s.node), s.offset, s.offset + s.dataLength};
        if (s.OneForOne()) {
            p.lo = s.offset + static_cast<size_t>(lo - s.cp);
            p.hi = s.offset + static_cast<size_t>(hi - s.cp);
        }
        if (!pieces.empty() && pieces.back().text == p.text && pieces.back().hi == p.lo)
            pieces.back().hi = p.hi;
        else
            pieces.push_back(p);
    }
    return pieces;
}

const wchar_t* TagOf(InlineFormat f)
{
    return f == InlineFormat::Bold ? L"b" : f == InlineFormat::Italic ? L"i" : L"u";
}

bool GivesFormat(const Element* e, InlineFormat f)
{
    switch (f) {
    case InlineFormat::Bold:
        return e->Is(HtmlTag::B) || e->Is(HtmlTag::Strong);
    case InlineFormat::Italic:
        return e->Is(HtmlTag::I) || e->Is(HtmlTag::Em);
    case InlineFormat::Underline:
        return e->Is(HtmlTag::U);
    }
    return false;
}

bool SameAttributes(const Element* a, const Element* b)
{
    const auto& x = a->Attributes();
    const auto& y = b->Attributes();
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i].name != y[i].name || x[i].value != y[i].value)
            return false;
    return true;
}

// Wraps `n` in `wrapper` (detached, empty), or joins the same kind of element right
// after it.
void WrapNode(Node* n, Element* wrapper)
{
    Node* next = n->NextSibling();
    Element* e = next ? next->AsElement() : nullptr;
    if (e && e->LocalName() == wrapper->LocalName() && SameAttributes(e, wrapper)) {
        TreeOps::Discard(wrapper);
        TreeOps::Unlink(n);
        if (e->FirstChild())
            TreeOps::InsertBefore(e->FirstChild(), n);
        else
            TreeOps::Append(e, n);
        return;
    }
    TreeOps::InsertBefore(n, wrapper);
    TreeOps::Unlink(n);
    TreeOps::Append(wrapper, n);
}

// Takes `n` out of `ancestor`: the ancestor and the elements between are split around
// it, and the copy that holds only `n` is replaced by its children.
void LiftOut(Element* ancestor, Node* n)
{
    Node* cur = n;
    for (;;) {
        Element* p = cur->Parent();
        const bool top = p == ancestor;
        if (cur->NextSibling()) {
            Element* after = ShallowCopy(p);
            InsertAfter(p, after);
            while (Node* s = cur->NextSibling()) {
                TreeOps::Unlink(s);
                TreeOps::Append(after, s);
            }
        }
        if (cur->PrevSibling()) {
            Element* holder = ShallowCopy(p);
            InsertAfter(p, holder);
            TreeOps::Unlink(cur);
            TreeOps::Append(holder, cur);
            p = holder;
        }
        if (top) {
            Unwrap(p);
            return;
        }
        cur = p;
    }
}

Element* NewElement(Document& doc, HtmlTag tag)
{
    return TreeOps::NewElement(doc, tag, {});
}

// The content of one line of the surface: its first and last nodes.
struct Line {
    Node* first = nullptr;
    Node* last = nullptr;    // a br that ends the line counts
    Node* before = nullptr;  // the last node of the line above, if any
    Node* after = nullptr;   // the first node of the line below
};

std::vector<Line> LinesOf(const SurfaceMap& map, CharPos from, CharPos to)
{
    const std::wstring& text = map.text;
    const auto& spans = map.spans;
    const CharPos size = static_cast<CharPos>(text.size());
    CharPos start = std::clamp<CharPos>(from, 0, size);
    while (start > 0 && text[static_cast<size_t>(start) - 1] != L'\r')
        --start;
    CharPos end = std::clamp<CharPos>(std::max(from, to), 0, size);
    while (end < size && text[static_cast<size_t>(end)] != L'\r')
        ++end;
    std::vector<Line> lines;
    Line line;
    for (size_t i = map.SpanAt(start); i < spans.size() && spans[i].cp <= end; ++i) {
        const TextSpan& s = spans[i];
        if (s.kind != Kind::Made) {
            if (!line.first)
                line.first = s.node;
            line.last = s.node;
        }
        if (text[static_cast<size_t>(s.cp + s.length) - 1] == L'\r') {
            if (line.first)
                lines.push_back(line);
            line = Line{};
        }
    }
    if (line.first)
        lines.push_back(line);
    Node* above = nullptr;
    for (size_t i = start > 0 ? map.SpanAt(start - 1) : spans.size(); i < spans.size(); --i)
        if (spans[i].kind != Kind::Made) {
            above = spans[i].node;
            break;
        }
    Node* below = nullptr;
    for (size_t i = end + 1 < size ? map.SpanAt(end + 1) : spans.size(); i < spans.size(); ++i)
        if (spans[i].kind != Kind::Made) {
            below = spans[i].node;
            break;
        }
    for (size_t k = 0; k < lines.size(); ++k) {
        lines[k].before = k ? lines[k - 1].last : above;
        lines[k].after = k + 1 < lines.size() ? lines[k + 1].first : below;
    }
    return lines;
}

// A block that holds exactly the line, made when there is none.
Element* BlockForLine(Element& body, const Line& line)
{
    Element* block = BlockOf(line.first, &body);
    if (block != &body && BlockOf(line.last, &body) == block &&
        !(line.before && Contains(block, line.before)) && !(line.after && Contains(block, line.after)))
        return block;
    Node* first = ChildToward(block, line.first);
    Node* last = ChildToward(block, line.last);
    if (!first || !last || (line.before && Contains(first, line.before)) ||
        (line.after && Contains(last, line.after)))
        return nullptr;
    Element* div = NewElement(body.OwnerDocument(), HtmlTag::Div);
    TreeOps::InsertBefore(first, div);
    for (Node* n = first; n;) {
        Node* following = n->NextSibling();
        TreeOps::Unlink(n);
        TreeOps::Append(div, n);
        if (n == last)
            break;
        n = following;
    }
    return div;
}

int MarginTwips(Element* e)
{
    int twips = 0;
    const std::wstring value = InlineStyle(ElementRef(e)).Get(L"margin-left");
    if (!value.empty() && !ParseCssLength(value, 24, twips))
        twips = 0;
    return twips;
}

Element* ListItemOf(Element& body, const Line& line)
{
    for (Element* e = line.first->Parent(); e && e != &body; e = e->Parent())
        if (e->Is(HtmlTag::Li))
            return Contains(e, line.last) ? e : nullptr;
    return nullptr;
}

// The item leaves its list as a block of `tag`, the list split around it; the new block.
Element* EndListItem(Element* li, HtmlTag tag = HtmlTag::Div)
{
    Element* list = li->Parent();
    Element* div = NewElement(li->OwnerDocument(), tag);
    TreeOps::MoveChildren(li, div, nullptr);
    if (!list || list->Is(HtmlTag::Body)) {
        TreeOps::InsertBefore(li, div);
        Remove(li);
        return div;
    }
    if (li->NextSibling()) {
        Element* rest = ShallowCopy(list);
        InsertAfter(list, rest);
        while (Node* s = li->NextSibling()) {
            TreeOps::Unlink(s);
            TreeOps::Append(rest, s);
        }
    }
    InsertAfter(list, div);
    Remove(li);
    if (!list->FirstChild())
        Remove(list);
    return div;
}

void MakeListItem(Element& body, const Line& line, HtmlTag listTag)
{
    Document& doc = body.OwnerDocument();
    if (Element* li = ListItemOf(body, line)) {
        Element* list = li->Parent();
        if (list && list->Is(listTag))
            return;
        EndListItem(li);
        // the div it left behind becomes the item
    }
    Element* block = BlockForLine(body, line);
    if (!block)
        return;
    Element* li = NewElement(doc, HtmlTag::Li);
    TreeOps::MoveChildren(block, li, nullptr);
    Node* prev = block->PrevSibling();
    Element* list = prev && prev->AsElement() && prev->AsElement()->Is(listTag) ? prev->AsElement() : nullptr;
    if (block->Is(HtmlTag::Div) && block->Attributes().empty()) {
        if (!list) {
            list = NewElement(doc, listTag);
            TreeOps::InsertBefore(block, list);
        }
        Remove(block);
    } else {
        list = NewElement(doc, listTag);
        TreeOps::Append(block, list);
    }
    TreeOps::Append(list, li);
}

// Blocks that Enter splits in two; in any other (the body, a cell) it begins a new line.
bool SplitsInTwo(const Element* e)
{
    switch (e->Tag()) {
    case HtmlTag::P:
    case HtmlTag::Div:
    case HtmlTag::Li:
    case HtmlTag::Dd:
    case HtmlTag::Dt:
    case HtmlTag::Address:
    case HtmlTag::Center:
    case HtmlTag::H1:
    case HtmlTag::H2:
    case HtmlTag::H3:
    case HtmlTag::H4:
    case HtmlTag::H5:
    case HtmlTag::H6:
        return true;
    default:
        return false;
    }
}

bool IsHeading(const Element* e)
{
    return e->Tag() >= HtmlTag::H1 && e->Tag() <= HtmlTag::H6;
}

// Something the surface shows a line for: text other than folded blanks, a line break, an
// image or a rule.
bool ShowsSomething(const Node* root)
{
    for (const Node* n = root; n; n = n->NextInOrder(root)) {
        if (const Element* e = n->AsElement()) {
            if (e->Is(HtmlTag::Br) || e->Is(HtmlTag::Img) || e->Is(HtmlTag::Hr))
                return true;
            continue;
        }
        if (!n->IsText())
            continue;
        const Text* t = static_cast<const Text*>(n);
        if (KeepsBlanks(t) ? !t->Data().empty()
                           : std::any_of(t->Data().begin(), t->Data().end(),
                                         [](wchar_t c) { return !textrules::IsBlank(c); }))
            return true;
    }
    return false;
}

// Nothing shown but the line break that keeps the block's line.
bool OnlyKeepsLine(const Element* block)
{
    for (const Node* n = block->FirstChild(); n; n = n->NextSibling()) {
        const Element* e = n->AsElement();
        if (e && e->Is(HtmlTag::Br) && !n->NextSibling())
            continue;
        if (ShowsSomething(n))
            return false;
    }
    return true;
}

// An empty block keeps a line of its own through a line break, as editors write it.
void KeepLine(Element* block)
{
    if (!ShowsSomething(block))
        TreeOps::Append(block, NewElement(block->OwnerDocument(), HtmlTag::Br));
}

// Inline elements left without content by a split go.
void DropEmptyInlines(Element* block)
{
    for (Node* n = block->FirstChild(); n;) {
        Element* e = n->AsElement();
        if (e && !HasFlag(e->Tag(), kBlock) && !HasFlag(e->Tag(), kVoid) && !e->FirstChild()) {
            Node* next = n->NextInOrder(block);
            while (next && Contains(n, next))
                next = next->NextInOrder(block);
            Element* parent = e->Parent();
            Remove(e);
            // Its parent may be empty now: look at it again.
            n = parent != block && parent && !parent->FirstChild() ? parent : next;
            continue;
        }
        n = n->NextInOrder(block);
    }
}

Element* CopyForSplit(const Element* e)
{
    Element* copy = ShallowCopy(e);
    auto& attributes = TreeOps::Attributes(copy);
    attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                    [](const Attribute& a) { return a.name == L"id"; }),
                     attributes.end());
    return copy;
}

// The first node of `root` that shows something, or `root`.
Node* FirstShown(Node* root)
{
    for (Node* n = root; n; n = n->NextInOrder(root))
        if (n->IsText() || (n->AsElement() && HasFlag(n->AsElement()->Tag(), kVoid)))
            return n;
    return root;
}
// The line break an empty block holds to keep its line, when text goes in front of it.
Element* LineKeeperAt(const Place& place)
{
    Element* br = place.before && !place.text ? place.before->AsElement() : nullptr;
    if (!br || !br->Is(HtmlTag::Br) || br->NextSibling() || !place.parent)
        return nullptr;
    for (Node* n = place.parent->FirstChild(); n != br; n = n->NextSibling())
        if (ShowsSomething(n))
            return nullptr;
    return br;
}

}  // namespace

TextEdit EditModelText(Element& body, const SurfaceMap& map, CharPos from, CharPos to,
                       std::wstring_view inserted, std::wstring_view now, CharPos nowAt)
{
    const auto& spans = map.spans;
    Place place = PlaceFor(map, body, from, to);
    std::vector<Piece> cuts = PiecesOf(map, from, to);
    std::vector<Node*> dropped;
    bool lineJoined = false;
    for (size_t i = from < to ? map.SpanAt(from) : spans.size(); i < spans.size() && spans[i].cp < to; ++i) {
        const TextSpan& s = spans[i];
        if (s.kind == Kind::Break || s.kind == Kind::Object)
            dropped.push_back(s.node);
        else if (s.kind == Kind::Made && map.text[static_cast<size_t>(s.cp)] == L'\r')
            lineJoined = true;
    }
    Node* prev = nullptr;
    Node* next = nullptr;
    if (lineJoined) {
        for (size_t i = from > 0 ? map.SpanAt(from - 1) : spans.size(); i < spans.size(); --i)
            if (spans[i].kind != Kind::Made) {
                prev = spans[i].node;
                break;
            }
        for (size_t i = map.SpanAt(to); i < spans.size(); ++i)
            if (spans[i].kind != Kind::Made) {
                next = spans[i].node;
                break;
            }
    }
    if (place.fromNext && place.text)
        for (const Piece& c : cuts)
            if (c.text == place.text)
                place.offset -= c.hi - c.lo;

    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        std::wstring data = it->text->Data();
        data.erase(it->lo, it->hi - it->lo);
        it->text->SetData(std::move(data));
    }
    for (Node* n : dropped) {
        if (place.before == n)
            place.before = n->NextSibling();
        Remove(n);
    }
    // The plain case: one text node changed in one place, and nothing that the walk
    // would show otherwise (control characters, blanks it would fold).
    TextEdit edit;
    const size_t at = static_cast<size_t>(std::max<CharPos>(0, from - nowAt));
    bool plain = dropped.empty() && !lineJoined && cuts.size() <= 1 && at <= now.size() &&
                 std::none_of(inserted.begin(), inserted.end(), [](wchar_t c) { return c < 0x20; });
    if (plain && !cuts.empty()) {
        edit = {cuts[0].text, cuts[0].lo, cuts[0].hi - cuts[0].lo, 0};
        plain = inserted.empty() || (place.text == cuts[0].text && place.offset == cuts[0].lo);
    } else if (plain) {
        edit = {place.text, place.offset, 0, 0};
        plain = place.text && !inserted.empty();
    }
    if (plain && !KeepsBlanks(edit.node))
        for (size_t i = at ? at - 1 : 0; i <= at + inserted.size() && i < now.size(); ++i)
            if (Folds(now, i))
                plain = false;
    // At the end of a text that ends in a blank, or ends in one now, what is typed or taken
    // out shows or hides the blank of the text that follows, or shows that one instead.
    if (plain && edit.offset >= edit.node->Data().size() && BlankFollows(body, edit.node)) {
        const std::wstring& data = edit.node->Data();
        if ((from < to && textrules::IsBlank(map.text[static_cast<size_t>(to) - 1])) ||
            (!data.empty() && textrules::IsBlank(data.back())) ||
            (!inserted.empty() && textrules::IsBlank(inserted.back())))
            plain = false;
    }
    // A line end of kept text, taken out or split from the next, changes the breaks the
    // blocks around it add.
    if (plain) {
        const std::wstring& text = map.text;
        const size_t a = static_cast<size_t>(std::max<CharPos>(from, 0));
        const size_t b = std::min(static_cast<size_t>(std::max<CharPos>(to, 0)), text.size());
        if (std::find(text.begin() + static_cast<std::ptrdiff_t>(std::min(a, b)),
                      text.begin() + static_cast<std::ptrdiff_t>(b),
                      L'\r') != text.begin() + static_cast<std::ptrdiff_t>(b))
            plain = false;
        // Right after a line end, unless text of the same node goes on there.
        if (a > 0 && text[a - 1] == L'\r') {
            const size_t k = b < text.size() ? map.SpanAt(static_cast<CharPos>(b)) : map.spans.size();
            if (k >= map.spans.size() || map.spans[k].kind != Kind::Text || map.spans[k].node != edit.node ||
                text[b] == L'\r')
                plain = false;
        }
    }

    if (prev && next)
        Join(body, prev, next);
    if (!inserted.empty() && !InBody(body, place)) {
        // The place went with what the edit took out: the text goes after what was before it.
        plain = false;
        place = PlaceNear(body, map, from, to);
    }
    // The line break that kept an empty block's line goes once text is typed there.
    Element* keeper = inserted.empty() ? nullptr : LineKeeperAt(place);
    if (!inserted.empty() && !InsertText(body, place, inserted, now, at))
        plain = false;
    if (place.text && place.text->Parent() && IsKeepSpan(place.text->Parent()) &&
        inserted.find_first_of(L" \t\r\n") == std::wstring_view::npos) {
        if (UnwrapIfPlain(body, place.text->Parent()))
            plain = false;
    }
    if (keeper && keeper->Parent()) {
        bool shown = false;
        for (Node* n = keeper->Parent()->FirstChild(); n && n != keeper && !shown; n = n->NextSibling())
            shown = ShowsSomething(n);
        if (shown) {
            Remove(keeper);
            plain = false;
        }
    }
    for (const Piece& c : cuts) {
        if (c.text->Data().empty())
            plain = false;
        DropEmpty(body, c.text);
    }
    TreeOps::Touch(body.OwnerDocument(), true);
    if (!plain)
        return {};
    edit.inserted = inserted.size();
    return edit;
}

bool PatchMap(SurfaceMap& map, const TextEdit& edit, CharPos from, CharPos to, std::wstring_view inserted)
{
    auto& spans = map.spans;
    if (!edit.node || to - from != static_cast<CharPos>(edit.removed) || edit.inserted != inserted.size())
        return false;
    // The span that holds the edit; an insertion at a span's end belongs to that span.
    size_t i = spans.size();
    for (const CharPos cp : {from, from - 1}) {
        const size_t k = cp >= 0 ? map.SpanAt(cp) : spans.size();
        if (k < spans.size() && spans[k].node == edit.node && spans[k].OneForOne() &&
            spans[k].offset <= edit.offset &&
            edit.offset + edit.removed <= spans[k].offset + spans[k].dataLength &&
            spans[k].cp + static_cast<CharPos>(edit.offset - spans[k].offset) == from) {
            i = k;
            break;
        }
    }
    const CharPos delta = static_cast<CharPos>(edit.inserted) - static_cast<CharPos>(edit.removed);
    if (i == spans.size() || spans[i].length + delta <= 0)
        return false;
    spans[i].length += delta;
    spans[i].dataLength = static_cast<uint32_t>(spans[i].length);
    for (size_t k = i + 1; k < spans.size(); ++k) {
        TextSpan& s = spans[k];
        s.cp += delta;
        if (s.node == edit.node && s.offset >= edit.offset + edit.removed)
            s.offset = static_cast<uint32_t>(static_cast<CharPos>(s.offset) + delta);
    }
    map.text.replace(static_cast<size_t>(from), edit.removed, inserted);
    return true;
}

void FormatModelText(Element& body, const SurfaceMap& map, CharPos from, CharPos to, InlineFormat format,
                     bool on)
{
    Document& doc = body.OwnerDocument();
    const std::vector<Piece> pieces = PiecesOf(map, from, to);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (it->lo >= it->hi)
            continue;
        Text* mid = IsolateText(it->text, it->lo, it->hi);
        if (on) {
            WrapNode(mid, TreeOps::NewElement(doc, LookupTag(TagOf(format)), {}));
            continue;
        }
        Element* giver = nullptr;
        for (Element* e = mid->Parent(); e && e != &body && !HasFlag(e->Tag(), kBlock); e = e->Parent())
            if (GivesFormat(e, format))
                giver = e;
        if (giver) {
            LiftOut(giver, mid);
        } else {
            Element* span = NewElement(doc, HtmlTag::Span);
            const wchar_t* css = format == InlineFormat::Bold     ? L"font-weight:normal"
                                 : format == InlineFormat::Italic ? L"font-style:normal"
                                                                  : L"text-decoration:none";
            TreeOps::Attributes(span).push_back({L"style", css});
            WrapNode(mid, span);
        }
    }
    TreeOps::Touch(doc, true);
}

void WrapModelText(Element& body, const SurfaceMap& map, CharPos from, CharPos to, const Element& wrapper)
{
    const std::vector<Piece> pieces = PiecesOf(map, from, to);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if (it->lo < it->hi)
            WrapNode(IsolateText(it->text, it->lo, it->hi), ShallowCopy(&wrapper));
    TreeOps::Touch(body.OwnerDocument(), true);
}

void InsertModelNode(Element& body, const SurfaceMap& map, CharPos at, Node& node)
{
    Place place = PlaceFor(map, body, at, at);
    // An image or rule at either end of a link or a span goes beside it, not into it.
    if (Text* t = place.text) {
        Node* edge = nullptr;
        bool after = false;
        if (place.offset == 0 && !t->PrevSibling())
            edge = t;
        else if (place.offset >= t->Data().size() && !t->NextSibling())
            edge = t, after = true;
        if (edge) {
            Element* outer = edge->Parent();
            while (outer && outer != &body && !HasFlag(outer->Tag(), kBlock) && outer->Parent() &&
                   (after ? !edge->NextSibling() : !edge->PrevSibling())) {
                edge = outer;
                outer = outer->Parent();
            }
            if (edge != t) {
                place = Place{};
                place.parent = edge->Parent();
                place.before = after ? edge->NextSibling() : edge;
            }
        }
    }
    if (Text* t = place.text) {
        if (place.offset == 0)
            TreeOps::InsertBefore(t, &node);
        else if (place.offset >= t->Data().size())
            InsertAfter(t, &node);
        else
            TreeOps::InsertBefore(SplitText(t, place.offset), &node);
    } else if (place.parent && place.before) {
        TreeOps::InsertBefore(place.before, &node);
    } else {
        TreeOps::Append(place.parent ? place.parent : &body, &node);
    }
    TreeOps::Touch(body.OwnerDocument(), true);
}

namespace {

// Preformatted text takes a line end of its own kind; false when `place` is not in any.
bool LineEndInPreformatted(Document& doc, const Place& place, ModelPlace& caret)
{
    Text* t = place.text;
    if (!t || !InPreformatted(t))
        return false;
    std::wstring data = t->Data();
    const std::wstring_view lineEnd = data.find(L"\r\n") != std::wstring::npos ? L"\r\n" : L"\n";
    const size_t offset = std::min(place.offset, data.size());
    data.insert(offset, lineEnd);
    t->SetData(std::move(data));
    TreeOps::Touch(doc, true);
    caret = {t, offset + lineEnd.size(), false};
    return true;
}

}  // namespace

ModelPlace InsertModelLineBreak(Element& body, const SurfaceMap& map, CharPos at, bool* sameLines)
{
    ModelPlace caret;
    if (LineEndInPreformatted(body.OwnerDocument(), PlaceFor(map, body, at, at), caret)) {
        if (sameLines)
            *sameLines = true;
        return caret;
    }
    Element* br = NewElement(body.OwnerDocument(), HtmlTag::Br);
    InsertModelNode(body, map, at, *br);
    if (sameLines) {
        // A line break in a list item is no new item.
        *sameLines = true;
        for (const Element* e = br->Parent(); e && *sameLines; e = e->Parent())
            *sameLines = !e->Is(HtmlTag::Li);
    }
    return {br, 0, true};
}

ModelPlace SplitModelBlock(Element& body, const SurfaceMap& map, CharPos at, bool* sameLines)
{
    Document& doc = body.OwnerDocument();
    Place place = PlaceFor(map, body, at, at);
    bool same = true;
    const ScopeExit tell([&] {
        if (sameLines)
            *sameLines = same;
    });
    if (ModelPlace caret; LineEndInPreformatted(doc, place, caret))
        return caret;
    // The point between two nodes where the split goes.
    Element* parent = place.parent ? place.parent : &body;
    Node* before = place.before;
    if (Text* t = place.text) {
        parent = t->Parent();
        if (place.offset == 0)
            before = t;
        else if (place.offset >= t->Data().size())
            before = t->NextSibling();
        else
            before = SplitText(t, place.offset);
    }
    for (Element* e = parent; e; e = e->Parent())
        if (textrules::KeepsBlanks(e->Tag())) {
            Text* line = TreeOps::NewText(doc, L"\n", false);
            if (before)
                TreeOps::InsertBefore(before, line);
            else
                TreeOps::Append(parent, line);
            TreeOps::Touch(doc, true);
            return {line, 1, false};
        }
    Element* block = parent;
    while (block != &body && !HasFlag(block->Tag(), kBlock) && !block->Is(HtmlTag::Td) &&
           !block->Is(HtmlTag::Th))
        block = block->Parent();
    if (!SplitsInTwo(block)) {
        // Lines of the body, of a cell or a quote are set apart by line breaks: a new one.
        Element* br = NewElement(doc, HtmlTag::Br);
        if (before)
            TreeOps::InsertBefore(before, br);
        else
            TreeOps::Append(parent, br);
        TreeOps::Touch(doc, true);
        return {br, 0, true};
    }
    // An empty list item ends the list; the end of a heading begins a paragraph.
    if (block->Is(HtmlTag::Li) && OnlyKeepsLine(block)) {
        same = false;
        Element* p = EndListItem(block, HtmlTag::P);
        KeepLine(p);
        TreeOps::Touch(doc, true);
        return {FirstShown(p), 0, false};
    }
    bool atEnd = true;
    for (Node* n = before; n && atEnd; n = n->NextInOrder(block))
        if (ShowsSomething(n) && !(n->AsElement() && n->AsElement()->Is(HtmlTag::Br) && !n->NextSibling()))
            atEnd = false;
    for (Element* up = parent; atEnd && up != block; up = up->Parent())
        for (Node* n = up->NextSibling(); n && atEnd; n = n->NextSibling())
            if (ShowsSomething(n))
                atEnd = false;
    if (IsHeading(block) && atEnd) {
        same = false;
        Element* p = NewElement(doc, HtmlTag::P);
        InsertAfter(block, p);
        KeepLine(p);
        TreeOps::Touch(doc, true);
        return {FirstShown(p), 0, false};
    }
    // Split the inline elements between the point and the block, then the block.
    Node* cut = before;
    for (Element* e = parent; e != block; e = e->Parent()) {
        Element* copy = CopyForSplit(e);
        InsertAfter(e, copy);
        while (cut) {
            Node* following = cut->NextSibling();
            TreeOps::Unlink(cut);
            TreeOps::Append(copy, cut);
            cut = following;
        }
        cut = copy;
    }
    Element* right = CopyForSplit(block);
    InsertAfter(block, right);
    while (cut) {
        Node* following = cut->NextSibling();
        TreeOps::Unlink(cut);
        TreeOps::Append(right, cut);
        cut = following;
    }
    DropEmptyInlines(block);
    DropEmptyInlines(right);
    KeepLine(block);
    KeepLine(right);
    TreeOps::Touch(doc, true);
    return {FirstShown(right), 0, false};
}

CharPos PositionOf(const SurfaceMap& map, const ModelPlace& place)
{
    const CharPos end = static_cast<CharPos>(map.text.size());
    if (!place.node)
        return end;
    std::unordered_map<const Node*, std::pair<size_t, size_t>> shown;  // first and last span
    for (size_t k = 0; k < map.spans.size(); ++k)
        if (const Node* n = map.spans[k].node) {
            auto [it, added] = shown.try_emplace(n, k, k);
            if (!added)
                it->second.second = k;
        }
    const Node* n = place.node;
    size_t offset = place.offset;
    bool after = place.after;
    while (n) {
        auto it = shown.find(n);
        if (after) {
            // The end of the last character that the node or its content shows.
            CharPos last = -1;
            for (const Node* d = n; d; d = d->NextInOrder(n))
                if (auto found = shown.find(d); found != shown.end()) {
                    const TextSpan& s = map.spans[found->second.second];
                    last = std::max(last, s.cp + s.length);
                }
            if (last >= 0)
                return last;
        } else if (it != shown.end()) {
            if (!n->IsText())
                return map.spans[it->second.first].cp;
            for (size_t k = it->second.first; k <= it->second.second; ++k) {
                const TextSpan& s = map.spans[k];
                if (s.node != n || s.kind != Kind::Text)
                    continue;
                if (s.offset + s.dataLength > offset)
                    return s.cp +
                           (s.OneForOne() && offset > s.offset ? static_cast<CharPos>(offset - s.offset) : 0);
            }
            const TextSpan& s = map.spans[it->second.second];
            return s.cp + s.length;
        } else if (n->FirstChild()) {
            n = n->FirstChild();
            offset = 0;
            continue;
        }
        // Nothing of it is shown: the next node in document order.
        const Node* next = nullptr;
        for (const Node* up = n; up && !next; up = up->Parent())
            next = up->NextSibling();
        n = next;
        offset = 0;
        after = false;
    }
    return end;
}

void FormatModelParagraphs(Element& body, const SurfaceMap& map, CharPos from, CharPos to,
                           ParagraphFormat format)
{
    const std::vector<Line> lines = LinesOf(map, from, to);
    for (const Line& line : lines) {
        if (format == ParagraphFormat::Bullets || format == ParagraphFormat::Numbers) {
            MakeListItem(body, line, format == ParagraphFormat::Bullets ? HtmlTag::Ul : HtmlTag::Ol);
            continue;
        }
        if (format == ParagraphFormat::NoList) {
            if (Element* li = ListItemOf(body, line))
                EndListItem(li);
            continue;
        }
        Element* block = BlockForLine(body, line);
        if (!block)
            continue;
        InlineStyle style{ElementRef(block)};
        switch (format) {
        case ParagraphFormat::Left:
            style.Set(L"text-align", L"");
            if (block->FindAttribute(L"align"))
                block->RemoveAttribute(L"align");
            break;
        case ParagraphFormat::Center:
            style.Set(L"text-align", L"center");
            break;
        case ParagraphFormat::Right:
            style.Set(L"text-align", L"right");
            break;
        case ParagraphFormat::Indent:
        case ParagraphFormat::Outdent: {
            const int step = format == ParagraphFormat::Indent ? kIndentStepTwips : -kIndentStepTwips;
            const int twips = std::clamp(MarginTwips(block) + step, 0, 31680);
            style.Set(L"margin-left", twips ? std::to_wstring(twips / 20) + L"pt" : L"");
            break;
        }
        default:
            break;
        }
    }
    TreeOps::Touch(body.OwnerDocument(), true);
}

}  // namespace htmledit
