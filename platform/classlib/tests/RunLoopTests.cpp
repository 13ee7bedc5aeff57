/*
 * Checks the order of work in CWinApp::Run. Each posted message first goes to the application's
 * preTranslate hook. It then goes to PreTranslateMessage on the target window and each parent up
 * to the main window, and is dispatched only if none claims it. When the queue is empty,
 * WM_IDLEUPDATECMDUI goes to the main window and its child before the idle hook runs. All windows
 * and hooks log to one vector. The idle hooks post the WM_QUIT that ends Run, and TearDown clears
 * the hooks.
 */
#include "TestApp.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Private messages. kFiltered is claimed by the child's filter, and kPassed goes on to dispatch.
constexpr UINT kFiltered = WM_APP + 5, kPassed = WM_APP + 6, kWake = WM_APP + 7;
std::vector<std::wstring> g_log;

class LoopWnd : public CWnd {
public:
    explicit LoopWnd(const wchar_t* name) : m_name(name) {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == kFiltered || msg->message == kPassed)
            g_log.push_back(m_name + L" filter");
        // Both windows log kFiltered and kPassed, but only the child claims a message, and only
        // kFiltered.
        return msg->message == kFiltered && m_name == L"child";
    }

private:
    LRESULT OnMessage(WPARAM, LPARAM)
    {
        g_log.push_back(m_name + L" dispatch");
        return 0;
    }
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        g_log.push_back(m_name + L" idle update");
        return 0;
    }
    LRESULT OnWake(WPARAM, LPARAM)
    {
        g_log.push_back(L"wake");
        return 0;
    }
    LRESULT OnMouse(WPARAM, LPARAM)
    {
        g_log.push_back(L"mouse");
        return 0;
    }
    std::wstring m_name;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LoopWnd, CWnd)
    ON_MESSAGE(kFiltered, OnMessage)
    ON_MESSAGE(kPassed, OnMessage)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    ON_MESSAGE(kWake, OnWake)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouse)
END_MESSAGE_MAP()

class RunLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        ASSERT_TRUE(main.CreateEx(0, nullptr, L"主", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        // The child's parent is main, so filtering climbs from the child to main.
        ASSERT_TRUE(child.CreateEx(0, nullptr, L"子", WS_CHILD, 0, 0, 50, 50, main.m_hWnd, nullptr));
        App().m_pMainWnd = &main;
    }
    void TearDown() override
    {
        App().m_pMainWnd = nullptr;
        App().preTranslate = nullptr;
        App().idle = nullptr;
    }
    LoopWnd main{L"main"};
    LoopWnd child{L"child"};
};

TEST_F(RunLoop, FiltersFromTheTargetUpToTheMainWindowThenDispatchThenIdle)
{
    App().idle = [](LONG count) {
        g_log.push_back(L"idle " + std::to_wstring(count));
        // Quit code 5 becomes the return value of Run.
        PostQuitMessage(5);
    };
    child.PostMessage(kFiltered);
    child.PostMessage(kPassed);
    EXPECT_EQ(App().Run(), 5);
    // kFiltered is claimed by the child, so main never sees it. kPassed passes both filters and is
    // dispatched. Then the idle update reaches main and the child before the idle hook, whose
    // first count is 0.
    EXPECT_EQ(g_log,
              (std::vector<std::wstring>{L"child filter", L"child filter", L"main filter", L"child dispatch",
                                         L"main idle update", L"child idle update", L"idle 0"}));
}

TEST_F(RunLoop, TheApplicationFilterComesFirst)
{
    App().preTranslate = [](MSG* msg) {
        if (msg->message == kPassed)
            g_log.push_back(L"app filter");
        // Returning TRUE claims kPassed before any window filter runs, so it is never dispatched.
        return msg->message == kPassed;
    };
    App().idle = [](LONG) { PostQuitMessage(0); };
    child.PostMessage(kPassed);
    App().Run();
    EXPECT_EQ(g_log, (std::vector<std::wstring>{L"app filter", L"main idle update", L"child idle update"}));
}

// The loop's calls for the next message, watched: `g_beforeGet` runs first.
decltype(&GetMessageW) g_realGetMessage = nullptr;
std::function<void()> g_beforeGet;

// Runs g_beforeGet, then hands the call on to the real GetMessageW.
BOOL WINAPI WatchedGetMessage(MSG* msg, HWND hwnd, UINT first, UINT last)
{
    if (g_beforeGet)
        g_beforeGet();
    return g_realGetMessage(msg, hwnd, first, last);
}

// A mouse move does not start idle work again; a message that counts does.
TEST_F(RunLoop, MouseMovesDoNotRestartIdleWork)
{
    // While watch lives, the loop's GetMessageW calls go through WatchedGetMessage.
    testing_support::ImportPatch watch("user32.dll", "GetMessageW",
                                       reinterpret_cast<void*>(WatchedGetMessage));
    ASSERT_TRUE(watch.IsApplied());
    g_realGetMessage = reinterpret_cast<decltype(&GetMessageW)>(watch.Original());
    int rounds = 0;
    HWND hwnd = main.m_hWnd;
    // The wake comes only once the loop is about to wait with nothing queued after the
    // mouse move: idle work wrongly restarted by the move would have run before that.
    g_beforeGet = [hwnd] {
        // Posts the wake only when the mouse move has been handled and nothing is queued, which is
        // just before the loop would wait.
        if (!g_log.empty() && g_log.back() == L"mouse" && HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0)
            PostMessageW(hwnd, kWake, 0, 0);
    };
    // The first idle round posts a mouse move, and the second, started only by the wake, quits.
    App().idle = [&](LONG count) {
        g_log.push_back(L"idle " + std::to_wstring(count));
        if (++rounds == 1)
            PostMessageW(hwnd, WM_MOUSEMOVE, 0, 0);
        else
            PostQuitMessage(0);
    };
    App().Run();
    // Cleared so the hook cannot run after this test.
    g_beforeGet = nullptr;
    EXPECT_EQ(g_log,
              (std::vector<std::wstring>{L"main idle update", L"child idle update", L"idle 0", L"mouse",
                                         L"wake", L"main idle update", L"child idle update", L"idle 0"}));
}

TEST_F(RunLoop, DestroyingTheMainWindowEndsTheLoop)
{
    // The default WM_CLOSE handling destroys main, and the child goes with it.
    main.PostMessage(WM_CLOSE);
    EXPECT_EQ(App().Run(), 0);
    // Destroying the main window clears m_pMainWnd and ends Run with 0.
    EXPECT_EQ(App().m_pMainWnd, nullptr);
    EXPECT_EQ(main.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
}

}  // namespace
