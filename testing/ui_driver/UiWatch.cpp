/*
 * Lets a test answer a modal dialog shown on its own thread. DialogWatch starts a helper thread
 * that waits for the dialog by caption and runs the given work on it. Finish, also run by the
 * destructor, joins the helper and reports whether the dialog was found.
 */
#include "UiWatch.h"

namespace {
BOOL CALLBACK CancelDialog(HWND hwnd, LPARAM)
{
    // Both IDCANCEL and IDOK are posted, so that a dialog that closes on either one ends its modal
    // loop.
    PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}
}  // namespace

HWND WaitForDialog(const wchar_t* caption, DWORD timeoutMs)
{
    return ui_driver::WaitForTopLevelWindow(GetCurrentProcessId(), caption, ui_driver::kDialogClass,
                                            timeoutMs);
}

DialogWatch::DialogWatch(const wchar_t* caption, std::function<void(HWND)> work)
{
    const DWORD testThread = GetCurrentThreadId();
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

DialogWatch::~DialogWatch()
{
    Finish();
}
