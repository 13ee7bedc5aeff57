// Real key presses on the lines the layout draws between blocks: what is typed there
// stays on the line it was typed on.
#include "KeyViewFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <richedit.h>

#include <string>

namespace {

using key_view::ControlText;
using key_view::PumpUntil;

LONG LineOf(HWND edit, LONG cp)
{
    return static_cast<LONG>(SendMessageW(edit, EM_EXLINEFROMCHAR, 0, cp));
}

class LayoutKeys : public key_view::KeyView {};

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

    key_view::Press({'Q'});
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
