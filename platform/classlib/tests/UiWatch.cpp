/*
 * Finds and drives a dialog that the code under test opens, from a second thread. WaitForDialog
 * polls about every 20 ms for a visible window of this process in the standard dialog class whose
 * caption matches. DialogWatch runs that wait on its own thread and hands the dialog to `work`. On
 * timeout it posts Cancel and OK to the test thread's top-level windows, so a modal loop the test
 * is blocked in can end. Finish, also run by the destructor, joins the thread and reports whether
 * a dialog was found.
 */
#include "UiWatch.h"

#include <vector>

namespace {
struct Search {
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) && wcscmp(cls, L"#32770") == 0 &&
        WindowText(hwnd) == search->caption) {
        search->found = hwnd;
        // FALSE stops EnumWindows at the first match.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CancelDialog(HWND hwnd, LPARAM)
{
    // Both are posted, so the dialog closes whichever of the two commands it handles.
    PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}
}  // namespace

std::wstring WindowText(HWND hwnd)
{
    wchar_t text[1024] = {};
    GetWindowTextW(hwnd, text, 1024);
    return text;
}

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

HWND WaitForDialog(const wchar_t* caption, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    do {
        Search search{caption, nullptr};
        EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

DialogWatch::DialogWatch(const wchar_t* caption, std::function<void(HWND)> work)
{
    const DWORD testThread = GetCurrentThreadId();
    // The thread uses `this`; Finish in the destructor joins it before the members go away.
    m_thread = std::thread([this, caption, work, testThread] {
        if (HWND dialog = WaitForDialog(caption)) {
            m_found = true;
            work(dialog);
        } else {
            EnumThreadWindows(testThread, CancelDialog, 0);
        }
    });
}

bool DialogWatch::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_found;
}

DialogWatch::~DialogWatch() { Finish(); }
