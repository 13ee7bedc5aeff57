// The edit logic of the surface: what the user changed on the control becomes an edit of
// the model at that place, and every edit is a step of the model's undo.
#include "SurfaceEditor.h"

#include "RtfWriter.h"
#include "SurfaceFormat.h"
#include "SurfaceGraphemes.h"

#include <algorithm>

namespace htmledit {

namespace {

// The change between two texts: [from, oldEnd) of `old` became [from, nowEnd) of `now`.
// Within a run of equal characters the caret (`caret`, in `now`) tells where it was.
struct TextChange {
    size_t from = 0;
    size_t oldEnd = 0;
    size_t nowEnd = 0;
};

TextChange Compare(std::wstring_view old, std::wstring_view now, size_t caret)
{
    const size_t n = std::min(old.size(), now.size());
    size_t prefix = 0;
    while (prefix < n && old[prefix] == now[prefix])
        ++prefix;
    size_t suffix = 0;  // may overlap the prefix: then the edit could sit anywhere in the overlap
    while (suffix < n && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    TextChange c{prefix, old.size() - std::min(suffix, n - prefix),
                 now.size() - std::min(suffix, n - prefix)};
    if (c.oldEnd == c.from || c.nowEnd == c.from) {
        const size_t inserted = c.nowEnd - c.from;
        const size_t removed = c.oldEnd - c.from;
        const size_t lowest =
            (inserted ? old.size() : now.size()) - std::min(suffix, inserted ? old.size() : now.size());
        const size_t at =
            std::clamp(caret >= inserted ? caret - inserted : 0, std::min(lowest, prefix), prefix);
        c = {at, at + removed, at + inserted};
    }
    return c;
}

// Characters read on each side of where the change is expected, and how many of them
// must be unchanged for the change to be taken as the only one.
constexpr CharPos kWindowMargin = 64;
constexpr size_t kUnchangedMargin = 16;
// Past this a change is not local: the whole text is read.
constexpr CharPos kMostWindowChars = 64 * 1024;
// What one key types at most: a character of a surrogate pair and its marks.
constexpr size_t kMostTypedUnits = 8;
// Steps whose in-place undo is kept.
constexpr size_t kMostPlainSteps = 64;

bool SameMap(const SurfaceMap& a, const SurfaceMap& b)
{
    return a.text == b.text && a.spans.size() == b.spans.size() &&
           std::equal(a.spans.begin(), a.spans.end(), b.spans.begin(),
                      [](const TextSpan& x, const TextSpan& y) {
                          return x.cp == y.cp && x.length == y.length && x.node == y.node &&
                                 x.offset == y.offset && x.dataLength == y.dataLength && x.kind == y.kind;
                      });
}

// Where a caret that stood at `caret` in `expected` (the control's text as the edit left
// it) goes in `now` (the model's text after the edit): the same place when the text up to
// it is the same, else as far from the end when the text after it is, else the end of
// what changed.
CharPos AlignCaret(std::wstring_view expected, std::wstring_view now, CharPos caret)
{
    const size_t c = std::min(static_cast<size_t>(std::max<CharPos>(caret, 0)), expected.size());
    const size_t n = std::min(expected.size(), now.size());
    size_t prefix = 0;
    while (prefix < n && expected[prefix] == now[prefix])
        ++prefix;
    if (c <= prefix)
        return static_cast<CharPos>(c);
    size_t suffix = 0;
    while (suffix < n - prefix && expected[expected.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    if (c >= expected.size() - suffix)
        return static_cast<CharPos>(now.size() - (expected.size() - c));
    return static_cast<CharPos>(now.size() - suffix);
}

CharRange Ordered(CharRange r)
{
    return r.from <= r.to ? r : CharRange{r.to, r.from};
}

// `cp` of `text` off the middle of a character: to its start, or with `forward` its end.
CharPos Snap(std::wstring_view text, CharPos cp, bool forward)
{
    constexpr CharPos kReach = 64;
    const CharPos size = static_cast<CharPos>(text.size());
    cp = std::clamp<CharPos>(cp, 0, size);
    CharPos from = std::max<CharPos>(0, cp - kReach);
    // A paragraph mark always ends a character: the stretch starts after one if it can.
    for (CharPos k = cp - 1; k >= from; --k)
        if (text[static_cast<size_t>(k)] == L'\r') {
            from = k + 1;
            break;
        }
    const std::wstring_view near =
        text.substr(static_cast<size_t>(from), static_cast<size_t>(std::min(size, cp + kReach) - from));
    return from + static_cast<CharPos>(SnapToCharacter(near, static_cast<size_t>(cp - from), forward));
}

// The characters whose format text put at `cp` (in place of `replaced` characters)
// takes in the control come from `node` alone.
bool FormatComesFrom(const SurfaceMap& map, CharPos cp, size_t replaced, const Node* node)
{
    bool any = false;
    for (const CharPos at : {cp - 1, cp + static_cast<CharPos>(replaced)}) {
        if (at < 0 || at >= static_cast<CharPos>(map.text.size()) ||
            map.text[static_cast<size_t>(at)] == L'\r')
            continue;
        const size_t k = map.SpanAt(at);
        if (k >= map.spans.size() || map.spans[k].kind != TextSpan::Kind::Text || map.spans[k].node != node)
            return false;
        any = true;
    }
    return any;
}

}  // namespace

SurfaceEditor::SurfaceEditor() = default;

SurfaceEditor::~SurfaceEditor()
{
    m_plain.clear();
    m_history.Attach({});
}

void SurfaceEditor::Attach(DocumentRef doc)
{
    m_plain.clear();
    m_typingStep = 0;
    m_history.Attach(doc);
    m_doc = std::move(doc);
    m_map = SurfaceMap{};
    m_shownChanges = ~uint64_t{0};
}

Element* SurfaceEditor::Body() const
{
    // Through the root, not Document::Body: that would call the access hook.
    for (Node* n = m_doc && m_doc->Root() ? m_doc->Root()->FirstChild() : nullptr; n; n = n->NextSibling())
        if (n->IsElement() && n->AsElement()->Is(HtmlTag::Body))
            return n->AsElement();
    return nullptr;
}

void SurfaceEditor::Shown(SurfaceMap map)
{
    m_map = std::move(map);
    m_shownChanges = m_doc ? m_doc->ChangeCount() : 0;
}

bool SurfaceEditor::ModelChanged() const
{
    return m_doc && m_doc->ChangeCount() != m_shownChanges;
}

void SurfaceEditor::Begin(CharRange selection)
{
    m_history.Begin({selection.from, selection.to});
}

void SurfaceEditor::End(CharRange selection)
{
    m_history.End({selection.from, selection.to});
    if (m_doc)
        m_shownChanges = m_doc->ChangeCount();
}

SurfaceEditor::PlainStep* SurfaceEditor::FindPlain(uint64_t step)
{
    for (PlainStep& p : m_plain)
        if (p.step == step)
            return &p;
    return nullptr;
}

void SurfaceEditor::DropPlain(uint64_t step)
{
    m_plain.erase(
        std::remove_if(m_plain.begin(), m_plain.end(), [&](const PlainStep& p) { return p.step == step; }),
        m_plain.end());
}

EditOutcome SurfaceEditor::Sync(const ControlText& control, const CharRange (&before)[2], CharRange after)
{
    EditOutcome outcome;
    if (!Body())
        return outcome;
    if (ModelChanged()) {
        // The model changed after it was last shown: it wins.
        outcome.show = EditOutcome::Show::Render;
        outcome.select = true;
        outcome.selection = after;
        return outcome;
    }
    if (SyncWindow(control, before, after, outcome))
        return outcome;
    return SyncWhole(control, before[0], after);
}

bool SurfaceEditor::SyncWindow(const ControlText& control, const CharRange (&before)[2], CharRange after,
                               EditOutcome& outcome)
{
    const CharPos oldLength = static_cast<CharPos>(m_map.text.size());
    const CharPos delta = control.Length() - oldLength;
    after = Ordered(after);
    // Where the selection was before the change: the last one announced, or the one
    // before it when the change itself moved the selection.
    for (size_t k = 0; k < std::size(before); ++k) {
        if (k && before[k] == before[0])
            continue;
        const CharRange was = Ordered(before[k]);
        const CharPos a = std::clamp<CharPos>(was.from, 0, oldLength);
        const CharPos b = std::clamp<CharPos>(was.to, a, oldLength);
        // The change lies between the old selection and the caret after it, in either
        // text's positions.
        const CharPos lo = std::max<CharPos>(
            0, std::min({a, after.from, after.from - std::max<CharPos>(delta, 0)}) - kWindowMargin);
        const CharPos hiOld = std::min(oldLength, std::max({b, after.to, after.to - delta}) + kWindowMargin);
        const CharPos hiNow = hiOld + delta;
        if (hiOld < lo || hiNow < lo || hiOld - lo > kMostWindowChars)
            continue;
        std::wstring now;
        if (!control.Read(lo, hiNow, now) || static_cast<CharPos>(now.size()) != hiNow - lo)
            continue;
        const std::wstring_view old =
            std::wstring_view(m_map.text).substr(static_cast<size_t>(lo), static_cast<size_t>(hiOld - lo));
        if (old == now)
            continue;  // the change is elsewhere
        const TextChange c = Compare(old, now, static_cast<size_t>(std::max<CharPos>(0, after.from - lo)));
        if ((lo > 0 && c.from < kUnchangedMargin) ||
            (hiOld < oldLength && old.size() - c.oldEnd < kUnchangedMargin))
            continue;  // the change reaches the edge of what was read: it may go on past it
        ++m_windowReads;
        outcome = TakeEdit(lo + static_cast<CharPos>(c.from), lo + static_cast<CharPos>(c.oldEnd),
                           now.substr(c.from, c.nowEnd - c.from), now, lo, was, &control);
        return true;
    }
    return false;
}

EditOutcome SurfaceEditor::SyncWhole(const ControlText& control, CharRange before, CharRange after)
{
    std::wstring now;
    ++m_reads;
    if (!control.Read(0, control.Length(), now) || now == m_map.text)
        return {};
    const TextChange c =
        Compare(m_map.text, now, static_cast<size_t>(std::max<CharPos>(0, Ordered(after).from)));
    return TakeEdit(static_cast<CharPos>(c.from), static_cast<CharPos>(c.oldEnd),
                    now.substr(c.from, c.nowEnd - c.from), now, 0, Ordered(before), &control);
}

EditOutcome SurfaceEditor::TakeEdit(CharPos from, CharPos to, std::wstring inserted, std::wstring_view now,
                                    CharPos nowAt, CharRange before, const ControlText* control)
{
    Element* body = Body();
    const std::wstring& old = m_map.text;
    const CharPos oldLength = static_cast<CharPos>(old.size());
    // A change that cuts a surrogate pair takes the whole character: no half of one ever
    // reaches the model. `held` is what the control holds in place of [from, to).
    std::wstring held = inserted;
    const bool pureInsert = from == to;
    bool cut = false;
    if (from > 0 && from < oldLength && IsHighSurrogate(old[static_cast<size_t>(from) - 1]) &&
        IsLowSurrogate(old[static_cast<size_t>(from)])) {
        --from;
        held.insert(held.begin(), old[static_cast<size_t>(from)]);
        cut = true;
    }
    if (to > 0 && to < oldLength && IsHighSurrogate(old[static_cast<size_t>(to) - 1]) &&
        IsLowSurrogate(old[static_cast<size_t>(to)])) {
        held.push_back(old[static_cast<size_t>(to)]);
        ++to;
        cut = true;
    }
    std::wstring kept = inserted;
    if (cut && pureInsert)
        kept = old.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)) +
               inserted;  // after the character
    for (size_t i = 0; i < kept.size(); ++i)
        if (IsLoneSurrogateAt(kept, i))
            kept[i] = L'\xFFFD';
    // The control's text as the model will show it, for the blanks around the edit.
    std::wstring nowKept(now);
    {
        const CharPos at = std::clamp<CharPos>(from - nowAt, 0, static_cast<CharPos>(nowKept.size()));
        const size_t count = std::min(held.size(), nowKept.size() - static_cast<size_t>(at));
        nowKept.replace(static_cast<size_t>(at), count, kept);
    }

    // The selection before the change holds it; one announced after it already does not.
    if (before.to < from || before.from > to ||
        (before.from != before.to && (before.from > from || before.to < to)))
        before = {from, to};
    // Typing goes on in the step of the typing before it: a character or two at the end of it.
    const bool typing = from == to && !kept.empty() && kept.size() <= kMostTypedUnits &&
                        kept.find(L'\r') == std::wstring::npos && !m_breakTyping;
    m_breakTyping = false;
    const uint64_t lastStep = m_history.LastStep();
    const bool goesOn = typing && m_typingStep != 0 && m_typingStep == lastStep && m_typingEnd == from &&
                        m_history.Continue();
    if (!goesOn)
        Begin(before);
    const std::wstring removed = old.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    const TextEdit edit = EditModelText(*body, m_map, from, to, kept, nowKept, nowAt);

    EditOutcome outcome;
    outcome.changed = true;
    CharPos caret = from + static_cast<CharPos>(kept.size());
    const bool patched = PatchMap(m_map, edit, from, to, kept);
    if (!patched) {
        // The text the control holds now, made only here: a copy of a long text for every
        // typed key costs more than the rest of the key (the old text is in `removed`).
        std::wstring expected = m_map.text;
        expected.replace(static_cast<size_t>(from), removed.size(), kept);
        SurfaceMap fresh = MapSurface(body);
        if (fresh.text != expected) {
            caret = AlignCaret(expected, fresh.text, caret);
            outcome.show = EditOutcome::Show::Render;
        }
        m_map = std::move(fresh);
    }
    if (outcome.show != EditOutcome::Show::Render && kept != held) {
        outcome.show = EditOutcome::Show::Replace;
        outcome.from = from;
        outcome.to = from + static_cast<CharPos>(held.size());
        outcome.text = kept;
    }
    if (outcome.show != EditOutcome::Show::Nothing) {
        outcome.select = true;
        outcome.selection = {caret, caret};
    }
    if (m_check && outcome.show != EditOutcome::Show::Render && !CheckPatch(control, outcome)) {
        ++m_checkFaults;
        m_map = MapSurface(body);
        outcome.show = EditOutcome::Show::Render;
        outcome.select = true;
        outcome.selection = {caret, caret};
    }
    End({caret, caret});

    const uint64_t step = m_history.LastStep();
    if (step != lastStep || goesOn) {
        PlainStep* plain = goesOn ? FindPlain(step) : nullptr;
        if (!patched) {
            DropPlain(step);
        } else if (goesOn) {
            if (plain && plain->node.get() == edit.node &&
                plain->offset + plain->inserted.size() == edit.offset &&
                plain->cp + static_cast<CharPos>(plain->inserted.size()) == from)
                plain->inserted += kept;
            else
                DropPlain(step);
        } else {
            m_plain.push_back({step, edit.node, edit.offset, from, removed, kept});
            if (m_plain.size() > kMostPlainSteps)
                m_plain.erase(m_plain.begin());
        }
    }
    m_typingStep = typing ? step : 0;
    m_typingEnd = caret;
    return outcome;
}

bool SurfaceEditor::CheckPatch(const ControlText* control, const EditOutcome& outcome)
{
    Element* body = Body();
    if (!body || !SameMap(MapSurface(body), m_map))
        return false;
    if (!control)
        return true;
    std::wstring shown;
    ++m_reads;
    if (!control->Read(0, control->Length(), shown))
        return false;
    if (outcome.show == EditOutcome::Show::Replace) {
        if (outcome.from < 0 || outcome.to < outcome.from || outcome.to > static_cast<CharPos>(shown.size()))
            return false;
        shown.replace(static_cast<size_t>(outcome.from), static_cast<size_t>(outcome.to - outcome.from),
                      outcome.text);
    }
    return shown == m_map.text;
}

CharRange SurfaceEditor::Whole(CharRange selection) const
{
    selection = Ordered(selection);
    const CharPos from = Snap(m_map.text, selection.from, false);
    return {from, selection.to == selection.from ? from : Snap(m_map.text, selection.to, true)};
}

CharPos SurfaceEditor::TakeOut(CharRange selection)
{
    selection = Ordered(selection);
    if (selection.from == selection.to)
        return selection.from;
    Element* body = Body();
    std::wstring expected = m_map.text;
    const CharPos size = static_cast<CharPos>(expected.size());
    const CharPos from = std::clamp<CharPos>(selection.from, 0, size);
    const CharPos to = std::clamp<CharPos>(selection.to, from, size);
    expected.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    EditModelText(*body, m_map, from, to, {}, expected, 0);
    m_map = MapSurface(body);
    return AlignCaret(expected, m_map.text, from);
}

EditOutcome SurfaceEditor::Changed(CharRange selection, bool keepIfSameText)
{
    EditOutcome outcome;
    outcome.changed = true;
    SurfaceMap fresh = MapSurface(Body());
    const bool sameText = fresh.text == m_map.text;
    m_map = std::move(fresh);
    const CharPos size = static_cast<CharPos>(m_map.text.size());
    selection = {std::clamp<CharPos>(selection.from, 0, size), std::clamp<CharPos>(selection.to, 0, size)};
    End(selection);
    if (keepIfSameText && sameText)
        return outcome;
    outcome.show = EditOutcome::Show::Render;
    outcome.select = true;
    outcome.selection = selection;
    return outcome;
}

EditOutcome SurfaceEditor::SplitBlock(CharRange selection)
{
    return NewLine(selection, false);
}

EditOutcome SurfaceEditor::InsertLineBreak(CharRange selection)
{
    return NewLine(selection, true);
}

EditOutcome SurfaceEditor::NewLine(CharRange selection, bool lineBreak)
{
    Element* body = Body();
    if (!body)
        return {};
    selection = Whole(selection);
    m_typingStep = 0;
    Begin(selection);
    const bool caretOnly = selection.from == selection.to;
    const std::wstring old = caretOnly ? m_map.text : std::wstring();
    bool sameLines = false;
    const CharPos at = TakeOut(selection);
    const ModelPlace place = lineBreak ? InsertModelLineBreak(*body, m_map, at, &sameLines)
                                       : SplitModelBlock(*body, m_map, at, &sameLines);
    SurfaceMap fresh = MapSurface(body);
    const CharPos caret = PositionOf(fresh, place);
    // Only paragraph marks came in (in place of a blank the line's new edge hides), in a
    // line whose format the new ones take: they go into the control as they are, and a
    // long text is not shown anew for a key.
    const std::wstring& now = fresh.text;
    if (caretOnly && sameLines) {
        const size_t n = std::min(old.size(), now.size());
        size_t prefix = 0;
        while (prefix < n && old[prefix] == now[prefix])
            ++prefix;
        size_t suffix = 0;
        while (suffix < n - prefix && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
            ++suffix;
        const std::wstring_view gone = std::wstring_view(old).substr(prefix, old.size() - suffix - prefix);
        const std::wstring_view added = std::wstring_view(now).substr(prefix, now.size() - suffix - prefix);
        if (!added.empty() && std::all_of(added.begin(), added.end(), [](wchar_t c) { return c == L'\r'; }) &&
            std::all_of(gone.begin(), gone.end(), [](wchar_t c) { return c == L' '; })) {
            EditOutcome outcome;
            outcome.changed = true;
            outcome.show = EditOutcome::Show::Replace;
            outcome.from = static_cast<CharPos>(prefix);
            outcome.to = static_cast<CharPos>(prefix + gone.size());
            outcome.text = added;
            outcome.select = true;
            outcome.selection = {caret, caret};
            m_map = std::move(fresh);
            End(outcome.selection);
            return outcome;
        }
    }
    m_map = std::move(fresh);
    EditOutcome outcome;
    outcome.changed = true;
    outcome.show = EditOutcome::Show::Render;
    outcome.select = true;
    outcome.selection = {caret, caret};
    End(outcome.selection);
    return outcome;
}

EditOutcome SurfaceEditor::FormatText(CharRange selection, InlineFormat format, bool on)
{
    Element* body = Body();
    selection = Whole(selection);
    if (!body || selection.from == selection.to)
        return {};
    m_typingStep = 0;
    Begin(selection);
    FormatModelText(*body, m_map, selection.from, selection.to, format, on);
    return Changed(selection, true);
}

EditOutcome SurfaceEditor::WrapText(CharRange selection, const Element& wrapper)
{
    Element* body = Body();
    selection = Whole(selection);
    if (!body || selection.from == selection.to)
        return {};
    m_typingStep = 0;
    Begin(selection);
    WrapModelText(*body, m_map, selection.from, selection.to, wrapper);
    return Changed(selection);
}

EditOutcome SurfaceEditor::FormatParagraphs(CharRange selection, ParagraphFormat format)
{
    Element* body = Body();
    if (!body)
        return {};
    selection = Whole(selection);
    m_typingStep = 0;
    Begin(selection);
    FormatModelParagraphs(*body, m_map, selection.from, selection.to, format);
    return Changed(selection);
}

EditOutcome SurfaceEditor::InsertNode(CharRange selection, Node& node)
{
    Element* body = Body();
    if (!body)
        return {};
    selection = Whole(selection);
    m_typingStep = 0;
    Begin(selection);
    InsertModelNode(*body, m_map, selection.from, node);
    m_map = MapSurface(body);
    const CharPos caret = PositionOf(m_map, {&node, 0, true});
    return Changed({caret, caret});
}

bool SurfaceEditor::CanUndo() const
{
    return m_history.CanUndo();
}

bool SurfaceEditor::CanRedo() const
{
    return m_history.CanRedo();
}

bool SurfaceEditor::InPlace(const PlainStep& plain, bool redo, EditOutcome& outcome)
{
    // What the control holds at the place now, and what takes its place.
    const std::wstring& held = redo ? plain.removed : plain.inserted;
    const std::wstring& put = redo ? plain.inserted : plain.removed;
    const CharPos size = static_cast<CharPos>(m_map.text.size());
    if (plain.cp < 0 || plain.cp + static_cast<CharPos>(held.size()) > size ||
        m_map.text.compare(static_cast<size_t>(plain.cp), held.size(), held) != 0)
        return false;
    // Text put in takes the control's format of its neighbours: they must be of the node.
    if (!put.empty() && !FormatComesFrom(m_map, plain.cp, held.size(), plain.node.get()))
        return false;
    const TextEdit edit{plain.node.get(), plain.offset, held.size(), put.size()};
    if (!PatchMap(m_map, edit, plain.cp, plain.cp + static_cast<CharPos>(held.size()), put))
        return false;
    if (m_check && !CheckPatch(nullptr, outcome)) {
        ++m_checkFaults;
        return false;
    }
    outcome.show = EditOutcome::Show::Replace;
    outcome.from = plain.cp;
    outcome.to = plain.cp + static_cast<CharPos>(held.size());
    outcome.text = put;
    return true;
}

EditOutcome SurfaceEditor::Undo()
{
    return TakeStep(false);
}

EditOutcome SurfaceEditor::Redo()
{
    return TakeStep(true);
}

EditOutcome SurfaceEditor::TakeStep(bool redo)
{
    EditOutcome outcome;
    if (!Body() || !(redo ? m_history.CanRedo() : m_history.CanUndo()))
        return outcome;
    const uint64_t step = redo ? m_history.NextRedoStep() : m_history.LastStep();
    UndoSelection selection;
    if (redo)
        m_history.Redo(selection);
    else
        m_history.Undo(selection);
    m_typingStep = 0;
    outcome.changed = true;
    const PlainStep* plain = FindPlain(step);
    if (!plain || !InPlace(*plain, redo, outcome)) {
        m_map = MapSurface(Body());
        outcome.show = EditOutcome::Show::Render;
    }
    outcome.select = true;
    outcome.selection = {selection.from, selection.to};
    m_shownChanges = m_doc->ChangeCount();
    return outcome;
}

}  // namespace htmledit
