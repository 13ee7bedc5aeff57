// The translate command on a 1 MiB quoted mail in the pad's view, through the sample
// client module: the pad's own time (everything but the engine's work) against the
// engine's, and the styling walk on the answer at 1x and 4x. Not a test: run it by hand,
// with the mail's size in KiB as the argument (1024 when none is given).
#include "DocumentTranslation.h"
#include "QuillnoteDoc.h"
#include "QuillnoteView.h"
#include "RtfWriter.h"
#include "ResultStyling.h"
#include "SampleMail.h"
#include "SampleTranslation.h"
#include "Script.h"
#include "TranslateToolBar.h"
#include "TranslationFrame.h"

#include <objbase.h>
#include <richedit.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <string>

namespace {

CWinApp theApp(L"クイルノート");

class BenchFrame : public CFrameWnd, public TranslationFrame {
    DECLARE_DYNCREATE(BenchFrame)
public:
    TranslateToolBar toolBar;  // never created: the translate command does not use it
    TranslateEngine GetCurrentEngine() const override
    {
        return TranslateEngine(L"Sample:JE-STD", L"日本語 - 日英 標準 \t[JE]");
    }
    TranslateToolBar& GetTranslateToolBar() override { return toolBar; }
    HRESULT ShowFromTray() override { return S_OK; }
};
IMPLEMENT_DYNCREATE(BenchFrame, CFrameWnd)

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / frequency.QuadPart;
}

std::wstring Folder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring own(path);
    return own.substr(0, own.find_last_of(L'\\') + 1);
}

