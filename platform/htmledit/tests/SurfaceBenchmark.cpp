// Benchmark of the editing surface (run by hand, not by CTest): a styled answer of
// 100,000 spans and of four times that, shown on the surface, then one typed character
// and the model rebuilt. With --show N it shows a short styled Japanese answer for N
// seconds instead, for a screenshot.
#include "EditSurface.h"
#include "RtfWriter.h"

#include <richedit.h>

#include <chrono>
#include <cstdio>
#include <string>

using namespace htmledit;
using Clock = std::chrono::steady_clock;

namespace {

// Milliseconds from a to b as a double, so sub-millisecond steps are kept until printf rounds them
// with %.0f.
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Dispatches every message already queued for this thread and returns without waiting, so the work
// those messages cause falls inside whichever timing is running.
void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

// Builds spans/2 pairs, each an English span of class ZLHTML_ORG and a Japanese one of class
// ZLHTML_TXN, ten pairs to a div. For spans = 100000: 50000 pairs in 5000 divs.
std::wstring Answer(int spans)
{
    std::wstring html;
    for (int i = 0; i < spans / 2; ++i) {
        // i = 0 opens the first div, and every tenth pair after it closes the previous div and
        // opens the next; the return closes the last one.
        if (i % 10 == 0)
            html += i ? L"</div><div>" : L"<div>";
        html += L"<span class=ZLHTML_ORG>The sentence number " + std::to_wstring(i) + L" is here. </span>";
        html += L"<span class=ZLHTML_TXN>これは" + std::to_wstring(i) + L"番目の文です。</span>";
    }
    return html + L"</div>";
}

// The way the pad styles an answer: inline properties on every marked span.
void Style(Document& doc)
{
    ElementCollection all = doc.All();
    for (size_t i = 0; i < all.Length(); ++i) {
        ElementRef e = all.Item(i);
        const bool source = e->ClassName() == L"ZLHTML_ORG";
        if (!source && e->ClassName() != L"ZLHTML_TXN")
            continue;
        // Source spans get Arial at 11pt and normal weight; the others get the Japanese face at
        // 12pt, bold, in the other colour. The remaining four properties are the same for both.
        InlineStyle s = e->Style();
        s.Set(L"font-family", source ? L"Arial" : L"ＭＳ 明朝");
        s.Set(L"font-size", source ? L"11pt" : L"12pt");
        s.Set(L"font-weight", source ? L"normal" : L"bold");
        s.Set(L"font-style", L"normal");
        s.Set(L"color", source ? L"#000000" : L"#a52a00");
        s.Set(L"display", L"inline");
        s.Set(L"visibility", L"visible");
        s.Set(L"position", L"static");
    }
}

// A visible top-level STATIC window, with the surface as a child (id 100) filling its client area.
// Destroying the top window also destroys the child.
struct Window {
    HWND top = nullptr;
    EditSurface surface;
    Window()
    {
        top = CreateWindowExW(0, L"STATIC", L"surface", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                              900, 600, nullptr, nullptr, nullptr, nullptr);
        RECT rc;
        GetClientRect(top, &rc);
        surface.Create(top, 100, rc);
    }
    ~Window() { DestroyWindow(top); }
};

// Times one document of `spans` spans in four steps: model built and styled, RTF written on its
// own, the first render and paint, and the model rebuilt after one typed character. Paint and
// rebuild come back through the out parameters.
void Run(int spans, double& paint, double& rebuild)
{
    Window w;
    DocumentRef doc = Document::Create();
    w.surface.Attach(doc);
    const auto m0 = Clock::now();
    doc->Body()->SetInnerHtml(Answer(spans));
    Style(*doc);
    Pump();
    printf("%d spans: model built and styled in %.0f ms\n", spans, Ms(m0, Clock::now()));
    fflush(stdout);
    const auto g0 = Clock::now();
    // Used only for its time and its size; the surface is not given this RTF.
    const RenderedRtf rtf = RenderRtf(doc->Body(), CharStyle{L"ＭＳ Ｐゴシック", 24});
    printf("%d spans: RTF of %zu bytes written in %.0f ms\n", spans, rtf.rtf.size(), Ms(g0, Clock::now()));
    const auto t0 = Clock::now();
    w.surface.RenderIfChanged();
    // RDW_UPDATENOW paints synchronously, so t1 is read after the paint itself and not merely
    // after invalidation.
    RedrawWindow(w.surface.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto t1 = Clock::now();
    paint = Ms(t0, t1);
    // An empty range at offset 5 puts the caret there. The Pump then lets the surface handle
    // whatever the WM_CHAR queued before t2 is read.
    CHARRANGE at{5, 5};
    SendMessageW(w.surface.GetHwnd(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
    SendMessageW(w.surface.GetHwnd(), WM_CHAR, L'x', 1);
    Pump();
    const auto t2 = Clock::now();
    // Only this call lies between t2 and t3, so `rebuild` times reading the edited surface back
    // into a model.
    DocumentRef back = w.surface.GetDocument();
    const auto t3 = Clock::now();
    rebuild = Ms(t2, t3);
    fflush(stdout);
    printf("%d spans: first paint %.0f ms, rebuild after one character %.0f ms (%zu elements after)\n", spans, paint,
           rebuild, back->All().Length());
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 3 && std::wstring(argv[1]) == L"--show") {
        Window w;
        DocumentRef doc = Document::Create();
        w.surface.Attach(doc);
        doc->Body()->SetInnerHtml(
            L"<div><span class=ZLHTML_ORG>Thank you for your mail of 3 May.</span>"
            L"<span class=ZLHTML_TXN>5月3日のメールをありがとうございました。</span></div>"
            L"<div><span class=ZLHTML_ORG>The meeting is moved to <a href=\"http://x.example/\">room 4</a>.</span>"
            L"<span class=ZLHTML_TXN>会議は<a href=\"http://x.example/\">4号室</a>に移されます。</span></div>"
            L"<div style=\"text-align:center\"><b>中央</b> <i>斜体</i> <u>下線</u></div>"
            L"<ul><li>箇条書き一</li><li>箇条書き二</li></ul><hr><div>以上です。</div>");
        Style(*doc);
        w.surface.RenderIfChanged();
        // _wtoi gives 0 for a non-number, and the loop then ends at once. Otherwise messages are
        // pumped every 20 ms, so the window keeps painting.
        const auto end = Clock::now() + std::chrono::seconds(_wtoi(argv[2]));
        while (Clock::now() < end) {
            Pump();
            Sleep(20);
        }
        return 0;
    }
    const int spans = argc >= 2 ? _wtoi(argv[1]) : 100000;
    double p1, r1, p4, r4;
    Run(spans, p1, r1);
    Run(spans * 4, p4, r4);
    // A ratio near 4.00 means the time grows in step with the span count.
    printf("ratio 4x/1x: first paint %.2f, rebuild %.2f\n", p4 / p1, r4 / r1);
    return 0;
}
