// The whole program as a user meets it, beside the bare RichEdit control (not a test:
// `make bench-pad`, or by hand under Wine). Each run starts the real Quillnote.exe as a
// process and times it from here, on the screen: from the start to the painted document
// (opened with a file on the command line, then its window opened from the notification
// area), from the translate command to the painted answer, from a key press to the
// painted character; its peak memory (VmHWM) is read before it ends. The bare control
// (bare_richedit.exe) runs in a fresh process of its own on the same content and formats
// written as cheap RTF, interleaved with the pad's runs; with --own a second bare run
// holds the pad's own RTF of the same model. Medians of the runs.
//
//   pad_program_bench.exe [--runs N] [--own] [--timeout S] [case:size ...]
// Cases: open-paragraphs:<count>, open-mail:<KiB>, open-spans:<count>,
// translate-mail:<KiB> (the mail opened as a file, then translated),
// translate-paste:<KiB> (the mail pasted into the empty pad, then translated),
// type-mail:<KiB> (a key typed after translating the mail),
// hotkey-after:<KiB> (a short selection of another program translated with the hot key
// after translating the mail; 0: in the pad just started, for the usual figure).
#include "BenchInputs.h"
#include "DocumentTranslation.h"
#include "ResultStyling.h"
#include "RtfWriter.h"
#include "TestSupport.h"
#include "classlib.h"

#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kOpenCommand = 32950;
constexpr UINT kExitCommand = 32952;
constexpr UINT kTranslateCommand = 32772;
constexpr wchar_t kPadTitle[] = L"クイルノート";
constexpr wchar_t kBareTitle[] = L"bare richedit";
constexpr int kTypedKeys = 3;

CWinApp theApp(L"pad_program_bench");

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double g_timeout = 180;

// What one run measured; a negative time: not painted within the timeout.
struct Figure {
    double seconds = -1;
    double megabytes = -1;
    double typed = -1;  // seconds, the median of the keys
};

// A child process, ended (by its window's exit or by force) when this goes.
class Child {
public:
    bool Start(const std::wstring& exe, const std::wstring& arguments)
    {
        std::wstring command = L"\"" + exe + L"\" " + arguments;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\') + 1);
        return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                              &si, &m_pi) != FALSE;
    }
    ~Child()
    {
        if (!m_pi.hProcess)
            return;
        if (WaitForSingleObject(m_pi.hProcess, 15000) != WAIT_OBJECT_0)
            TerminateProcess(m_pi.hProcess, 1);
        WaitForSingleObject(m_pi.hProcess, 15000);
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
    DWORD Pid() const { return m_pi.dwProcessId; }
    double PeakMegabytes() const
    {
        PROCESS_MEMORY_COUNTERS pmc{};
        pmc.cb = sizeof pmc;
        if (!GetProcessMemoryInfo(m_pi.hProcess, &pmc, sizeof pmc))
            return -1;
        return static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0);
    }
    bool Running() const { return WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT; }

private:
    PROCESS_INFORMATION m_pi{};
};

struct FindTop {
    DWORD pid;
    const wchar_t* title;
    HWND found = nullptr;
};

