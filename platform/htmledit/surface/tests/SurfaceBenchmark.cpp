// Benchmark of the editing surface (run by hand, not by CTest). Every figure beside the
// bare RichEdit control's on the same input, each case in a process of its own so that
// its peak memory is its own:
//   10,000 short paragraphs to the first paint, against the control streaming the same RTF;
//   one paragraph of 8,000 words (40 KB), then 200 KB and 1 MiB one-line texts (the
//   bare control is given the line as its text);
//   100,000 and 400,000 styled spans to the first paint, and one typed character in each:
//   the surface's work to put the model in step beside the control's whole WM_CHAR;
//   the translate command on a 1 MiB quoted mail (the pad's benchmark, when built).
// With --show N it shows a short styled Japanese answer for N seconds, for a screenshot.
#include "EditSurface.h"
#include "RtfWriter.h"

#include <commctrl.h>
#include <psapi.h>
#include <richedit.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace htmledit;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

double PeakMegabytes()
{
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return static_cast<double>(std::max(pmc.PeakPagefileUsage, pmc.PeakWorkingSetSize)) / (1024.0 * 1024.0);
}

std::wstring Answer(int spans)
{
    std::wstring html;
    for (int i = 0; i < spans / 2; ++i) {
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
        InlineStyle s = e->Style();
        s.Set(L"font-family", source ? L"Arial" : L"ＭＳ 明朝");
        s.Set(L"font-size", source ? L"11pt" : L"12pt");
        s.Set(L"font-weight", source ? L"normal" : L"bold");
        s.Set(L"color", source ? L"#000000" : L"#a52a00");
    }
}

std::wstring ShortParagraphs(int count)
{
    std::wstring html;
    for (int i = 0; i < count; ++i)
        html += L"<p>Paragraph " + std::to_wstring(i) + L" of the file, a short one with some words.</p>";
    return html;
}

std::wstring OneLine(size_t bytes, const wchar_t* piece = L"word ")
{
    std::wstring text;
    while (text.size() < bytes)
        text += piece;
    text.resize(bytes);
    return L"<div>" + text + L"</div>";
}

HWND TopWindow()
{
    return CreateWindowExW(0, L"STATIC", L"surface", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20,
                           20, 900, 600, nullptr, nullptr, nullptr, nullptr);
}

DWORD CALLBACK FromString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done)
{
    auto* in = reinterpret_cast<std::pair<const std::string*, size_t>*>(cookie);
    const LONG n =
        static_cast<LONG>(std::min<size_t>(in->first->size() - in->second, static_cast<size_t>(size)));
    memcpy(buffer, in->first->data() + in->second, n);
    in->second += n;
    *done = n;
    return 0;
}

// The bare control: the stream in one go (RTF, or UTF-16 text), then painted.
double BareStream(const std::string& bytes, WPARAM format)
{
    RenderedRtf out;
    out.rtf = bytes;
    LoadLibraryW(L"msftedit.dll");
    HWND top = TopWindow();
    RECT rc;
    GetClientRect(top, &rc);
    HWND edit = CreateWindowExW(0, L"RICHEDIT50W", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 0,
                                0, rc.right, rc.bottom, top, nullptr, nullptr, nullptr);
    SendMessageW(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    Pump();
    const auto t0 = Clock::now();
    std::pair<const std::string*, size_t> cookie{&out.rtf, 0};
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&cookie), 0, FromString};
    SendMessageW(edit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es));
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const double seconds = Seconds(t0, Clock::now());
    DestroyWindow(top);
    return seconds;
}

double BareRtf(const std::string& rtf)
{
    return BareStream(rtf, SF_RTF);
}

// The bare control on the same RTF as the surface writes; a single line as its text.
double Bare(const std::wstring& html, bool asText)
{
    DocumentRef doc = Document::Create();
    doc->Body()->SetInnerHtml(html);
    Style(*doc);
    if (asText) {
        const std::wstring text = doc->Body()->InnerText();
        return BareStream(
            std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)),
            SF_TEXT | SF_UNICODE);
    }
    return BareRtf(RenderRtf(doc->Body(), CharStyle{L"ＭＳ Ｐゴシック", 24}, kRtfPieceBytes, Rgb(0, 0, 0),
                             RtfCodePage{932, 128})
                       .rtf);
}

