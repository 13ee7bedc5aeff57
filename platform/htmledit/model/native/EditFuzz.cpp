// Fuzz target of the surface's edit logic: a document, then a random sequence of what a
// user does to it (typing, deleting any stretch, pasting text and markup characters,
// Enter, Shift+Enter, formats, links, rules, undo, redo), with the control played by a
// string that takes each change as the control would. After each step: the control
// shows the map, the map is the model's (a new walk gives the same spans, every span on
// a live node of the body), no half of a surrogate pair is in the model, and undo gives
// back the serialized document of before the step byte for byte, redo the one after.
#include "HtmlDocument.h"
#include "HtmlTreeOps.h"
#include "RtfWriter.h"
#include "SurfaceEditor.h"
#include "SurfaceGraphemes.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace htmledit;

namespace {

// EDIT_FUZZ_TRACE=1 prints each step, for reading a finding.
const bool kTrace = std::getenv("EDIT_FUZZ_TRACE") != nullptr;

std::string Shown(std::wstring_view s)
{
    std::string out;
    for (const wchar_t c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out;
}

// A broken property aborts the process, so the fuzzer keeps the input as a crash; `what` names the
// property that failed.
void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "edit fuzz check failed: %s\n", what);
        std::abort();
    }
}

// Plays the edit control: `text` is what it shows, and Read copies [from, to) of it, refusing a
// range that is negative, reversed or past the end.
class StringControl : public ControlText {
public:
    std::wstring text;
    CharPos Length() const override { return static_cast<CharPos>(text.size()); }
    bool Read(CharPos from, CharPos to, std::wstring& out) const override
    {
        if (from < 0 || to < from || to > Length())
            return false;
        out = text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
        return true;
    }
};

// What the user types or pastes: letters, blanks, line ends, marks, emoji sequences,
// halves of pairs, and characters of markup.
const wchar_t* const kPieces[] = {
    L"a",
    L"Z",
    L" ",
    L"  ",
    L"\t",
    L"\r",
    L"\n",
    L"\r\r",
    L"\xA0",
    L"\xE9",
    L"e\x0301",
    L"\xD83D\xDE00",
    L"\xD83D",
    L"\xDE00",
    L"\xD83D\xDC69\x200D\xD83D\xDCBB",
    L"\xD83C\xDDEF\xD83C\xDDF5",
    L"<b>x</b>",
    L"&amp; <",
    L"\x65E5\x672C",
    L"x  y\tz",
    L"one\r\ntwo",
};

// Two maps match only when their texts match and each span, in order, has the same position,
// length, node pointer, offset, data length and kind; nodes are compared by pointer, so maps of
// two different trees never match.
bool SameMap(const SurfaceMap& a, const SurfaceMap& b)
{
    if (a.text != b.text || a.spans.size() != b.spans.size())
        return false;
    for (size_t i = 0; i < a.spans.size(); ++i) {
        const TextSpan& x = a.spans[i];
        const TextSpan& y = b.spans[i];
        if (x.cp != y.cp || x.length != y.length || x.node != y.node || x.offset != y.offset ||
            x.dataLength != y.dataLength || x.kind != y.kind)
            return false;
    }
    return true;
}

// One document, the editor attached to it and the control, plus a mirror of the undo history kept
// as serialized HTML, so that every undo and redo can be checked byte for byte against the
// document it must give back.
class Session {
public:
    // Up to 2048 input bytes become the document; the editor is attached with its checks on and
    // the body is rendered once, so the control and the editor's map agree before the first step.
    explicit Session(FuzzedDataProvider& in) : m_in(in)
    {
        m_base.face = L"Arial";
        m_base.halfPoints = 24;
        m_doc = Document::Create();
        m_doc->LoadBytes(in.ConsumeRandomLengthString(2048));
        m_editor.SetCheck(true);
        m_editor.Attach(m_doc);
        Render();
    }

