// The key tests' application object, frame and fixture.
#include "KeyViewFixture.h"

#include <richedit.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Both run during static initialisation, before any test. This gives MFC its application object
// and its initialisation before any window is made.
CWinApp theApp(L"試験");
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

// A plain frame that the document template creates through its runtime class.
class KeyFrame : public CFrameWnd {
    DECLARE_DYNCREATE(KeyFrame)
};
IMPLEMENT_DYNCREATE(KeyFrame, CFrameWnd)

INPUT Key(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

}  // namespace

namespace key_view {

std::string Utf8(std::wstring_view text)
{
    // The first call, with no buffer, returns the byte count. The second fills a string of that
    // size. Empty text gives n of 0 and an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

std::string ReadAll(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Messages go through the application's PreTranslateMessage first, as in an MFC
            // message loop, so accelerator keys are handled too.
            if (!AfxGetApp()->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        // `done` is checked only after the queue is drained, so sent keys are processed before the
        // condition is judged.
        if (done && done())
            return true;
        // Unsigned subtraction keeps the elapsed time correct across a GetTickCount wraparound.
        if (GetTickCount() - start >= ms)
            return false;
        // Sleeps up to 10 ms, or until input or messages arrive, so waiting does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void Press(std::vector<WORD> keys)
{
    std::vector<INPUT> in;
    for (WORD k : keys)
        in.push_back(Key(k, false));
    // Releasing in reverse means that in the chord {VK_SHIFT, VK_RETURN}, Return goes up before
    // Shift, so Shift is held through the whole key press.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        in.push_back(Key(*it, true));
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

void TypeUnits(std::wstring_view text)
{
    std::vector<INPUT> in;
    for (const wchar_t c : text)
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the scan field carries the UTF-16 unit itself. Each unit gets
            // a down event and an up event, so a surrogate pair becomes four events.
            i.ki.wScan = c;
            i.ki.dwFlags = KEYEVENTF_UNICODE | up;
            in.push_back(i);
        }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

bool KeysTaken()
{
    // The high word of GetQueueStatus names the kinds of input still queued. Zero means every sent
    // key has been taken.
    return HIWORD(GetQueueStatus(QS_INPUT)) == 0;
}

std::wstring ControlText(HWND edit)
{
    GETTEXTLENGTHEX gtl{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LONG n =
        static_cast<LONG>(SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
    // One extra unit is allowed for the terminating NUL, and the string is then trimmed to the
    // count EM_GETTEXTEX returns.
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    GETTEXTEX gt{static_cast<DWORD>((n + 1) * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    s.resize(static_cast<size_t>(
        SendMessageW(edit, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt), reinterpret_cast<LPARAM>(s.data()))));
    return s;
}

// After the length check, finds the common prefix and tries each start from there down to 0. It
// returns the first k found where before starts `removed` at k, after starts `inserted` at k, and
// the rests match. For example, with before "abc", after "abXc" and inserted "X": 4 equals 3 + 1,
// the prefix is 2, and k = 2 matches.
size_t EditedAt(const std::string& before, const std::string& after, const std::string& removed,
                const std::string& inserted)
{
    if (after.size() + removed.size() != before.size() + inserted.size())
        return std::string::npos;
    size_t first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first])
        ++first;
    // k starts one above the prefix and is decremented before use, so it visits the prefix length
    // down to 0 without unsigned underflow.
    for (size_t k = std::min(first, before.size()) + 1; k-- > 0;)
        if (before.compare(k, removed.size(), removed) == 0 &&
            after.compare(k, inserted.size(), inserted) == 0 &&
            after.compare(k + inserted.size(), std::string::npos, before, k + removed.size(),
                          std::string::npos) == 0)
            return k;
    return std::string::npos;
}

size_t InsertedAt(const std::string& before, const std::string& after, const std::string& inserted)
{
    return EditedAt(before, after, {}, inserted);
}

std::string BodyOf(const std::string& saved)
{
    const size_t open = saved.find("<body>");
    const size_t close = saved.rfind("</body>");
    // A missing or misordered tag returns the whole text, so a failed comparison prints the full
    // file.
    if (open == std::string::npos || close == std::string::npos || close < open)
        return saved;
    // 6 is the length of "<body>".
    return saved.substr(open + 6, close - open - 6);
}

// Opens a new, empty document through a single-document template, so MFC creates the frame and
// view around it. It then turns on edit checking, which TearDown reads back through CheckFaults,
// and shows the frame at a fixed place and size.
void KeyView::SetUp()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder = std::wstring(temp) + L"surfacekeys-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    docTemplate = new CSingleDocTemplate(701, RUNTIME_CLASS(CHtmlEditDoc), RUNTIME_CLASS(KeyFrame),
                                         RUNTIME_CLASS(CHtmlEditView));
    doc = static_cast<CHtmlEditDoc*>(docTemplate->OpenDocumentFile(nullptr, TRUE));
    ASSERT_NE(doc, nullptr);
    view = doc->GetHtmlEditView();
    ASSERT_NE(view, nullptr);
    view->GetEditSurface().SetCheckEdits(true);
    frame = view->GetParentFrame();
    SetWindowPos(frame->m_hWnd, HWND_TOP, 40, 40, 640, 420, SWP_SHOWWINDOW);
    PumpUntil(nullptr, 100);
}

void KeyView::TearDown()
{
    if (view) {
        EXPECT_EQ(view->GetEditSurface().CheckFaults(), 0u) << "a change patched into the map did not hold";
    }
    // Clearing m_pMainWnd keeps the frame from being the main window when it is destroyed. Any
    // WM_QUIT still queued is drained below, so it cannot reach the next test's pump.
    AfxGetApp()->m_pMainWnd = nullptr;
    if (frame && IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    delete docTemplate;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    std::error_code ignored;
    // The error_code overload does not throw, so a file still open cannot break teardown.
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);
}

std::wstring KeyView::WriteFile(const std::wstring& body) const
{
    const std::wstring html = L"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                              L"charset=utf-8\"><title>t</title>"
                              L"<style>p { color: red }</style></head><body>" +
                              body + L"</body></html>";
    // SaveAsUtf8WithMetaCharset puts this same meta first in the head, and the file starts with
    // the UTF-8 BOM, matching the bytes a save writes.
    std::ofstream(std::filesystem::path(Path(L"in.html")), std::ios::binary) << "\xEF\xBB\xBF" << Utf8(html);
    return Path(L"in.html");
}

void KeyView::Open(const std::wstring& path)
{
    // ASSERT_TRUE here returns only from this helper. The caller goes on, and the failure is
    // recorded.
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    PumpUntil(nullptr, 50);
}

std::string KeyView::Save(const wchar_t* name)
{
    // EXPECT rather than ASSERT: a failed save is recorded, and whatever the path holds is still
    // read back.
    EXPECT_TRUE(doc->OnSaveDocument(Path(name).c_str()));
    return ReadAll(Path(name));
}

void KeyView::SelectAt(size_t at, size_t length)
{
    // The frame is brought to the foreground first so that the keys SendInput produces come to
    // this thread. The wait then makes sure the control has focus before the selection is set.
    SetForegroundWindow(frame->m_hWnd);
    SetFocus(Edit());
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Edit(); }));
    CHARRANGE r{static_cast<LONG>(at), static_cast<LONG>(at + length)};
    SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

void KeyView::CaretAfter(const std::wstring& marker)
{
    // A marker that is not found fails the test and prints both texts as UTF-8.
    const std::wstring text = ControlText(Edit());
    const size_t at = text.find(marker);
    ASSERT_NE(at, std::wstring::npos) << Utf8(marker) << " in " << Utf8(text);
    SelectAt(at + marker.size(), 0);
}

void KeyView::CaretBefore(const std::wstring& marker)
{
    const std::wstring text = ControlText(Edit());
    const size_t at = text.find(marker);
    ASSERT_NE(at, std::wstring::npos) << Utf8(marker) << " in " << Utf8(text);
    SelectAt(at, 0);
}

void KeyView::PressAndWait(std::vector<WORD> keys, const std::wstring& expected)
{
    Press(std::move(keys));
    // The condition rereads the control each round. The wait ends as soon as the text matches, or
    // after the 20 s default, printing both texts.
    EXPECT_TRUE(PumpUntil([&] { return ControlText(Edit()) == expected; }))
        << Utf8(ControlText(Edit())) << "\nnot\n"
        << Utf8(expected);
}

std::wstring KeyView::PressAndWaitForModel(std::vector<WORD> keys, const std::wstring& html)
{
    Press(std::move(keys));
    std::wstring now;
    // Each reading is stored in `now`, so the caller gets the markup from the moment it changed.
    // On time out, `now` holds the last unchanged markup.
    EXPECT_TRUE(PumpUntil([&] {
        now = ModelHtml();
        return now != html;
    })) << "the keys changed nothing";
    return now;
}

LONG KeyView::Caret() const
{
    CHARRANGE r{};
    SendMessageW(Edit(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    // cpMax is the end of the selection, which for an empty selection is the caret.
    return r.cpMax;
}

}  // namespace key_view
