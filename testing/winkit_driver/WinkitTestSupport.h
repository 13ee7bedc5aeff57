// Helpers of the window-kit tests: the application object, a top-level test frame that
// lays out its bars, routes commands and offers messages to a filter, a message pump
// with idle time, and a driver thread that presses real keys and moves the real mouse
// (xdotool on the session's display) while the test thread runs the windows.
#pragma once
#include "classlib.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace winkit_tests {

class TestFrame : public CWnd {
public:
    ~TestFrame() override;
    // A visible, foreground top-level window of `width` by `height` at (x, y).
    bool Create(HMENU menu = nullptr, int x = 100, int y = 100, int width = 640, int height = 360);
    void RecalcLayout();

    std::function<BOOL(MSG*)> filter;  // the frame's PreTranslateMessage
    std::set<UINT> handledCommands;    // commands the frame has a handler for
    std::set<UINT> enabledUpdates;     // commands whose update handler enables them
    std::vector<UINT> commands;        // WM_COMMAND ids that reached the frame
    std::vector<UINT> keyMessages;     // WM_KEYDOWN and WM_CHAR codes that were dispatched
    std::mutex lock;                   // guards the two lists for the driver thread

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    std::vector<UINT> Commands();
    std::vector<UINT> KeyMessages();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Runs the thread's messages as the application's loop does (filters, dispatch, idle)
// until `done` answers true or `timeoutMs` passed; true when `done` did.
bool Pump(const std::function<bool()>& done, DWORD timeoutMs = 30000);
// Runs the thread's messages until all that was posted to it so far is handled, then
// the idle work once: what a test reads afterwards no longer waits in the queue.
bool PumpPastPosted();

// Runs `script` on a driver thread while this thread pumps; waits for it to end.
// Popups still open afterwards are closed.
void RunDriven(HWND frame, const std::function<void()>& script, DWORD timeoutMs = 30000);

// Driver-thread helpers.
// Runs xdotool and waits for it: its keys and clicks are on their way, after those of
// the call before.
bool Xdotool(const std::string& arguments);
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 30000);
// The visible popup menu window of this process, or null; how many there are.
HWND OpenPopupWindow();
int OpenPopupCount();
HMENU OpenPopupMenu();
int HotItem(HWND toolbar);
bool IsPressed(HWND toolbar, int id);
// Moves the real mouse to a point in screen coordinates of the Windows side and clicks.
bool MoveMouse(POINT screen);
bool Click(POINT screen);
POINT CenterOf(HWND window, const RECT& clientRect);

// Screenshots of the whole display for a person to look at, once this process's
// windows have painted.
void Screenshot(const std::string& name);

}  // namespace winkit_tests