BOOL CALLBACK FindTopProc(HWND window, LPARAM param)
{
    auto* f = reinterpret_cast<FindTop*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (pid != f->pid || lstrcmpW(title, f->title) != 0 ||
        (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
        return TRUE;
    f->found = window;
    return FALSE;
}

HWND TopWindow(DWORD pid, const wchar_t* title)
{
    FindTop f{pid, title};
    EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

BOOL CALLBACK FindEditProc(HWND window, LPARAM param)
{
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (lstrcmpiW(name, L"RICHEDIT50W") != 0 || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

// The visible editor of a top-level window: the pad may replace it with each render.
HWND EditOf(HWND top)
{
    HWND edit = nullptr;
    if (top)
        EnumChildWindows(top, FindEditProc, reinterpret_cast<LPARAM>(&edit));
    return edit;
}

// A box of the editor's first lines, clear of the caret at the start of the text.
bool BoxOf(HWND edit, RECT& box)
{
    RECT client{};
    if (!edit || !GetClientRect(edit, &client) || client.right < 80 || client.bottom < 30)
        return false;
    POINT origin{0, 0};
    ClientToScreen(edit, &origin);
    box = {origin.x + 24, origin.y + 2, origin.x + std::min<LONG>(client.right - 4, 260),
           origin.y + std::min<LONG>(client.bottom - 2, 44)};
    return true;
}

// The pixels of `box` on the screen.
std::vector<DWORD> Capture(const RECT& box)
{
    const int w = box.right - box.left, h = box.bottom - box.top;
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, box.left, box.top, SRCCOPY);
    GdiFlush();
    memcpy(pixels.data(), bits, pixels.size() * sizeof(DWORD));
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A backdrop of a colour no editor shows, under every window: what a closed program
// left on the screen is painted over before the next run, and an editor not painted yet
// shows it through.
constexpr COLORREF kBackdrop = RGB(255, 0, 255);
HWND g_backdrop = nullptr;

LRESULT CALLBACK BackdropProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_WINDOWPOSCHANGING)
        reinterpret_cast<WINDOWPOS*>(lParam)->hwndInsertAfter = HWND_BOTTOM;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

DWORD WINAPI BackdropThread(LPVOID ready)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = BackdropProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(kBackdrop);
    wc.lpszClassName = L"ProgramBenchBackdrop";
    RegisterClassW(&wc);
    g_backdrop = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                 nullptr, wc.hInstance, nullptr);
    SetWindowPos(g_backdrop, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetEvent(static_cast<HANDLE>(ready));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

void ShowBackdrop()
{
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CloseHandle(CreateThread(nullptr, 0, BackdropThread, ready, 0, nullptr));
    WaitForSingleObject(ready, 10000);
    CloseHandle(ready);
}

// Paints the backdrop again and waits until it shows.
void ClearScreen()
{
    RedrawWindow(g_backdrop, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(g_backdrop, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
    Sleep(100);
}

bool IsBackdrop(DWORD pixel)
{
    return (pixel & 0xFFFFFF) == 0xFF00FF;
}

// Text drawn: pixels of more than one colour, and none of the backdrop.
bool HasText(const std::vector<DWORD>& pixels)
{
    return std::none_of(pixels.begin(), pixels.end(), IsBackdrop) &&
           std::any_of(pixels.begin(), pixels.end(), [&](DWORD p) { return p != pixels.front(); });
}

// Polls until `done` or the timeout; the seconds since `start`, or -1.
double WaitFor(double start, const std::function<bool()>& done, double timeout = g_timeout)
{
    while (Now() - start < timeout) {
        if (done())
            return Now() - start;
        Sleep(3);
    }
    return -1;
}

// Whether the thread of `window` answers within `ms` (it is back in its message loop).
bool Answers(HWND window, UINT ms, LRESULT* result = nullptr, UINT msg = WM_NULL)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, msg, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, ms, &answer))
        return false;
    if (result)
        *result = static_cast<LRESULT>(answer);
    return true;
}

// The editor holds text and its first lines are on the screen.
bool Painted(HWND top)
{
    HWND edit = EditOf(top);
    RECT box;
    return edit && BoxOf(edit, box) && HasText(Capture(box));
}

// Waits until the program is idle and its picture holds still, then captures the box.
std::vector<DWORD> Settled(HWND top, RECT& box)
{
    std::vector<DWORD> last;
    for (int i = 0; i < 200; ++i) {
        Answers(top, 60000);
        Sleep(60);
        HWND edit = EditOf(top);
        if (!edit || !BoxOf(edit, box))
            continue;
        std::vector<DWORD> now = Capture(box);
        if (now == last)
            return now;
        last = std::move(now);
    }
    return last;
}

void Key(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

bool BringForward(HWND top)
{
    for (int i = 0; i < 100 && GetForegroundWindow() != top; ++i) {
        SetForegroundWindow(top);
        Sleep(20);
    }
    return GetForegroundWindow() == top;
}

// Types `kTypedKeys` keys at the caret (the start of the text): from each press to its
// painted character; the median, or -1.
double TypeKeys(HWND top)
{
    if (!BringForward(top))
        return -1;
    std::vector<double> times;
    for (int k = 0; k < kTypedKeys; ++k) {
        RECT box;
        const std::vector<DWORD> before = Settled(top, box);
        if (before.empty())
            return -1;
        const double start = Now();
        Key('X', false);
        Key('X', true);
        const double t = WaitFor(
            start, [&] { return Capture(box) != before; }, 120);
        if (t < 0)
            return -1;
        times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

LONG TextLength(HWND top)
{
    HWND edit = EditOf(top);
    LRESULT n = -1;
    if (!edit || !Answers(edit, 100, &n, WM_GETTEXTLENGTH))
        return -1;
    return static_cast<LONG>(n);
}

enum class Kind { Open, Translate, Paste, Type, HotKey };

struct Case {
    Kind kind;
    std::string name;
    size_t size;
    std::string html;       // the file the pad opens ("" for a paste)
    std::wstring pasted;    // what a paste puts in
    std::wstring htmlPath;  // where it lies
    std::wstring cheapRtf;  // the bare control's file
    std::wstring ownRtf;    // the pad's own RTF of the same model, with --own
    std::string cheapHead;
};

struct Setup {
    std::wstring folder;  // the pad's copy and the inputs, ending in a backslash
    std::wstring pad;
    std::wstring bare;
    std::wstring selection;  // the program whose selection the hot key translates
    std::wstring selectionFile;
    int width = 480, height = 380;  // the pad's editor, measured on its first run
};

void Put(const std::wstring& text)
{
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

// Another program holds a short selection; the hot key is pressed on the display: from
// the press to the pad in front with the selection's answer painted; -1 on time out.
double HotKeyTranslation(const Setup& setup, HWND frame)
{
    RECT box;
    Settled(frame, box);
    Child other;
    if (!other.Start(setup.selection, L"\"" + setup.selectionFile + L"\""))
        return -1;
    HWND window = nullptr;
    WaitFor(
        Now(), [&] { return (window = TopWindow(other.Pid(), L"選択サンプル")) != nullptr; }, 30);
    if (!window || !BringForward(window))
        return -1;
    Settled(window, box);
    const double pressed = Now();
    if (testing_support::RunUnix("xdotool key ctrl+m") != 0)
        return -1;
    const double seconds = WaitFor(pressed, [&] {
        const LONG n = TextLength(frame);
        return GetForegroundWindow() == frame && n > 0 && n < 20000 && Painted(frame);
    });
    PostMessageW(window, WM_CLOSE, 0, 0);
    return seconds;
}

Figure RunPad(Setup& setup, const Case& c)
{
    Figure f;
    ClearScreen();
    Child pad;
    const double start = Now();
    if (!pad.Start(setup.pad, c.htmlPath.empty() ? L"" : L"\"" + c.htmlPath + L"\""))
        return f;
    HWND frame = nullptr;
    WaitFor(
        start, [&] { return (frame = TopWindow(pad.Pid(), kPadTitle)) != nullptr && Answers(frame, 50); },
        60);
    if (!frame)
        return f;
    PostMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    const bool empty = c.htmlPath.empty();
    const double opened = WaitFor(start, [&] { return empty ? EditOf(frame) != nullptr : Painted(frame); });
    // The bare control gets the size of the pad's editor, once the frame has its place.
    RECT client{};
    if (WaitFor(
            Now(),
            [&] {
                return GetClientRect(EditOf(frame), &client) && client.right >= 100 && client.bottom >= 50;
            },
            10) >= 0) {
        setup.width = client.right;
        setup.height = client.bottom;
    }
    if (c.kind == Kind::Open || opened < 0) {
        f.seconds = opened;
        f.megabytes = pad.PeakMegabytes();
        PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
        return f;
    }
    RECT box;
    if (c.kind == Kind::Paste) {
        Put(c.pasted);
        Settled(frame, box);
        if (!BringForward(frame))
            return f;
        Key(VK_CONTROL, false);
        Key('V', false);
        Key('V', true);
        Key(VK_CONTROL, true);
        if (WaitFor(Now(), [&] { return TextLength(frame) > 0 && Painted(frame); }) < 0)
            return f;
    }
    if (c.kind == Kind::HotKey && c.size == 0) {
        f.seconds = 0;
        f.typed = HotKeyTranslation(setup, frame);
        f.megabytes = pad.PeakMegabytes();
        PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
        return f;
    }
    const std::vector<DWORD> before = Settled(frame, box);
    const LONG length = TextLength(frame);
    const double commanded = Now();
    PostMessageW(frame, WM_COMMAND, kTranslateCommand, 0);
    f.seconds = WaitFor(commanded, [&] {
        const LONG now = TextLength(frame);
        RECT at;
        HWND edit = EditOf(frame);
        return now >= 0 && now != length && edit && BoxOf(edit, at) && Capture(at) != before;
    });
    if (f.seconds >= 0 && c.kind == Kind::Type)
        f.typed = TypeKeys(frame);
    if (f.seconds >= 0 && c.kind == Kind::HotKey)
        f.typed = HotKeyTranslation(setup, frame);
    f.megabytes = pad.PeakMegabytes();
    PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
    return f;
}

Figure RunBare(const Setup& setup, const Case& c, const std::wstring& rtf)
{
    Figure f;
    ClearScreen();
    Child bare;
    const bool signal = c.kind == Kind::Translate || c.kind == Kind::Paste;
    const double start = Now();
    const std::wstring arguments = L"\"" + rtf + L"\" " + std::to_wstring(setup.width) + L" " +
                                   std::to_wstring(setup.height) + (signal ? L" --on-signal" : L"");
    if (!bare.Start(setup.bare, arguments))
        return f;
    HWND top = nullptr;
    WaitFor(
        start, [&] { return (top = TopWindow(bare.Pid(), kBareTitle)) != nullptr && IsWindowVisible(top); },
        60);
    if (!top)
        return f;
    if (!signal) {
        f.seconds = WaitFor(start, [&] { return Painted(top); });
    } else {
        RECT box;
        const std::vector<DWORD> before = Settled(top, box);
        const double signalled = Now();
        PostMessageW(top, WM_APP, 0, 0);
        f.seconds = WaitFor(signalled, [&] { return TextLength(top) > 0 && Capture(box) != before; });
    }
    if (f.seconds >= 0 && c.kind == Kind::Type)
        f.typed = TypeKeys(top);
    f.megabytes = bare.PeakMegabytes();
    PostMessageW(top, WM_CLOSE, 0, 0);
    return f;
}

double Median(std::vector<double> v)
{
    if (std::any_of(v.begin(), v.end(), [](double x) { return x < 0; }))
        return -1;
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

std::string LoadAverage()
{
    const HANDLE file =
        CreateFileW(L"Z:\\proc\\loadavg", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "?";
    char text[128] = {};
    DWORD read = 0;
    ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    std::string s(text, read);
    const size_t third = s.find(' ', s.find(' ', s.find(' ') + 1) + 1);
    return s.substr(0, third);
}

bool WriteText(const std::wstring& path, const std::string& bytes)
{
    return testing_support::WriteFileBytes(path, bytes);
}

// The model the pad will show for the case: the file's, or the translated answer's.
bool Prepare(const Setup& setup, Case& c, bool own, bool& translateFailed)
{
    const std::wstring stem =
        setup.folder + testing_support::Utf8ToWide(c.name) + L"-" + std::to_wstring(c.size);
    const htmledit::DocumentRef doc = htmledit::Document::Create();
    if (c.kind == Kind::HotKey && c.size == 0)
        return true;
    if (c.kind == Kind::Paste) {
        c.pasted = bench::MailText(c.size * 1024);
        doc->Body()->SetInnerText(c.pasted);
    } else {
        c.html = c.name == "open-paragraphs" ? bench::ParagraphsHtml(static_cast<int>(c.size))
                 : c.name == "open-spans"    ? bench::SpansHtml(static_cast<int>(c.size))
                                             : bench::MailHtml(c.size * 1024);
        c.htmlPath = stem + L".html";
        if (!WriteText(c.htmlPath, c.html))
            return false;
        doc->LoadBytes(c.html);
    }
    if (c.kind != Kind::Open) {
        bool busy = false;
        const HRESULT hr = TranslateDocument(doc, busy, [](TranslateEngine& engine) {
            engine = TranslateEngine(L"Sample:JE-STD", L"日本語 - 日英 標準 \t[JE]");
            return true;
        });
        if (FAILED(hr)) {
            translateFailed = true;
            return false;
        }
        ApplyFontSettings(doc.get());
    }
    c.cheapRtf = stem + L"-cheap.rtf";
    if (!WriteText(c.cheapRtf, bench::CheapRtf(doc->Body(), L"ＭＳ Ｐゴシック", 24)))
        return false;
    if (own) {
        c.ownRtf = stem + L"-pad.rtf";
        if (!WriteText(c.ownRtf, htmledit::RenderRtf(doc->Body(), htmledit::CharStyle{L"ＭＳ Ｐゴシック", 24},
                                                     htmledit::kRtfPieceBytes, htmledit::Rgb(0, 0, 0),
                                                     htmledit::RtfCodePage{932, SHIFTJIS_CHARSET})
                                     .rtf))
            return false;
    }
    return true;
}

std::wstring Folder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring own(path);
    return own.substr(0, own.find_last_of(L'\\') + 1);
}

const char* Shown(double seconds, char* buffer, size_t size)
{
    if (seconds < 0)
        std::snprintf(buffer, size, "  >%3.0f s", g_timeout);
    else if (seconds < 1)
        std::snprintf(buffer, size, "%6.0f ms", seconds * 1000);
    else
        std::snprintf(buffer, size, "%6.2f s ", seconds);
    return buffer;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int runs = 3;
    bool own = false;
    std::vector<std::pair<std::string, size_t>> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::wstring a = argv[i];
        if (a == L"--runs" && i + 1 < argc)
            runs = std::max(1, _wtoi(argv[++i]));
        else if (a == L"--own")
            own = true;
        else if (a == L"--timeout" && i + 1 < argc)
            g_timeout = _wtof(argv[++i]);
        else if (const size_t colon = a.find(L':'); colon != std::wstring::npos)
            wanted.emplace_back(testing_support::WideToUtf8(a.substr(0, colon)),
                                wcstoul(a.c_str() + colon + 1, nullptr, 10));
    }
    if (wanted.empty())
        wanted = {{"open-paragraphs", 10000},  {"open-paragraphs", 40000}, {"open-paragraphs", 100000},
                  {"open-paragraphs", 160000}, {"open-mail", 1024},        {"open-mail", 4096},
                  {"open-mail", 16384},        {"open-spans", 25000},      {"open-spans", 100000},
                  {"open-spans", 400000},      {"type-mail", 1024},        {"type-mail", 4096},
                  {"translate-mail", 1024},    {"translate-paste", 4096},  {"hotkey-after", 0},
                  {"hotkey-after", 1024}};

    // The pad's copy with the sample engine module and an allow-list; the benchmark's own
    // translation of each input needs the module beside itself as well.
    const std::wstring bin = Folder().substr(0, Folder().find_last_of(L'\\', Folder().size() - 2) + 1);
    testing_support::TempFolder temp(L"pad_program_bench");
    Setup setup;
    setup.folder = temp.Path();
    setup.pad = setup.folder + L"Quillnote.exe";
    setup.bare = Folder() + L"bare_richedit.exe";
    setup.selection = bin + L"SampleSelection.exe";
    setup.selectionFile = setup.folder + L"selection.txt";
    WriteText(setup.selectionFile, "Thank you for your mail of 3 May. The meeting is moved to room 4.\r\n");
    const std::wstring module = bin + L"korvel_client\\KorvelClient2Sample.dll";
    if (!CopyFileW((bin + L"Quillnote.exe").c_str(), setup.pad.c_str(), FALSE) ||
        !CopyFileW(module.c_str(), (setup.folder + L"KorvelClient2Sample.dll").c_str(), FALSE) ||
        !CopyFileW(module.c_str(), (Folder() + L"KorvelClient2Sample.dll").c_str(), FALSE)) {
        std::printf("Quillnote.exe or the sample client module is missing (build them first)\n");
        return 1;
    }
    WriteText(setup.folder + L"Quillnote.ael", "Sample:*\n");
    const std::wstring script = setup.folder + L"sample-script.txt";
    WriteText(script, "engines-sample\n");
    SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", script.c_str());

    ShowBackdrop();
    std::printf("%d runs each, interleaved; times to the painted text, memory is the peak (VmHWM)\n", runs);
    std::printf("%-22s %9s %8s | %9s %8s | %6s %6s%s\n", "case", "pad", "MB", "bare", "MB", "time", "memory",
                own ? " | bare with the pad's RTF" : "");
    std::fflush(stdout);
    for (const auto& [name, size] : wanted) {
        Case c{};
        c.name = name;
        c.size = size;
        c.kind = name.rfind("open-", 0) == 0 ? Kind::Open
                 : name == "translate-paste" ? Kind::Paste
                 : name == "type-mail"       ? Kind::Type
                 : name == "hotkey-after"    ? Kind::HotKey
                                             : Kind::Translate;
        bool translateFailed = false;
        if (!Prepare(setup, c, own, translateFailed)) {
            std::printf("%s:%zu: %s\n", name.c_str(), size,
                        translateFailed ? "the sample translation failed" : "could not write the inputs");
            continue;
        }
        const std::string loadBefore = LoadAverage();
        std::vector<double> padTime, padMem, padTyped, bareTime, bareMem, bareTyped, ownTime, ownMem,
            ownTyped;
        for (int r = 0; r < runs; ++r) {
            const Figure p = RunPad(setup, c);
            padTime.push_back(p.seconds);
            padMem.push_back(p.megabytes);
            padTyped.push_back(p.typed);
            if (c.kind == Kind::HotKey)
                continue;  // nothing of the bare control's to compare
            const Figure b = RunBare(setup, c, c.cheapRtf);
            bareTime.push_back(b.seconds);
            bareMem.push_back(b.megabytes);
            bareTyped.push_back(b.typed);
            if (own) {
                const Figure o = RunBare(setup, c, c.ownRtf);
                ownTime.push_back(o.seconds);
                ownMem.push_back(o.megabytes);
                ownTyped.push_back(o.typed);
            }
        }
        if (c.kind == Kind::HotKey) {
            char a[32];
            std::printf("%-16s %5zu hot key %s, peak %.0f MB", "hotkey-after", size,
                        Shown(Median(padTyped), a, sizeof a), Median(padMem));
            std::printf("   load %s / %s\n", loadBefore.c_str(), LoadAverage().c_str());
            std::fflush(stdout);
            continue;
        }
        const bool typed = c.kind == Kind::Type;
        const double pt = Median(typed ? padTyped : padTime), bt = Median(typed ? bareTyped : bareTime);
        const double pm = Median(padMem), bm = Median(bareMem);
        char a[32], b[32], o[32];
        std::printf("%-16s %5zu %s %8.0f | %s %8.0f | %6.2f %6.2f", (typed ? "type-key" : name.c_str()), size,
                    Shown(pt, a, sizeof a), pm, Shown(bt, b, sizeof b), bm, pt > 0 && bt > 0 ? pt / bt : -1.0,
                    bm > 0 ? pm / bm : -1.0);
        if (own)
            std::printf(" | %s %8.0f", Shown(Median(typed ? ownTyped : ownTime), o, sizeof o),
                        Median(ownMem));
        if (typed)
            std::printf("   (after translating: pad %s, bare load %s)", Shown(Median(padTime), a, sizeof a),
                        Shown(Median(bareTime), b, sizeof b));
        std::printf("   load %s / %s\n", loadBefore.c_str(), LoadAverage().c_str());
        std::fflush(stdout);
    }
    return 0;
}
