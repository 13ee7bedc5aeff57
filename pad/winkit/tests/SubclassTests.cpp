/*
 * Tests CSubclassWnd hooks stacked on one window of a registered probe class. For WM_APP, OwnProc
 * (the class's own procedure) and each Recorder hook append "<name> <wParam>" to the log that
 * g_log points at, so a test reads the order in which the procedures saw one message. Send clears
 * the log, sends WM_APP synchronously and returns a copy of the log. At WM_NCDESTROY, OwnProc
 * records whether any hook was still registered in the map or still held the window's procedure
 * slot. SetUp points g_log at the fixture's log and TearDown clears it.
 */
#include "SubclassWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Null outside a fixture, so messages sent at other times are not recorded.
std::vector<std::string>* g_log = nullptr;
// Starts true, so the destroy test passes only if OwnProc actually ran at WM_NCDESTROY and found
// no hook left.
bool g_hookedAtNcDestroy = true;

// A plain window whose own procedure writes what it sees.
LRESULT CALLBACK OwnProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP && g_log)
        g_log->push_back("own " + std::to_string(wParam));
    // True when the map still has an entry for the window or the procedure slot is not yet OwnProc
    // again.
    if (message == WM_NCDESTROY)
        g_hookedAtNcDestroy = CSubclassWndMap::Instance().Lookup(hwnd) != nullptr ||
                              GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&OwnProc);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class Recorder : public CSubclassWnd {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP && g_log) {
            g_log->push_back(m_name + " " + std::to_string(wParam));
            // The thread's current-message record names this message while hooks run.
            const MSG* current = AfxGetCurrentMessage();
            // A mismatch adds an extra "wrong record" entry, which breaks every test's exact log
            // comparison.
            if (current->message != WM_APP || current->wParam != wParam || current->hwnd != GetHookedWindow())
                g_log->push_back(m_name + " wrong record");
        }
        // The base WindowProc passes the message on; this is how the next hook and finally OwnProc
        // appear after this hook in the logs.
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::string m_name;
};

class SubclassChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = OwnProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"WinkitSubclassProbe";
        // The class stays registered across tests, so later calls fail harmlessly and the result
        // is not checked.
        RegisterClassW(&wc);
        window = CreateWindowW(wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               wc.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        g_log = &log;
    }
    void TearDown() override
    {
        if (IsWindow(window))
            DestroyWindow(window);
        g_log = nullptr;
    }
    std::vector<std::string> Send(WPARAM n)
    {
        log.clear();
        SendMessageW(window, WM_APP, n, 0);
        return log;
    }

    HWND window = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(SubclassChain, TwoHooksSeeEveryMessageTheLastAddedFirst)
{
    Recorder first("first"), second("second");
    EXPECT_TRUE(first.Subclass(window));
    EXPECT_TRUE(second.Subclass(window));
    // With two hooks on the window, its procedure slot holds SubclassWindowProc and the map names
    // the hook added last.
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassWindowProc));
    EXPECT_EQ(CSubclassWndMap::Instance().Lookup(window), &second);
    EXPECT_EQ(Send(1), (Log{"second 1", "first 1", "own 1"}));
    // Once SendMessage has returned, the thread's record is back to an empty message (0).
    EXPECT_EQ(AfxGetCurrentMessage()->message, 0u) << "the record is restored after the hooks";
}

TEST_F(SubclassChain, RemovingEitherHookKeepsTheOtherAndTheLastGivesTheProcedureBack)
{
    struct Case {
        bool removeFirstAddedFirst;
        Log afterOneRemoval;
    } cases[] = {{true, {"second 2", "own 2"}}, {false, {"first 2", "own 2"}}};
    for (const Case& c : cases) {
        Recorder first("first"), second("second");
        first.Subclass(window);
        second.Subclass(window);
        (c.removeFirstAddedFirst ? first : second).Subclass(nullptr);
        EXPECT_EQ(Send(2), c.afterOneRemoval);
        (c.removeFirstAddedFirst ? second : first).Subclass(nullptr);
        EXPECT_EQ(Send(3), (Log{"own 3"}));
        // When the last hook is gone, the window's own procedure is back in the slot.
        EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OwnProc));
        EXPECT_EQ(CSubclassWndMap::Instance().Lookup(window), nullptr);
    }
}

TEST_F(SubclassChain, AHookThatGoesAwayUnhooksItself)
{
    Recorder kept("kept");
    kept.Subclass(window);
    {
        Recorder brief("brief");
        brief.Subclass(window);
        EXPECT_EQ(Send(4), (Log{"brief 4", "kept 4", "own 4"}));
    }
    EXPECT_EQ(Send(5), (Log{"kept 5", "own 5"}));
}

TEST_F(SubclassChain, DestroyingTheWindowRemovesEveryHookBeforeItsProcedureSeesNcDestroy)
{
    Recorder first("first"), second("second");
    first.Subclass(window);
    second.Subclass(window);
    // Reset here so that a value left by an earlier test cannot make this check pass.
    g_hookedAtNcDestroy = true;
    DestroyWindow(window);
    EXPECT_FALSE(g_hookedAtNcDestroy);
    EXPECT_EQ(first.GetHookedWindow(), nullptr);
    EXPECT_EQ(second.GetHookedWindow(), nullptr);
    EXPECT_EQ(CSubclassWndMap::Instance().Lookup(window), nullptr);
}

TEST_F(SubclassChain, HookingAgainMovesTheHookToTheNewWindow)
{
    HWND other = CreateWindowW(L"WinkitSubclassProbe", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    Recorder hook("hook");
    hook.Subclass(window);
    // Hooking another window first takes the hook off `window`, so a WM_APP sent to `window`
    // reaches only OwnProc.
    hook.Subclass(other);
    EXPECT_EQ(Send(6), (Log{"own 6"}));
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OwnProc));
    // `other` is destroyed here while the hook is still alive; TearDown only handles `window`.
    DestroyWindow(other);
}

}  // namespace
