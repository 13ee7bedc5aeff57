// Surface paragraphs to model elements.
#include "SurfaceRebuild.h"

namespace htmledit {

namespace {

std::wstring ParaCss(const ParaStyle& p)
{
    // Indexed by the Align value, so this order must follow Align's.
    static const wchar_t* kAlign[] = {L"left", L"center", L"right", L"justify"};
    std::wstring css;
    if (p.align != Align::Left)
        css += std::wstring(L"text-align:") + kAlign[static_cast<int>(p.align)] + L";";
    if (p.indentTwips > 0)
        css += L"margin-left:" + std::to_wstring(p.indentTwips / 20) + L"pt;";
    return css;
}

std::wstring CharCss(const CharStyle& c, bool inLink)
{
    std::wstring css;
    if (!c.face.empty())
        css += L"font-family:" + c.face + L";";
    if (c.halfPoints > 0)
        css += L"font-size:" + std::to_wstring(c.halfPoints / 2) + (c.halfPoints % 2 ? L".5pt;" : L"pt;");
    // Inside a link, kLinkColor is left out, since the hyperlink command sets that colour.
    if (c.color != CLR_INVALID && !(inLink && c.color == kLinkColor))
        css += L"color:" + CssColor(c.color) + L";";
    if (c.back != CLR_INVALID)
        css += L"background-color:" + CssColor(c.back) + L";";
    return css;
}

class Builder {
public:
    Builder(Document& doc, const std::vector<SurfaceObject>& objects) : m_doc(doc), m_objects(objects) {}

    ElementRef Make(const wchar_t* tag) { return m_doc.CreateElement(tag); }

    void Runs(Element& parent, const SurfaceParagraph& p)
    {
        const auto& runs = p.runs;
        for (size_t i = 0; i < runs.size();) {
            const int object = runs[i].style.object;
            // A run with no object, or with a number past the end of the object list, is plain
            // text.
            if (object < 0 || static_cast<size_t>(object) >= m_objects.size()) {
                Run(parent, runs[i], false);
                ++i;
                continue;
            }
            size_t j = i;
            // Consecutive runs of the same object form one element. For images and rules, their
            // text is not written.
            while (j < runs.size() && runs[j].style.object == object)
                ++j;
            const SurfaceObject& o = m_objects[object];
            if (o.kind == SurfaceObject::Kind::Link) {
                ElementRef a = Make(L"a");
                a->SetAttribute(L"href", o.target);
                for (size_t k = i; k < j; ++k)
                    Run(*a, runs[k], true);
                parent.AppendChild(a);
            } else if (o.kind == SurfaceObject::Kind::Image) {
                ElementRef img = Make(L"img");
                img->SetAttribute(L"src", o.target);
                parent.AppendChild(img);
            } else {
                parent.AppendChild(Make(L"hr"));
            }
            i = j;
        }
    }

    // A paragraph made only of rule runs gets no br after it.
    static bool RuleOnly(const SurfaceParagraph& p, const std::vector<SurfaceObject>& objects)
    {
        if (p.runs.empty())
            return false;
        for (const SurfaceRun& r : p.runs) {
            const int o = r.style.object;
            if (o < 0 || static_cast<size_t>(o) >= objects.size() || objects[o].kind != SurfaceObject::Kind::Rule)
                return false;
        }
        return true;
    }

private:
    void Run(Element& parent, const SurfaceRun& r, bool inLink)
    {
        const CharStyle& c = r.style;
        NodeRef node = m_doc.CreateTextNode(r.text);
        auto wrap = [&](const wchar_t* tag) {
            ElementRef e = Make(tag);
            e->AppendChild(node);
            node = e;
        };
        // Tags nest from s innermost out to b, with any span outermost. Underline is dropped
        // inside a link.
        if (c.strike)
            wrap(L"s");
        if (c.underline && !inLink)
            wrap(L"u");
        if (c.italic)
            wrap(L"i");
        if (c.bold)
            wrap(L"b");
        const std::wstring css = CharCss(c, inLink);
        if (!css.empty()) {
            ElementRef span = Make(L"span");
            span->SetAttribute(L"style", css);
            span->AppendChild(node);
            node = span;
        }
        parent.AppendChild(node);
    }

    Document& m_doc;
    const std::vector<SurfaceObject>& m_objects;
};

}  // namespace

void BuildBody(Document& doc, Element& body, const std::vector<SurfaceParagraph>& paragraphs,
               const std::vector<SurfaceObject>& objects)
{
    // All existing children of the body are replaced.
    body.RemoveChildren();
    Builder b(doc, objects);
    const size_t n = paragraphs.size();
    for (size_t i = 0; i < n;) {
        const ParaStyle& ps = paragraphs[i].para;
        size_t j = i;
        // Consecutive paragraphs with equal ParaStyle share one list or div.
        while (j < n && paragraphs[j].para == ps)
            ++j;
        const std::wstring css = ParaCss(ps);
        if (ps.list != ListKind::None) {
            ElementRef list = b.Make(ps.list == ListKind::Bullet ? L"ul" : L"ol");
            if (!css.empty())
                list->SetAttribute(L"style", css);
            // Each paragraph of a list becomes one li.
            for (size_t k = i; k < j; ++k) {
                ElementRef li = b.Make(L"li");
                b.Runs(*li, paragraphs[k]);
                list->AppendChild(li);
            }
            body.AppendChild(list);
        } else {
            ElementRef div;
            Element* container = &body;
            // Paragraphs without CSS go straight into the body, with no div around them.
            if (!css.empty()) {
                div = b.Make(L"div");
                div->SetAttribute(L"style", css);
                body.AppendChild(div);
                container = div.get();
            }
            for (size_t k = i; k < j; ++k) {
                b.Runs(*container, paragraphs[k]);
                // A br follows each paragraph, even at a group boundary, except the document's
                // last paragraph and rule-only ones.
                if (k + 1 < n && !Builder::RuleOnly(paragraphs[k], objects))
                    container->AppendChild(b.Make(L"br"));
            }
        }
        i = j;
    }
}

}  // namespace htmledit