    void Step()
    {
        // Fourteen ops: 0 and 1 type at the caret (twice the weight of the others), 2 types
        // anywhere, 3 and 4 delete, 5 pastes, 6 is Enter or Shift+Enter, 7 an inline format, 8 a
        // paragraph format, 9 a link, 10 a rule or an image, 11 and 12 undo, 13 redo.
        const int op = m_in.ConsumeIntegralInRange(0, 13);
        if (kTrace)
            std::fprintf(stderr, "op %d caret %d-%d\n  html %s\n  control %s\n", op, m_caret.from, m_caret.to,
                         Shown(m_editor.Body()->InnerHtml()).c_str(), Shown(m_control.text).c_str());
        // Taken before the op, these three let the code after the switch tell whether the op
        // closed a new step, joined the last one or left the history alone.
        const std::wstring before = m_doc->Html();
        const uint64_t lastStep = m_editor.History().LastStep();
        const size_t steps = m_editor.History().UndoSteps();
        bool undoStep = false;
        switch (op) {
        case 0:
        case 1:
            TypeAt(m_caret.to, Piece());  // typing goes on at the caret
            break;
        case 2:
            TypeAt(Position(), Piece());
            break;
        case 3:
        case 4: {
            const CharRange r = Range();
            // Op 3 announces a caret at the range's end as what the user had, op 4 announces the
            // range itself.
            Replace(r, {}, op == 3 ? CharRange{r.to, r.to} : r);  // Backspace, or Delete of a selection
            break;
        }
        case 5: {
            const CharRange r = Range();
            Replace(r, Piece(), r);  // a paste over the selection
        } break;
        case 6:
            Apply(m_in.ConsumeBool() ? m_editor.SplitBlock(Range()) : m_editor.InsertLineBreak(Range()));
            break;
        case 7: {
            const InlineFormat formats[] = {InlineFormat::Bold, InlineFormat::Italic,
                                            InlineFormat::Underline};
            Apply(
                m_editor.FormatText(Range(), formats[m_in.ConsumeIntegralInRange(0, 2)], m_in.ConsumeBool()));
            break;
        }
        case 8: {
            const ParagraphFormat formats[] = {ParagraphFormat::Left,    ParagraphFormat::Center,
                                               ParagraphFormat::Right,   ParagraphFormat::Indent,
                                               ParagraphFormat::Outdent, ParagraphFormat::Bullets,
                                               ParagraphFormat::Numbers, ParagraphFormat::NoList};
            Apply(m_editor.FormatParagraphs(Range(), formats[m_in.ConsumeIntegralInRange(0, 7)]));
            break;
        }
        case 9: {
            // Made as the surface's commands make them: outside the tree, no change of it.
            ElementRef link(TreeOps::NewElement(*m_doc, HtmlTag::A, {}));
            TreeOps::Attributes(link.get()).push_back({L"href", L"http://x.example/"});
            Apply(m_editor.WrapText(Range(), *link));
            break;
        }
        case 10: {
            ElementRef node(TreeOps::NewElement(*m_doc, m_in.ConsumeBool() ? HtmlTag::Hr : HtmlTag::Img, {}));
            // Only an image gets a source; a rule stays without attributes.
            if (node->Is(HtmlTag::Img))
                TreeOps::Attributes(node.get()).push_back({L"src", L"cat.png"});
            Apply(m_editor.InsertNode(Range(), *node));
            break;
        }
        case 11:
        case 12:
            undoStep = true;
            Undo();
            break;
        default:
            undoStep = true;
            Redo();
            break;
        }
        CheckShown();
        // Undo and Redo do their own checks against the mirror, so the bookkeeping below is for
        // the edit ops only.
        if (undoStep)
            return;
        // The history as the steps made it: a new step, one that went on, or none.
        const uint64_t step = m_editor.History().LastStep();
        // A different last step number with steps to undo means the op closed a step of its own,
        // so the document from before the op becomes the mirror's newest entry.
        if (step != lastStep && m_editor.History().UndoSteps() > 0) {
            // When the count did not grow, the history was full and let its oldest step go: with N
            // steps kept, a new one leaves the count at N, so the mirror drops its oldest document
            // too.
            if (m_editor.History().UndoSteps() <= steps)
                m_done.erase(m_done.begin());  // the oldest fell off the history
            m_done.push_back(before);
            // A closed step with changes ends redo, so the documents of the undone steps go as
            // well.
            m_undone.clear();
        } else {
            // With no new step, either the document is unchanged or its change joined the last
            // step, whose number then stays the same; a change recorded in no step fails here.
            Check(m_doc->Html() == before || step == lastStep, "a change is in a step");
        }
        Check(m_done.size() == m_editor.History().UndoSteps(), "every step is kept");
    }

private:
    // One to three pieces joined, so pieces meet across their edges, for example a lone half of a
    // pair next to a piece that starts with the other half.
    std::wstring Piece()
    {
        std::wstring s;
        const int n = m_in.ConsumeIntegralInRange(1, 3);
        for (int i = 0; i < n; ++i)
            s += kPieces[m_in.ConsumeIntegralInRange<size_t>(0, std::size(kPieces) - 1)];
        return s;
    }
    // Any position from 0 through the length, so the end of the text is reachable too.
    CharPos Position() { return m_in.ConsumeIntegralInRange<CharPos>(0, m_control.Length()); }
    // Half the time an empty range at one position, otherwise two positions in sorted order, so
    // `from` never exceeds `to`.
    CharRange Range()
    {
        CharPos a = Position();
        CharPos b = m_in.ConsumeBool() ? a : Position();
        if (b < a)
            std::swap(a, b);
        return {a, b};
    }

