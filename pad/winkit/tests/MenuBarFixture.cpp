/*
 * Prepares each menu-bar test: a frame with menu 128, a flat bar at the top loaded from the same
 * resource, and the bar's FilterFrameMessage offered every message of the frame's loop. The query
 * helpers run on the driver thread. They ask the bar through messages and are polled through
 * WaitFor.
 */
#include "MenuBarFixture.h"

namespace winkit_tests {

BEGIN_MESSAGE_MAP(TestMenuBar, CMenuBar)
    ON_MESSAGE(WM_QUERY_MODE, OnQueryMode)
END_MESSAGE_MAP()

void MenuBarTest::SetUp()
{
    ASSERT_TRUE(frame.Create(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128))));
    ASSERT_TRUE(
        bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, {}, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(bar.LoadMenuResource(128));
    frame.filter = [this](MSG* msg) { return bar.FilterFrameMessage(msg); };
    frame.RecalcLayout();
    // Real keys go to the foreground window.
    ASSERT_TRUE(Pump([this] { return GetForegroundWindow() == frame.m_hWnd; }));
    PumpPastPosted();
}

void MenuBarTest::TearDown()
{
    // The filter is cleared first, so no message reaches the bar while the frame is being
    // destroyed.
    frame.filter = nullptr;
    frame.DestroyWindow();
    PumpPastPosted();
}

int MenuBarTest::Mode()
{
    DWORD_PTR mode = static_cast<DWORD_PTR>(-1);
    // If the bar does not answer within ten seconds, mode keeps all its bits set and reads as -1.
    SendMessageTimeoutW(bar.m_hWnd, WM_QUERY_MODE, 0, 0, SMTO_BLOCK, 10000, &mode);
    return static_cast<int>(mode);
}

UINT MenuBarTest::PopupFirstCommand()
{
    HMENU menu = OpenPopupMenu();
    // 0 when no popup is open.
    return menu ? GetMenuItemID(menu, 0) : 0;
}

bool MenuBarTest::WaitMode(int mode, int hot)
{
    return WaitFor([&] { return Mode() == mode && Hot() == hot; });
}

bool MenuBarTest::WaitPopup(UINT firstCommand)
{
    return WaitFor([&] { return PopupFirstCommand() == firstCommand; });
}

bool MenuBarTest::WaitClosed()
{
    return WaitFor([] { return OpenPopupWindow() == nullptr; });
}

POINT MenuBarTest::ButtonCenter(int index)
{
    RECT rect{};
    bar.GetItemRect(index, &rect);
    return CenterOf(bar.m_hWnd, rect);
}

}  // namespace winkit_tests
