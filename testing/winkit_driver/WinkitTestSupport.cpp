/*
 * Provides the window-kit test helpers: a frame that records commands and keys under its lock,
 * message pumps that run the application's filter and idle work, and driver-thread helpers that
 * send real input through xdotool. RunDriven ties them together: the script runs on a driver
 * thread while the test thread pumps, and afterwards any popup menu is cancelled and leftover
 * posted messages are handled. The application object and AfxWinInit are set up during static
 * initialisation, before any test creates a frame. The first MoveMouse fixes the screen offset
 * that all later moves reuse.
 */
#include "WinkitTestSupport.h"

#include "TestSupport.h"
#include "UiDriver.h"

#include <atomic>
#include <thread>

namespace winkit_tests {

namespace {
class WinkitTestApp : public CWinApp {};
WinkitTestApp theApp;
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

// Offset between xdotool's screen and the Windows one (the virtual desktop's place).
POINT g_offset{};
// Set by the first MoveMouse; every later call adds g_offset without measuring again.
bool g_calibrated = false;
}  // namespace

TestFrame::~TestFrame()
{
    // The application's main-window pointer is cleared only when it names this frame, so it never
    // points at a destroyed frame.
    if (AfxGetApp()->m_pMainWnd == this)
        AfxGetApp()->m_pMainWnd = nullptr;
}

bool TestFrame::Create(HMENU menu, int x, int y, int width, int height)
{
    if (!CreateEx(0, nullptr, L"winkit", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, width, height, nullptr,
                  menu))
        return false;
    AfxGetApp()->m_pMainWnd = this;
    ::ShowWindow(m_hWnd, SW_SHOW);
    UpdateWindow(m_hWnd);
    // Foreground and focus are taken so that the keys xdotool types reach this frame.
    SetForegroundWindow(m_hWnd);
    SetFocus(m_hWnd);
    return true;
}

void TestFrame::RecalcLayout()
{
    AFX_SIZEPARENTPARAMS layout;
    ::GetClientRect(m_hWnd, &layout.rect);
    // Each child receives WM_SIZEPARENT with the client rectangle still free; the moves are
    // deferred and applied together, and only while the deferral handle is still valid.
    layout.hDWP = BeginDeferWindowPos(4);
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    if (layout.hDWP)
        EndDeferWindowPos(layout.hDWP);
}

BOOL TestFrame::PreTranslateMessage(MSG* msg)
{
    // With no filter set, every message goes on to translation and dispatch.
    return filter && filter(msg);
}

BOOL TestFrame::OnCmdMsg(UINT id, int code, void* extra)
{
    if (code == CN_COMMAND) {
        // A probe only asks whether a handler exists: the answer comes from handledCommands, and
        // nothing is recorded. Every other command is recorded and counts as handled.
        if (extra == &kCommandProbe)
            return handledCommands.count(id) != 0;
        std::lock_guard<std::mutex> guard(lock);
        commands.push_back(id);
        return TRUE;
    }
    // Only ids in enabledUpdates are enabled here; the rest return FALSE.
    if (code == CN_UPDATE_COMMAND_UI && enabledUpdates.count(id)) {
        static_cast<CCmdUI*>(extra)->Enable(TRUE);
        return TRUE;
    }
    return FALSE;
}

std::vector<UINT> TestFrame::Commands()
{
    std::lock_guard<std::mutex> guard(lock);
    return commands;
}

std::vector<UINT> TestFrame::KeyMessages()
{
    std::lock_guard<std::mutex> guard(lock);
    return keyMessages;
}

LRESULT TestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
    // A resize and WM_RECALCPARENT both lay the bars out again and end here with 0.
    case WM_RECALCPARENT:
        RecalcLayout();
        return 0;
    case WM_KEYDOWN:
    // Keys are logged under the lock and still passed on to CWnd::WindowProc.
    case WM_CHAR: {
        std::lock_guard<std::mutex> guard(lock);
        keyMessages.push_back(static_cast<UINT>(wParam));
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool Pump(const std::function<bool()>& done, DWORD timeoutMs)
{
    // Unsigned subtraction keeps the elapsed time right across a wrap of the 32-bit tick count.
    const DWORD start = GetTickCount();
    CWinApp* app = AfxGetApp();
    bool idle = true;
    for (;;) {
        // `done` is checked before the timeout, so a condition that is already true wins even with
        // a zero timeout.
        if (done && done())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        MSG msg{};
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is dropped so it cannot end the pump early.
            if (msg.message == WM_QUIT)
                continue;
            if (!app->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            idle = true;
            continue;
        }
        // Idle work runs once after each burst of messages, not on every 20 ms wait.
        if (idle) {
            app->OnIdle(0);
            idle = false;
        }
        // The wait is at most 20 ms, so `done` and the timeout are checked at least that often on
        // an empty queue.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

bool PumpPastPosted()
{
    CWinApp* app = AfxGetApp();
    const bool passed = testing_support::PumpPastPosted([app](MSG& msg) {
        if (msg.message == WM_QUIT || app->PreTranslateMessage(&msg))
            return;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    });
    app->OnIdle(0);
    return passed;
}

void RunDriven(HWND frame, const std::function<void()>& script, DWORD timeoutMs)
{
    std::atomic<bool> finished{false};
    // The lambda captures locals by reference; that is sound because the thread is joined before
    // they go.
    std::thread driver([&] {
        script();
        // Whatever the script left open ends here, so that the test thread goes on.
        WaitFor([frame] {
            // While a popup menu of this process is open, WM_CANCELMODE is posted to the frame on
            // each check.
            if (!OpenPopupWindow())
                return true;
            PostMessageW(frame, WM_CANCELMODE, 0, 0);
            return false;
        });
        finished = true;
    });
    Pump([&] { return finished.load(); }, timeoutMs);
    // If the script outlasts timeoutMs, one WM_CANCELMODE is posted, and the thread gets up to 10
    // s more of pumping before the join.
    if (!finished)
        PostMessageW(frame, WM_CANCELMODE, 0, 0);
    Pump([&] { return finished.load(); }, 10000);
    driver.join();
    PumpPastPosted();
}

bool Xdotool(const std::string& arguments)
{
    // True only when xdotool exits with status 0.
    return testing_support::RunUnix("xdotool " + arguments) == 0;
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs)
{
    return testing_support::WaitUntil(condition, timeoutMs);
}

namespace {
std::vector<HWND> OpenPopups()
{
    // "#32768" is the window class of popup menus.
    return ui_driver::TopLevelWindows(GetCurrentProcessId(), L"#32768");
}

BOOL CALLBACK CollectPending(HWND window, LPARAM pending)
{
    // A window counts only when it is visible and has a non-empty update region.
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE))
        ++*reinterpret_cast<int*>(pending);
    return TRUE;
}

// No visible window of this process waits to be painted.
bool Painted()
{
    int pending = 0;
    for (HWND window : ui_driver::TopLevelWindows(GetCurrentProcessId())) {
        CollectPending(window, reinterpret_cast<LPARAM>(&pending));
        EnumChildWindows(window, CollectPending, reinterpret_cast<LPARAM>(&pending));
    }
    return pending == 0;
}
}  // namespace

HWND OpenPopupWindow()
{
    const std::vector<HWND> popups = OpenPopups();
    return popups.empty() ? nullptr : popups.front();
}

int OpenPopupCount()
{
    return static_cast<int>(OpenPopups().size());
}

HMENU OpenPopupMenu()
{
    HWND popup = OpenPopupWindow();
    // The value stays 0, giving a null menu, when there is no popup.
    DWORD_PTR menu = 0;
    if (popup)
        SendMessageTimeoutW(popup, MN_GETHMENU, 0, 0, SMTO_BLOCK, 10000, &menu);
    return reinterpret_cast<HMENU>(menu);
}

int HotItem(HWND toolbar)
{
    DWORD_PTR hot = static_cast<DWORD_PTR>(-2);
    SendMessageTimeoutW(toolbar, TB_GETHOTITEM, 0, 0, SMTO_BLOCK, 10000, &hot);
    // The value is cast through LRESULT so that a -1 answer comes back as -1 in the int.
    return static_cast<int>(static_cast<LRESULT>(hot));
}

bool IsPressed(HWND toolbar, int id)
{
    DWORD_PTR pressed = 0;
    SendMessageTimeoutW(toolbar, TB_ISBUTTONPRESSED, id, 0, SMTO_BLOCK, 10000, &pressed);
    return pressed != 0;
}

bool MoveMouse(POINT screen)
{
    if (!g_calibrated) {
        // A probe move to (400, 300) is read back through GetCursorPos. If Windows reports (500,
        // 400), the offset is (-100, -100), and a later move to (600, 450) is sent as (500, 350).
        // A reading of (0, 0) is taken to mean the cursor has not moved yet.
        const POINT probe{400, 300};
        Xdotool("mousemove " + std::to_string(probe.x) + " " + std::to_string(probe.y));
        POINT at{};
        WaitFor([&] {
            GetCursorPos(&at);
            return at.x != 0 || at.y != 0;
        });
        g_offset = {probe.x - at.x, probe.y - at.y};
        g_calibrated = true;
    }
    return Xdotool("mousemove " + std::to_string(screen.x + g_offset.x) + " " +
                   std::to_string(screen.y + g_offset.y));
}

bool Click(POINT screen)
{
    // The click is sent only if the move succeeded.
    return MoveMouse(screen) && Xdotool("click 1");
}

POINT CenterOf(HWND window, const RECT& clientRect)
{
    // The midpoint of the client rectangle: {0, 0, 640, 360} gives (320, 180), which is then
    // turned into screen coordinates.
    POINT point{(clientRect.left + clientRect.right) / 2, (clientRect.top + clientRect.bottom) / 2};
    ClientToScreen(window, &point);
    return point;
}

void Screenshot(const std::string& name)
{
    Xdotool("mousemove 1270 1010");
    // This waits, up to WaitFor's default timeout, until no window of the process has painting
    // pending; then ImageMagick's import captures the root window.
    WaitFor(Painted);
    testing_support::RunUnix("import -window root /tmp/" + name + ".png");
}

}  // namespace winkit_tests