struct Surface {
    HWND top = TopWindow();
    EditSurface surface;
    DocumentRef doc = Document::Create();
    Surface()
    {
        RECT rc;
        GetClientRect(top, &rc);
        surface.Create(top, 100, rc);
        surface.Attach(doc);
    }
    ~Surface() { DestroyWindow(top); }
    // Seconds from the model's change to the first paint.
    double Show(const std::wstring& html)
    {
        doc->Body()->SetInnerHtml(html);
        Style(*doc);
        Pump();
        const auto t0 = Clock::now();
        surface.RenderIfChanged();
        RedrawWindow(surface.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return Seconds(t0, Clock::now());
    }
    // One typed character: the seconds the control's WM_CHAR took in all, and of them
    // the seconds the surface spent putting the model in step (inside the control's
    // change notice). Negative when the surface read the whole text or the model did
    // not follow.
    struct Typed {
        double all = -1, inStep = -1;
    };
    static LRESULT CALLBACK TimeChange(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref)
    {
        if (msg != WM_COMMAND || HIWORD(wp) != EN_CHANGE)
            return DefSubclassProc(h, msg, wp, lp);
        const auto t0 = Clock::now();
        const LRESULT r = DefSubclassProc(h, msg, wp, lp);
        *reinterpret_cast<double*>(ref) += Seconds(t0, Clock::now());
        return r;
    }
    Typed Type()
    {
        double inStep = 0;
        // Installed after the surface's own: it runs first and times the surface's.
        SetWindowSubclass(top, TimeChange, 1, reinterpret_cast<DWORD_PTR>(&inStep));
        CHARRANGE at{5, 5};
        SendMessageW(surface.GetHwnd(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
        const unsigned reads = surface.ReadCount();
        const unsigned windows = surface.WindowReadCount();
        const std::wstring before = doc->Body()->InnerText();
        const auto t0 = Clock::now();
        SendMessageW(surface.GetHwnd(), WM_CHAR, L'x', 1);
        const double all = Seconds(t0, Clock::now());
        RemoveWindowSubclass(top, TimeChange, 1);
        if (surface.ReadCount() != reads || surface.WindowReadCount() != windows + 1 ||
            doc->Body()->InnerText() != before.substr(0, 5) + L"x" + before.substr(5))
            return {};
        return {all, inStep};
    }
};

// One case in this process: "<seconds> <peak MB> [<seconds>]".
std::string RunCase(const std::wstring& name)
{
    std::ostringstream out;
    auto html = [&]() -> std::wstring {
        if (name.find(L"paragraphs") != std::wstring::npos)
            return ShortParagraphs(10000);
        if (name.find(L"line40k") != std::wstring::npos)
            return OneLine(40000);
        if (name.find(L"line200k") != std::wstring::npos)
            return OneLine(200000);
        if (name.find(L"line1m") != std::wstring::npos)
            return OneLine(1 << 20);
        if (name.find(L"japanese50k") != std::wstring::npos)
            return OneLine(50000, L"日本語の文章です");
        if (name.find(L"japanese200k") != std::wstring::npos)
            return OneLine(200000, L"日本語の文章です");
        if (name.find(L"japanese1m") != std::wstring::npos)
            return OneLine(1 << 20, L"日本語の文章です");
        if (name.find(L"spans400k") != std::wstring::npos)
            return Answer(400000);
        return Answer(100000);
    };
    const std::wstring text = html();
    if (name.rfind(L"bare-", 0) == 0) {
        out << Bare(text, name.find(L"line") != std::wstring::npos) << ' ' << PeakMegabytes();
        return out.str();
    }
    Surface s;
    const double shown = s.Show(text);
    out << shown << ' ' << PeakMegabytes();
    if (name == L"spans100k" || name == L"spans400k") {
        // The median of five: the control's own time varies with what else runs.
        std::vector<Surface::Typed> runs;
        for (int i = 0; i < 5; ++i)
            runs.push_back(s.Type());
        auto median = [&](double Surface::Typed::*field) {
            std::vector<double> v;
            for (const auto& r : runs)
                v.push_back(r.*field);
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const bool allLocal =
            std::all_of(runs.begin(), runs.end(), [](const auto& r) { return r.inStep >= 0; });
        out << ' ' << (allLocal ? median(&Surface::Typed::inStep) : -1.0) << ' '
            << median(&Surface::Typed::all);
    }
    return out.str();
}

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// Runs this program on one case in a process of its own; its answer, or "" on failure.
std::string Child(const std::wstring& name, DWORD timeoutMs)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring result = std::wstring(temp) + L"surface-bench-" + name + L".txt";
    DeleteFileW(result.c_str());
    std::wstring command = L"\"" + OwnPath() + L"\" --case " + name + L" \"" + result + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return {};
    if (WaitForSingleObject(pi.hProcess, timeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::ifstream in(result.c_str());
    std::string line;
    std::getline(in, line);
    in.close();
    DeleteFileW(result.c_str());
    return line;
}

struct Figure {
    double seconds = -1, megabytes = -1, inStep = -1, typed = -1;
};

Figure Measure(const std::wstring& name, DWORD timeoutMs = 600000)
{
    Figure f;
    std::istringstream in(Child(name, timeoutMs));
    in >> f.seconds >> f.megabytes >> f.inStep >> f.typed;
    return f;
}

void Print(const char* what, const Figure& ours, const Figure& bare)
{
    std::printf(
        "%-34s pad %8.3f s %7.0f MB   bare control %8.3f s %7.0f MB   ratio %5.2f time %5.2f memory\n", what,
        ours.seconds, ours.megabytes, bare.seconds, bare.megabytes, ours.seconds / bare.seconds,
        ours.megabytes / bare.megabytes);
    std::fflush(stdout);
}

void Show(int seconds)
{
    Surface s;
    s.Show(L"<div><span class=ZLHTML_ORG>Thank you for your mail of 3 May.</span>"
           L"<span class=ZLHTML_TXN>5月3日のメールをありがとうございました。</span></div>"
           L"<div><span class=ZLHTML_ORG>The meeting is moved to <a href=\"http://x.example/\">room "
           L"4</a>.</span>"
           L"<span class=ZLHTML_TXN>会議は<a href=\"http://x.example/\">4号室</a>に移されます。</span></div>"
           L"<div style=\"text-align:center\"><b>中央</b> <i>斜体</i> <u>下線</u></div>"
           L"<ul><li>箇条書き一</li><li>箇条書き二</li></ul><hr><div>以上です。</div>");
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        Pump();
        Sleep(20);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 3 && std::wstring(argv[1]) == L"--show") {
        Show(_wtoi(argv[2]));
        return 0;
    }
    if (argc >= 3 && std::wstring(argv[1]) == L"--rtf") {
        // The bare control on an RTF file, for finding out what it is slow at.
        std::ifstream in(argv[2], std::ios::binary);
        const std::string rtf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const double seconds = BareRtf(rtf);
        std::printf("%.3f s %.0f MB\n", seconds, PeakMegabytes());
        return 0;
    }
    if (argc >= 4 && std::wstring(argv[1]) == L"--case") {
        const std::string answer = RunCase(argv[2]);
        std::ofstream(argv[3]) << answer << "\n";
        return 0;
    }
    const bool only = argc >= 2;
    auto wanted = [&](const wchar_t* name) {
        return !only || std::wstring(argv[1]).find(name) != std::wstring::npos;
    };

    if (wanted(L"paragraphs"))
        Print("10,000 short paragraphs, paint", Measure(L"paragraphs"), Measure(L"bare-paragraphs"));
    Figure line40k{};
    if (wanted(L"line")) {
        line40k = Measure(L"line40k");
        const Figure bare40k = Measure(L"bare-line40k");
        Print("one paragraph of 8,000 words", line40k, bare40k);
        for (const auto& [name, bytes] :
             {std::pair{L"line200k", 200000.0}, std::pair{L"line1m", 1048576.0}}) {
            const Figure f = Measure(name);
            std::printf("%-34ls pad %8.3f s %7.0f MB   memory / (bare 40 KB scaled) %5.2f\n", name, f.seconds,
                        f.megabytes, f.megabytes / (bare40k.megabytes * bytes / 40000));
            std::fflush(stdout);
        }
    }
    if (wanted(L"japanese")) {
        const Figure j1 = Measure(L"japanese50k"), j4 = Measure(L"japanese200k");
        const Figure j20 = Measure(L"japanese1m");
        std::printf(
            "one Japanese line, 50,000 characters: %.3f s %.0f MB; 200,000: %.3f s %.0f MB; ratio %.2f\n",
            j1.seconds, j1.megabytes, j4.seconds, j4.megabytes, j4.seconds / j1.seconds);
        std::printf("one Japanese line of 1 MiB: %.3f s %.0f MB\n", j20.seconds, j20.megabytes);
        std::fflush(stdout);
    }
    if (wanted(L"spans")) {
        const Figure s1 = Measure(L"spans100k"), s4 = Measure(L"spans400k");
        Print("100,000 styled spans, paint", s1, Measure(L"bare-spans100k"));
        Print("400,000 styled spans, paint", s4, Measure(L"bare-spans400k"));
        std::printf("400,000 / 100,000 spans first paint %.2f\n", s4.seconds / s1.seconds);
        for (const auto& [spans, f] : {std::pair{"100,000", s1}, std::pair{"400,000", s4}})
            std::printf(
                "one typed character in %s spans: the surface's in-step work %.1f ms of the control's "
                "WM_CHAR %.1f ms (its own %.1f ms)\n",
                spans, f.inStep * 1000, f.typed * 1000, (f.typed - f.inStep) * 1000);
        std::fflush(stdout);
    }
    if (wanted(L"translate")) {
        const std::wstring own = OwnPath();
        const std::wstring bin = own.substr(0, own.find_last_of(L'\\') + 1);
        std::wstring command = L"\"" + bin + L"pad_translate_bench\\pad_translate_benchmark.exe\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        std::printf("the translate command on a 1 MiB quoted mail in the view:\n");
        std::fflush(stdout);
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
            WaitForSingleObject(pi.hProcess, 600000);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        } else {
            std::printf("  (pad_translate_benchmark is not built)\n");
        }
    }
    return 0;
}
