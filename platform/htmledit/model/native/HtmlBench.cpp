// Benchmark of the document model (run by hand, not a test): a translation answer of
// 100,000 sentence spans loaded from bytes and saved again, against libgumbo's parse of
// the same bytes in the same run; hostile shapes at 16k, 32k and 64k units with their
// growth; the styling walk over the answer's spans. Without libgumbo (the Wine build)
// the model's figures only.
#include "HtmlDocument.h"

#ifdef HTMLEDIT_BENCH_GUMBO
#include <gumbo.h>
#endif

#ifdef _WIN32
#include <windows.h>
#else
#include <malloc.h>
#include <time.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace htmledit;

namespace {

// CPU time of this thread: the machine is shared, and other work must not count.
double ThreadSeconds()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
#endif
}

// The best of `runs` rounds; a round repeats the work until it has taken a fifth of a
// second, since the thread times have a coarse tick on Windows.
double Best(int runs, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadSeconds();
        int done = 0;
        double took = 0;
        do {
            work();
            ++done;
            took = ThreadSeconds() - start;
        } while (took < 0.2);
        best = std::min(best, took / done);
    }
    return best;
}

double Mib(size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Sentence pairs in paragraphs of ten, as the translation library answers: source spans
// of English, translation spans of Japanese (UTF-8), a link now and then; about 4 MiB
// for 100,000 spans.
std::string Answer(size_t spans)
{
    std::string s = "<html><head><meta charset=\"utf-8\"></head><body>";
    for (size_t i = 0; i < spans; i += 2) {
        const std::string n = std::to_string(i / 2);
        if (i % 20 == 0)
            s += "<p>";
        s += "<span class=\"ZLHTML_ORG\">Line " + n + (i % 40 == 0 ? " <a href=\"#\">x</a>." : ".") +
             "</span><span class=\"ZLHTML_TXN\">\xE6\x96\x87" + n + "\xE3\x80\x82</span>";
        if (i % 20 == 18)
            s += "</p>\n";
    }
    return s + "</body></html>";
}

std::string Repeat(const std::string& part, size_t n)
{
    std::string out;
    out.reserve(part.size() * n);
    for (size_t i = 0; i < n; ++i)
        out += part;
    return out;
}

std::string ManyAttributes(const char* tag, size_t n)
{
    std::string s = std::string("<") + tag;
    for (size_t i = 0; i < n; ++i)
        s += " a" + std::to_string(i) + "=1";
    return s + ">x";
}

struct Shape {
    const char* name;
    std::function<std::string(size_t)> make;  // n = 16k, 32k, 64k
};

const Shape kShapes[] = {
    {"misnested formatting with attributes",
     [](size_t n) { return Repeat("<b class=c><i id=d>x</b></i>", n); }},
    {"ul li deep", [](size_t n) { return Repeat("<ul><li>", n) + "x"; }},
    {"attributes on body", [](size_t n) { return ManyAttributes("body", n); }},
    {"attributes on body, twice",
     [](size_t n) { return ManyAttributes("body", n) + ManyAttributes("body", n); }},
    {"body tags of one attribute each",
     [](size_t n) {
         std::string s = "x";
         for (size_t i = 0; i < n; ++i)
             s += "<body a" + std::to_string(i) + "=1>";
         return s;
     }},
    {"attributes on div, then tags", [](size_t n) { return ManyAttributes("div", n) + Repeat("<b>", n); }},
    {"text (n x 256 bytes)", [](size_t n) { return "<p>" + Repeat(std::string(255, 'a') + "\n", n); }},
    {"attribute value (n x 256 bytes)",
     [](size_t n) { return "<div title=\"" + Repeat(std::string(255, 'v') + "&", n) + "\">x</div>"; }},
};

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

// The walk the pad makes after a translation: every element, then the spans' insides.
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
        ElementCollection inside = e->All();
        for (size_t k = 0; k < inside.Length(); ++k) {
            ElementRef in = inside.Item(k);
            if (in->Is(HtmlTag::Span))
                StyleSpan(in.get());
        }
    }
    return styled;
}

}  // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
#ifdef __GLIBC__
    // glibc hands blocks over 32 MiB back to the system as soon as they are freed, and
    // page faults are slow on this kind of machine: the largest shapes would measure
    // the faults. Keeping the memory measures the model.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
    const std::string bytes = Answer(100000);
    const double mib = Mib(bytes.size());
    std::printf("answer: %.2f MiB, 100000 sentence spans (times: thread CPU time, best of several rounds)\n",
                mib);

    // The model's and libgumbo's rounds take turns, so that both meet the same load.
    DocumentRef doc = Document::Create();
    std::string saved;
    double parse = 1e30, serialize = 1e30;
#ifdef HTMLEDIT_BENCH_GUMBO
    double gumbo = 1e30;
#endif
    for (int round = 0; round < 5; ++round) {
        parse = std::min(parse, Best(1, [&] { doc->LoadBytes(bytes); }));
        serialize = std::min(serialize, Best(1, [&] { saved = doc->SaveBytes(); }));
#ifdef HTMLEDIT_BENCH_GUMBO
        gumbo = std::min(gumbo, Best(1, [&] {
                             GumboOutput* out =
                                 gumbo_parse_with_options(&kGumboDefaultOptions, bytes.data(), bytes.size());
                             gumbo_destroy_output(&kGumboDefaultOptions, out);
                         }));
#endif
    }
    const double both = parse + serialize;
    std::printf("model parse:             %8.1f ms  %7.1f MiB/s\n", parse * 1e3, mib / parse);
    std::printf("model serialize:         %8.1f ms  %7.1f MiB/s\n", serialize * 1e3, mib / serialize);
    std::printf("model parse + serialize: %8.1f ms  %7.1f MiB/s\n", both * 1e3, mib / both);
#ifdef HTMLEDIT_BENCH_GUMBO
    std::printf("gumbo parse:             %8.1f ms  %7.1f MiB/s\n", gumbo * 1e3, mib / gumbo);
    std::printf("model parse + serialize vs gumbo parse: %.2fx; model parse alone: %.2fx\n", gumbo / both,
                gumbo / parse);
#endif

    {
        DocumentRef d = Document::Create();
        d->LoadBytes(bytes);
        size_t styled = 0;
        const double t = Best(3, [&] { styled = StylingWalk(*d); });
        std::string out;
        const double save = Best(3, [&] { out = d->SaveBytes(); });
        std::printf("styling walk: %zu spans in %.1f ms; styled answer saved in %.1f ms\n", styled, t * 1e3,
                    save * 1e3);
    }

    std::printf("hostile shapes, load + save (ms) at 16k / 32k / 64k units, growth 16k->64k (linear: 4)\n");
    for (const Shape& shape : kShapes) {
        double times[3] = {};
        size_t size64 = 0;
        for (int k = 0; k < 3; ++k) {
            const size_t n = size_t{16384} << k;
            const std::string input = shape.make(n);
            size64 = input.size();
            DocumentRef d = Document::Create();
            times[k] = Best(3, [&] {
                d->LoadBytes(input);
                d->SaveBytes();
            });
        }
        std::printf("  %-38s %8.1f %8.1f %8.1f  x%.1f  (%.1f MiB at 64k)\n", shape.name, times[0] * 1e3,
                    times[1] * 1e3, times[2] * 1e3, times[2] / times[0], Mib(size64));
    }
    return 0;
}