// The HTML the module was given, from the text of its logged TVX_TranslateHtml call.
std::wstring LoggedHtml(const std::wstring& log)
{
    std::ifstream in(log.c_str(), std::ios::binary);
    std::string line, text;
    while (std::getline(in, line)) {
        const size_t at = line.find(" text=");
        if (line.find("TVX_TranslateHtml") == std::string::npos || at == std::string::npos)
            continue;
        text.clear();
        for (size_t i = at + 6; i < line.size(); ++i) {
            if (line[i] != '\\' || i + 1 == line.size()) {
                text += line[i];
                continue;
            }
            const char c = line[++i];
            text += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
    }
    return Utf8ToWide(text);
}

void Write(const std::wstring& path, const std::string& bytes)
{
    std::ofstream(path.c_str(), std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring folder = Folder();
    const std::wstring bin = folder.substr(0, folder.find_last_of(L'\\', folder.size() - 2) + 1);
    if (!CopyFileW((bin + L"korvel_client\\KorvelClient2Sample.dll").c_str(),
                   (folder + L"KorvelClient2Sample.dll").c_str(), FALSE)) {
        std::printf("the sample client module is missing\n");
        return 1;
    }
    const std::wstring script = folder + L"bench-script.txt", log = folder + L"bench-log.txt";
    Write(script, "engines-sample\n");
    SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", script.c_str());

    auto* docTemplate = new CSingleDocTemplate(700, RUNTIME_CLASS(QuillnoteDoc), RUNTIME_CLASS(BenchFrame),
                                               RUNTIME_CLASS(QuillnoteView));
    theApp.AddDocTemplate(docTemplate);
    CDocument* doc = docTemplate->OpenDocumentFile(nullptr, TRUE);
    if (!doc)
        return 1;
    auto* view = static_cast<QuillnoteView*>(doc->GetFirstView());
    CFrameWnd* frame = view->GetParentFrame();
    SetWindowPos(frame->m_hWnd, HWND_TOP, 30, 30, 700, 460, SWP_SHOWWINDOW);
    const size_t kib = argc > 1 ? wcstoul(argv[1], nullptr, 10) : 1024;
    const std::wstring mail = MakeMail((kib ? kib : 1024) * 1024);

    // The mail as the hot key puts it in, shown, then the command and the paint after it.
    const auto translate = [&] {
        view->GetHtmlDocument()->Body()->SetInnerText(mail);
        frame->SendMessage(WM_KICKIDLE);
        UpdateWindow(frame->m_hWnd);
        const double start = Now();
        frame->SendMessage(WM_COMMAND, 32772, 0);
        const double commanded = Now();
        UpdateWindow(frame->m_hWnd);
        const double painted = Now();
        return std::make_pair(commanded - start, painted - commanded);
    };

    // The translation on a document no window shows: once with the call log, for the HTML
    // the engine is given, then timed. What the command takes beyond it is the editing
    // surface taking the answer in.
    htmledit::DocumentRef answered;
    const auto translateAlone = [&](double& translated, double& styled) {
        const htmledit::DocumentRef alone = htmledit::Document::Create();
        answered = alone;
        alone->Body()->SetInnerText(mail);
        bool busy = false;
        const double start = Now();
        const HRESULT hr = TranslateDocument(alone, busy, [](TranslateEngine& engine) {
            engine = TranslateEngine(L"Sample:JE-STD", L"日本語 - 日英 標準 \t[JE]");
            return true;
        });
        translated = Now() - start;
        ApplyFontSettings(alone.get());
        styled = Now() - start - translated;
        return hr;
    };
    double aloneTranslated = 0, aloneStyled = 0;
    SetEnvironmentVariableW(L"KORVEL_CLIENT_LOG", log.c_str());
    DeleteFileW(log.c_str());
    translateAlone(aloneTranslated, aloneStyled);
    SetEnvironmentVariableW(L"KORVEL_CLIENT_LOG", nullptr);
    const std::wstring sent = LoggedHtml(log);
    DeleteFileW(log.c_str());
    if (sent.empty()) {
        std::printf("no translation reached the module\n");
        return 1;
    }
    const HRESULT aloneResult = translateAlone(aloneTranslated, aloneStyled);

    // The bare control streaming the RTF of the styled answer, painted, for comparison.
    double bare = 0;
    {
        const htmledit::RenderedRtf out = htmledit::RenderRtf(
            answered->Body(), htmledit::CharStyle{L"ＭＳ Ｐゴシック", 24}, htmledit::kRtfPieceBytes,
            htmledit::Rgb(0, 0, 0), htmledit::RtfCodePage{932, 128});
        HWND edit = CreateWindowExW(0, L"RICHEDIT50W", L"", WS_POPUP | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE,
                                    30, 30, 700, 460, nullptr, nullptr, nullptr, nullptr);
        SendMessageW(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
        std::pair<const std::string*, size_t> cookie{&out.rtf, 0};
        EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&cookie), 0,
                      [](DWORD_PTR c, LPBYTE b, LONG n, LONG* done) CALLBACK -> DWORD {
                          auto* in = reinterpret_cast<std::pair<const std::string*, size_t>*>(c);
                          const LONG k = static_cast<LONG>(
                              std::min<size_t>(in->first->size() - in->second, static_cast<size_t>(n)));
                          memcpy(b, in->first->data() + in->second, k);
                          in->second += k;
                          *done = k;
                          return 0;
                      }};
        const double start = Now();
        SendMessageW(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
        UpdateWindow(edit);
        bare = Now() - start;
        DestroyWindow(edit);
    }

    const auto [command, paint] = translate();
    // The engine's work: the sample translation of that HTML, its answer in UTF-8.
    const double engineStart = Now();
    const std::string answer = SampleTranslation(sent);
    const double engine = Now() - engineStart;
    const double own = command + paint - engine;
    std::printf("mail %zu characters, %zu characters sent, answer %zu bytes\n", mail.size(), sent.size(),
                answer.size());
    std::printf("without a window: translation %.3f s (hr 0x%08lx), styling %.3f s\n", aloneTranslated,
                static_cast<unsigned long>(aloneResult), aloneStyled);
    std::printf("command %.3f s (paint after it %.3f s), engine %.3f s, pad's own %.3f s, own/engine %.1f\n",
                command, paint, engine, own, own / engine);
    std::printf("command / windowless road %.1f; bare control streaming the styled answer's RTF %.3f s\n",
                (command + paint) / (aloneTranslated + aloneStyled), bare);

    // The styling walk alone, on the answer and on four copies of it.
    const std::wstring answerText = Utf8ToWide(answer);
    double first = 0;
    for (const int copies : {1, 4}) {
        std::wstring html;
        for (int i = 0; i < copies; ++i)
            html += answerText;
        const htmledit::DocumentRef styled = htmledit::Document::Create();
        styled->Body()->SetInnerHtml(html);
        const double start = Now();
        const HRESULT hr = ApplyFontSettings(styled.get());
        const double walk = Now() - start;
        if (copies == 1)
            first = walk;
        std::printf("styling %dx (%zu characters): %.3f s, hr 0x%08lx\n", copies, html.size(), walk,
                    static_cast<unsigned long>(hr));
        if (copies == 4)
            std::printf("styling 4x / 1x time %.2f\n", walk / first);
    }

    theApp.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    DeleteFileW(script.c_str());
    DeleteFileW((folder + L"KorvelClient2Sample.dll").c_str());
    CoUninitialize();
    return 0;
}
