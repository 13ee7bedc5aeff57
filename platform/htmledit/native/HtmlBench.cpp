// Benchmark: parse and serialize an HTML answer of 100,000 sentence spans, the same
// parse with libgumbo, and the styling walk over the spans at 1x and 4x size.
#include "HtmlDocument.h"

#include <gumbo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

using namespace htmledit;

namespace {

// Runs the work `runs` times and returns the fastest wall time in seconds; the 1e9 start means the
// first run always sets the best, and with zero runs 1e9 comes back.
double Best(int runs, const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Each loop step writes one paragraph holding two spans, so `i` steps by 2 and `spans` counts
// spans; an odd count rounds up, so Answer(3) gives 4 spans.
std::string Answer(size_t spans)
{
    std::string s = "<html><body>";
    for (size_t i = 0; i < spans; i += 2) {
        s += "<p><span class=\"ZLHTML_ORG\">Line " + std::to_string(i) + ".</span>";
        s += "<span class=\"ZLHTML_TXN\">\xE6\x96\x87" + std::to_string(i) + "\xE3\x80\x82</span></p>\n";
    }
    return s + "</body></html>";
}

// Sets the same eight declarations on every span it is given, so each styled span costs the same
// number of Set calls.
void StyleSpan(Element* e)
{
    InlineStyle s = e->Style();
    s.Set(L"font-family", L"MS PGothic");
    s.Set(L"font-size", L"12pt");
    s.Set(L"font-weight", L"normal");
    s.Set(L"font-style", L"normal");
    s.Set(L"color", L"#a52a00");
    s.Set(L"display", L"inline");
    s.Set(L"visibility", L"visible");
    s.Set(L"position", L"static");
}

// Styles only spans of the two classes Answer writes, plus any span nested inside them; the return
// counts the outer spans only, which for Answer(100000) is 100000.
size_t StylingWalk(Document& doc)
{
    size_t styled = 0;
    ElementCollection all = doc.All();
    for (size_t i = 0; i < all.Length(); ++i) {
        ElementRef e = all.Item(i);
        if (!e->Is(HtmlTag::Span))
            continue;
        const std::wstring cls = e->ClassName();
        if (cls != L"ZLHTML_ORG" && cls != L"ZLHTML_TXN")
            continue;
        StyleSpan(e.get());
        ++styled;
        // Answer nests no spans, so this inner walk costs only the e->All() listing per span.
        ElementCollection inside = e->All();
        for (size_t k = 0; k < inside.Length(); ++k)
            if (inside.Item(k)->Is(HtmlTag::Span))
                StyleSpan(inside.Item(k).get());
    }
    return styled;
}

}  // namespace

int main()
{
    const std::string bytes = Answer(100000);
    const double mib = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    std::printf("answer: %.2f MiB, 100000 sentence spans\n", mib);

    DocumentRef doc = Document::Create();
    // The document is reused, so each run's LoadBytes replaces the tree the previous run built.
    const double parse = Best(5, [&] { doc->LoadBytes(bytes); });
    std::string saved;
    const double serialize = Best(5, [&] { saved = doc->SaveBytes(); });
    const double gumbo = Best(5, [&] {
        // The output is freed inside the timed work, as the model's load also discards its
        // previous tree.
        GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.data(), bytes.size());
        gumbo_destroy_output(&kGumboDefaultOptions, out);
    });
    std::printf("model parse:     %8.1f ms  %7.1f MiB/s\n", parse * 1e3, mib / parse);
    std::printf("model serialize: %8.1f ms  %7.1f MiB/s\n", serialize * 1e3, mib / serialize);
    std::printf("gumbo parse:     %8.1f ms  %7.1f MiB/s\n", gumbo * 1e3, mib / gumbo);
    // A ratio above 1 means the model parsed faster than gumbo.
    std::printf("parse speed, model / gumbo: %.2fx\n", gumbo / parse);

    // Hostile shapes of about 1 MiB each.
    auto repeat = [](const std::string& part, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i)
            out += part;
        return out;
    };
    // Each shape is tiled from a small part, for example "<ul><li>" 130000 times, which never
    // closes.
    const std::pair<const char*, std::string> hostile[] = {
        {"misnested formatting", repeat("<b><i>x</b></i>", 70000)},
        {"unclosed formatting", repeat("<b><i><u><s>", 90000)},
        {"deep lists", repeat("<ul><li>", 130000)},
        {"deep tables", repeat("<table><tr><td>", 70000)},
        {"many attributes", "<div" + repeat(" a=1 b=2 c", 100000) + ">"},
    };
    for (const auto& shape : hostile) {
        DocumentRef d = Document::Create();
        const double t = Best(3, [&] { d->LoadBytes(shape.second); });
        std::printf("hostile %-22s %.2f MiB in %6.1f ms\n", shape.first, shape.second.size() / (1024.0 * 1024.0),
                    t * 1e3);
    }

    double walk1 = 0;
    // Scale 1 comes first so `walk1` is set before any ratio is printed; the 1x line always shows
    // 1.00, and the 4x line shows how the walk grows with size.
    for (size_t scale : {1, 4}) {
        const std::string big = Answer(100000 * scale);
        DocumentRef d = Document::Create();
        d->LoadBytes(big);
        size_t styled = 0;
        // Parsing happens outside Best, so only the styling walk is timed.
        const double t = Best(3, [&] { styled = StylingWalk(*d); });
        if (scale == 1)
            walk1 = t;
        std::printf("styling walk %zux: %zu spans in %.1f ms (%.2fx of 1x)\n", scale, styled, t * 1e3, t / walk1);
    }
    return 0;
}
