// A helper thread for tests that run a modal loop (dialog, message box) on the test
// thread: it waits for the window, looks at it and answers it.
#pragma once
#include "UiDriver.h"

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

// A dialog-class top-level window of this process with `caption`, or nullptr after
// `timeoutMs`.
HWND WaitForDialog(const wchar_t* caption, DWORD timeoutMs = ui_driver::kDefaultTimeoutMs);
// The text of a dialog's control, as ui_driver::GetControlText reads it.
inline std::wstring ItemText(HWND dialog, int id)
{
    return ui_driver::GetControlText(dialog, id);
}

// Runs `work` with the dialog of `caption` on a helper thread. When the dialog does not
// appear, the helper cancels every dialog of the test thread so that the test ends.
class DialogWatch {
public:
    DialogWatch(const wchar_t* caption, std::function<void(HWND)> work);
    ~DialogWatch();
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

    // Waits for the helper; true when it found the dialog.
    bool Finish();

private:
    bool m_found = false;
    std::thread m_thread;
};