    // The control took the user's change; the editor takes it into the model. `before` is
    // the selection the change replaced, or (Backspace) the caret after it.
    void Replace(CharRange range, std::wstring text, CharRange before)
    {
        // An empty range with nothing to insert changes nothing, and nothing is sent to the
        // editor.
        if (range.from == range.to && text.empty())
            return;
        // The control changes line ends into its paragraph marks.
        for (size_t k = 0; (k = text.find(L"\r\n", k)) != std::wstring::npos;)
            text.erase(k + 1, 1);
        // The loop before this drops the "\n" of each "\r\n", and this turns every other "\n" into
        // "\r": "one\r\ntwo" becomes "one\rtwo", one mark for each line end, as the control keeps
        // them.
        std::replace(text.begin(), text.end(), L'\n', L'\r');
        if (kTrace)
            std::fprintf(stderr, "  [%d, %d) <- %s (before %d-%d)\n", range.from, range.to,
                         Shown(text).c_str(), before.from, before.to);
        // The control's text changes first, as a real control's would, and only then does the
        // editor hear of it.
        m_control.text.replace(static_cast<size_t>(range.from), static_cast<size_t>(range.to - range.from),
                               text);
        // The caret ends after the inserted text: replacing [2, 5) with "ab" puts it at 4.
        const CharPos caret = range.from + static_cast<CharPos>(text.size());
        const CharRange announced[2] = {before, m_caret};
        // The caret after the insertion goes to Sync as the selection and is also the caret kept
        // when the outcome selects nothing.
        Apply(m_editor.Sync(m_control, announced, {caret, caret}), CharRange{caret, caret});
    }
    void TypeAt(CharPos at, std::wstring text) { Replace({at, at}, std::move(text), {at, at}); }

    // The editor's Undo runs and its outcome is shown even when nothing could be undone; only when
    // CanUndo held beforehand must the document equal the mirror's newest "before", and the
    // document of before the undo moves to the redo side.
    void Undo()
    {
        const bool can = m_editor.CanUndo();
        const std::wstring now = m_doc->Html();
        Apply(m_editor.Undo());
        if (!can)
            return;
        Check(!m_done.empty(), "an undo has a step");
        Check(m_doc->Html() == m_done.back(), "undo gives back the document before the step");
        m_undone.push_back(now);
        m_done.pop_back();
    }
    // As Undo, the other way: the document must equal the newest "after", and the one before the
    // redo goes back onto the undo side.
    void Redo()
    {
        const bool can = m_editor.CanRedo();
        const std::wstring now = m_doc->Html();
        Apply(m_editor.Redo());
        if (!can)
            return;
        Check(!m_undone.empty(), "a redo has a step");
        Check(m_doc->Html() == m_undone.back(), "redo gives back the document after the step");
        m_done.push_back(now);
        m_undone.pop_back();
    }

    // Renders the whole body to RTF, requires the writer's map to equal a fresh walk of the body
    // and the RTF to be one braced group, then gives the map's text to the control and the map to
    // the editor.
    void Render()
    {
        Element* body = m_editor.Body();
        Check(body != nullptr, "a document has a body");
        // The piece size is chosen by the input, 64 bytes or the writer's own, so small pieces are
        // tried as well.
        RenderedRtf out = RenderRtf(body, m_base, m_in.ConsumeBool() ? 64 : kRtfPieceBytes);
        Check(SameMap(out.map, MapSurface(body)), "the writer maps as the walk does");
        Check(!out.rtf.empty() && out.rtf.front() == '{' && out.rtf.back() == '}', "the RTF is one group");
        m_control.text = out.map.text;
        m_editor.Shown(std::move(out.map));
    }

