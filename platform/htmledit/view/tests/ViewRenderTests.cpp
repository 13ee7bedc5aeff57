// The view's render after a command, when memory runs out: the document stays, the user
// is told, and the next change is shown. Large allocations of this program fail while a
// test asks for it.
#include "HtmlEditDoc.h"
#include "HtmlEditView.h"
#include "UiWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {
// Allocations of at least this many bytes fail, and are counted.
std::atomic<size_t> g_failFrom{SIZE_MAX};
std::atomic<int> g_refused{0};
}  // namespace

void* operator new(size_t bytes)
{
    if (bytes >= g_failFrom.load()) {
        ++g_refused;
        throw std::bad_alloc();
    }
    if (void* block = HeapAlloc(GetProcessHeap(), 0, bytes ? bytes : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}

namespace {

CWinApp theApp(L"試験");
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

constexpr UINT kReplaceCommand = 40001;
std::wstring g_nextBody;
bool g_failAfterReplace = false;

// Replaces the body on a command, as the pad's translation does; the render follows
// when the command returns.
class ReplacingView : public CHtmlEditView {
    DECLARE_DYNCREATE(ReplacingView)
protected:
    void OnReplace()
    {
        GetHtmlDocument()->Body()->SetInnerHtml(g_nextBody);
        if (g_failAfterReplace)
            g_failFrom = 256 * 1024;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ReplacingView, CHtmlEditView)
BEGIN_MESSAGE_MAP(ReplacingView, CHtmlEditView)
    ON_COMMAND(kReplaceCommand, OnReplace)
END_MESSAGE_MAP()

class RenderFrame : public CFrameWnd {
    DECLARE_DYNCREATE(RenderFrame)
};
IMPLEMENT_DYNCREATE(RenderFrame, CFrameWnd)

// Answers every message box of this program from a helper thread until it ends, and
// keeps their texts.
class BoxAnswerer {
public:
    BoxAnswerer()
        : m_thread([this] {
              while (!m_stop) {
                  const HWND box = WaitForDialog(L"試験", 50);
                  if (!box)
                      continue;
                  const std::wstring text = ItemText(box, 0xFFFF);
                  {
                      std::lock_guard<std::mutex> lock(m_mutex);
                      m_texts.push_back(text);
                  }
                  PostMessageW(box, WM_COMMAND, IDOK, 0);
                  while (IsWindow(box) && !m_stop)
                      Sleep(10);
              }
          })
    {
    }
    ~BoxAnswerer()
    {
        m_stop = true;
        m_thread.join();
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    std::vector<std::wstring> Texts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts;
    }

private:
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::wstring> m_texts;
    std::thread m_thread;
};

std::wstring ControlText(HWND edit)
{
    std::wstring s(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(edit, s.data(), static_cast<int>(s.size()))));
    return s;
}

TEST(ViewRender, ARenderThatRunsOutOfMemoryKeepsTheDocumentAndSaysSo)
{
    auto* docTemplate = new CSingleDocTemplate(701, RUNTIME_CLASS(CHtmlEditDoc), RUNTIME_CLASS(RenderFrame),
                                               RUNTIME_CLASS(ReplacingView));
    auto* doc = static_cast<CHtmlEditDoc*>(docTemplate->OpenDocumentFile(nullptr, TRUE));
    ASSERT_NE(doc, nullptr);
    CHtmlEditView* view = doc->GetHtmlEditView();
    ASSERT_NE(view, nullptr);
    CFrameWnd* frame = view->GetParentFrame();
    const HWND edit = view->GetEditSurface().GetHwnd();

    g_nextBody = L"<p>shown before</p>";
    SendMessageW(frame->m_hWnd, WM_COMMAND, kReplaceCommand, 0);
    EXPECT_EQ(ControlText(edit), L"shown before");

    // A mail whose picture needs more than the allocations allowed.
    std::wstring mail;
    for (int i = 0; i < 20000; ++i)
        mail += L"<p>line " + std::to_wstring(i) + L" of a long mail</p>";
    g_nextBody = mail;
    g_failAfterReplace = true;
    BoxAnswerer answerer;
    SendMessageW(frame->m_hWnd, WM_COMMAND, kReplaceCommand, 0);
    g_failAfterReplace = false;
    const int refused = g_refused;
    EXPECT_GT(refused, 0) << "the render did not run out of memory";
    // Idle time does not try the same render again, to fail and say so once more.
    SendMessageW(view->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(g_refused.load(), refused);
    g_failFrom = SIZE_MAX;
    EXPECT_EQ(answerer.Texts(),
              std::vector<std::wstring>{L"メモリが不足しているため、文書を表示できません。"});
    EXPECT_EQ(doc->GetHtmlDocument()->Body()->InnerText().substr(0, 21), L"line 0 of a long mail");
    EXPECT_EQ(ControlText(view->GetEditSurface().GetHwnd()), L"shown before");

    g_nextBody = L"<p>shown after</p>";
    SendMessageW(frame->m_hWnd, WM_COMMAND, kReplaceCommand, 0);
    EXPECT_EQ(ControlText(view->GetEditSurface().GetHwnd()), L"shown after");

    AfxGetApp()->m_pMainWnd = nullptr;
    frame->DestroyWindow();
    delete docTemplate;
}

}  // namespace
