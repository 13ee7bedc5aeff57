// Real key presses on the lines the layout draws between blocks: what is typed there
// stays on the line it was typed on.
#include "HtmlEditDoc.h"
#include "HtmlEditView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <richedit.h>

#include <functional>
#include <string>

namespace {

CWinApp theApp(L"試験");
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

class LayoutFrame : public CFrameWnd {
    DECLARE_DYNCREATE(LayoutFrame)
};
IMPLEMENT_DYNCREATE(LayoutFrame, CFrameWnd)

bool PumpUntil(const std::function<bool()>& done, DWORD ms = 20000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done && done())
            return true;
        if (GetTickCount() - start >= ms)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

std::wstring ControlText(HWND edit)
{
    GETTEXTLENGTHEX gtl{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LONG n =
        static_cast<LONG>(SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    GETTEXTEX gt{static_cast<DWORD>((n + 1) * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    s.resize(static_cast<size_t>(
        SendMessageW(edit, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt), reinterpret_cast<LPARAM>(s.data()))));
    return s;
}

LONG LineOf(HWND edit, LONG cp)
{
    return static_cast<LONG>(SendMessageW(edit, EM_EXLINEFROMCHAR, 0, cp));
}

class LayoutKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        docTemplate = new CSingleDocTemplate(702, RUNTIME_CLASS(CHtmlEditDoc), RUNTIME_CLASS(LayoutFrame),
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
    void TearDown() override
    {
        if (view) {
            EXPECT_EQ(view->GetEditSurface().CheckFaults(), 0u);
        }
        AfxGetApp()->m_pMainWnd = nullptr;
        if (frame && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        delete docTemplate;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    HWND Edit() const { return view->GetEditSurface().GetHwnd(); }

    CSingleDocTemplate* docTemplate = nullptr;
    CHtmlEditDoc* doc = nullptr;
    CHtmlEditView* view = nullptr;
    CFrameWnd* frame = nullptr;
};

// The empty line between a heading and a paragraph: a key typed there stays on it, as
// text between the two blocks, and neither block takes it.
TEST_F(LayoutKeys, TypedOnTheEmptyLineBetweenBlocksStaysThere)
{
    view->GetHtmlDocument()->Body()->SetInnerHtml(L"<h1>alpha</h1><p>beta</p>");
    frame->SendMessage(WM_KICKIDLE);
    PumpUntil([&] { return ControlText(Edit()) == L"alpha\r\rbeta"; }, 5000);
    ASSERT_EQ(ControlText(Edit()), L"alpha\r\rbeta");
    SetForegroundWindow(frame->m_hWnd);
    SetFocus(Edit());
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Edit(); }));
    CHARRANGE r{6, 6};
    SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
    const LONG line = LineOf(Edit(), 6);

    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = 'Q';
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    ASSERT_TRUE(PumpUntil([&] { return ControlText(Edit()).find(L'q') != std::wstring::npos; }));
    PumpUntil(nullptr, 100);

    const std::wstring text = ControlText(Edit());
    const LONG at = static_cast<LONG>(text.find(L'q'));
    EXPECT_EQ(LineOf(Edit(), at), line) << testing_support::WideToUtf8(text);
    const std::wstring html = view->GetHtmlDocument()->Body()->InnerHtml();
    EXPECT_EQ(html, L"<h1>alpha</h1>q<p>beta</p>");
    CHARRANGE caret{};
    SendMessageW(Edit(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    EXPECT_EQ(caret.cpMin, at + 1);
}

// The empty line before a list is drawn as the plain line it is, without the list's
// bullet.
TEST_F(LayoutKeys, EmptyLineBeforeAListHasNoBullet)
{
    view->GetHtmlDocument()->Body()->SetInnerHtml(L"<p>alpha</p><ul><li>x</li></ul>");
    frame->SendMessage(WM_KICKIDLE);
    PumpUntil([&] { return ControlText(Edit()) == L"alpha\r\rx"; }, 5000);
    ASSERT_EQ(ControlText(Edit()), L"alpha\r\rx");
    for (const auto& [cp, numbering] : {std::pair{6L, WORD{0}}, std::pair{7L, WORD{PFN_BULLET}}}) {
        CHARRANGE r{cp, cp};
        SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        PARAFORMAT2 pf{};
        pf.cbSize = sizeof pf;
        SendMessageW(Edit(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
        EXPECT_EQ(pf.wNumbering, numbering) << cp;
    }
}

// A frame that passes through no size on its way to its place (as the pad's does when it
// comes up from the notification area) leaves its control's size, and so the layout of
// a long text, alone.
TEST_F(LayoutKeys, FramePassingThroughNoSizeKeepsTheLayout)
{
    std::wstring html;
    for (int i = 0; i < 50; ++i)
        html += L"<p>Paragraph " + std::to_wstring(i) + L" with words enough to wrap in a narrow pad.</p>";
    view->GetHtmlDocument()->Body()->SetInnerHtml(html);
    frame->SendMessage(WM_KICKIDLE);
    RECT before{};
    GetClientRect(Edit(), &before);
    const LRESULT lines = SendMessageW(Edit(), EM_GETLINECOUNT, 0, 0);
    SetWindowPos(frame->m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    PumpUntil(nullptr, 50);
    RECT during{};
    GetClientRect(Edit(), &during);
    EXPECT_EQ(during.right, before.right);
    EXPECT_EQ(SendMessageW(Edit(), EM_GETLINECOUNT, 0, 0), lines);
    SetWindowPos(frame->m_hWnd, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    PumpUntil(nullptr, 50);
    RECT after{}, client{};
    GetClientRect(Edit(), &after);
    GetClientRect(view->m_hWnd, &client);
    EXPECT_LT(after.right, before.right);
    EXPECT_EQ(after.bottom, client.bottom);
}

}  // namespace