    // Shows an outcome as the control would: Replace patches the control's text, Render renders
    // everything again, Nothing leaves it; the caret becomes the outcome's selection, or `caret`
    // (an empty range at 0 by default) when the outcome selects nothing.
    void Apply(const EditOutcome& outcome, CharRange caret = {})
    {
        if (kTrace)
            std::fprintf(stderr, "  outcome %d [%d, %d) %s select %d %d-%d\n", static_cast<int>(outcome.show),
                         outcome.from, outcome.to, Shown(outcome.text).c_str(), outcome.select,
                         outcome.selection.from, outcome.selection.to);
        switch (outcome.show) {
        case EditOutcome::Show::Replace:
            // The replaced range must lie in the control's text as it is before the patch.
            Check(outcome.from >= 0 && outcome.from <= outcome.to && outcome.to <= m_control.Length(),
                  "a replacement lies in the control's text");
            m_control.text.replace(static_cast<size_t>(outcome.from),
                                   static_cast<size_t>(outcome.to - outcome.from), outcome.text);
            break;
        case EditOutcome::Show::Render:
            Render();
            break;
        case EditOutcome::Show::Nothing:
            break;
        }
        m_caret = outcome.select ? outcome.selection : caret;
        const CharPos size = m_control.Length();
        // The caret is clamped into [0, length] and put in order, so the next step's Range and
        // TypeAt stay inside the text.
        m_caret = {std::clamp<CharPos>(m_caret.from, 0, size), std::clamp<CharPos>(m_caret.to, 0, size)};
        if (m_caret.to < m_caret.from)
            std::swap(m_caret.from, m_caret.to);
    }

    // The properties that must hold after every step: no fault in the editor's patched maps, no
    // model change the editor missed, the control showing the map's text, and the map equal to a
    // fresh walk of the body.
    void CheckShown()
    {
        Element* body = m_editor.Body();
        if (kTrace) {
            std::fprintf(stderr, "  after %s\n  control %s\n", Shown(body->InnerHtml()).c_str(),
                         Shown(m_control.text).c_str());
            for (const TextSpan& s : m_editor.Map().spans)
                std::fprintf(stderr, "    span %d+%d kind %d node %p%s offset %u data %u\n", s.cp, s.length,
                             static_cast<int>(s.kind), static_cast<void*>(s.node),
                             s.node && s.node->IsText() && static_cast<const Text*>(s.node)->Literal()
                                 ? " literal"
                                 : "",
                             s.offset, s.dataLength);
        }
        Check(m_editor.CheckFaults() == 0, "every patched map holds");
        Check(!m_editor.ModelChanged(), "the editor knows what it shows");
        const SurfaceMap& map = m_editor.Map();
        Check(m_control.text == map.text, "the control shows the map");
        Check(SameMap(map, MapSurface(body)), "the map is the model's");
        for (const TextSpan& s : map.spans) {
            if (!s.node)
                continue;
            const Node* n = s.node;
            // A span's node is followed up through its parents; a node taken out of the tree ends
            // at null instead of at the body.
            while (n && n != body)
                n = n->Parent();
            Check(n == body, "every span is on a live node of the body");
            // A text span must end within its node's data.
            if (s.kind == TextSpan::Kind::Text)
                Check(s.offset + s.dataLength <= static_cast<const Text*>(s.node)->Data().size(),
                      "a span lies in its node's text");
        }
        // Every text node under the body, in document order, is checked at every index for a lone
        // half of a pair.
        for (const Node* n = body; n; n = n->NextInOrder(body))
            if (n->IsText()) {
                const std::wstring& data = static_cast<const Text*>(n)->Data();
                for (size_t i = 0; i < data.size(); ++i)
                    Check(!IsLoneSurrogateAt(data, i), "no half of a surrogate pair is in the model");
            }
    }

    FuzzedDataProvider& m_in;
    CharStyle m_base;
    DocumentRef m_doc;
    SurfaceEditor m_editor;
    StringControl m_control;
    CharRange m_caret;
    std::vector<std::wstring> m_done;    // the document before each step that can be undone
    std::vector<std::wstring> m_undone;  // the document after each step undone
};

}  // namespace

// Each input is one session of at most 64 steps, ending early once the input runs out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    Session session(in);
    for (int steps = 0; steps < 64 && in.remaining_bytes() > 0; ++steps)
        session.Step();
    return 0;
}
