// Runs the settings command on the test thread while a helper thread works the sheet
// through its windows, as a user would.
#pragma once
#include "SettingsCommand.h"
#include "TestSupport.h"
#include "UiDriver.h"

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sheet_driver {

inline constexpr wchar_t kSheetCaption[] = L"設定";
// The buttons the system's sheet puts at its foot.
inline constexpr int kApplyButton = 0x3021;

inline HWND CurrentPage(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Shows page `index` and answers its window.
inline HWND ShowPage(HWND sheet, int index)
{
    SendMessageW(sheet, PSM_SETCURSEL, index, 0);
    return CurrentPage(sheet);
}

inline void Press(HWND sheet, int button)
{
    PostMessageW(sheet, PSM_PRESSBUTTON, button, 0);
}

inline std::vector<std::wstring> TabTexts(HWND sheet)
{
    std::vector<std::wstring> texts;
    const HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 128;
        SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}

inline int SelectedTab(HWND sheet)
{
    const HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    return static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
}

inline std::vector<std::wstring> ComboItems(HWND combo)
{
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        items.push_back(text);
    }
    return items;
}

inline bool IsChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Clicks a button of a page as the mouse would.
inline void Click(HWND dialog, int id)
{
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Waits until `window` is gone; false after the timeout.
inline bool WaitGone(HWND window, DWORD timeoutMs = 30000)
{
    return testing_support::WaitUntil([window] { return !IsWindow(window); }, timeoutMs);
}

// A visible dialog of this process other than `except`, or nullptr.
inline HWND FindOtherDialog(HWND except)
{
    for (HWND dialog : ui_driver::TopLevelWindows(GetCurrentProcessId(), ui_driver::kDialogClass))
        if (dialog != except)
            return dialog;
    return nullptr;
}

// The same, waited for up to `timeoutMs`.
inline HWND WaitForOtherDialog(HWND except, DWORD timeoutMs)
{
    HWND found = nullptr;
    testing_support::WaitUntil([&] { return (found = FindOtherDialog(except)) != nullptr; }, timeoutMs);
    return found;
}

// Runs the command; `drive` gets the sheet's window once it shows and must close it.
// False when the sheet never showed (every dialog of the test thread is then
// cancelled, so the test ends) or did not close after `drive`. With `reported`, every
// message box that the command showed after the sheet closed and before it returned,
// read and answered with OK in turn.
inline bool RunSheet(HotKey& hotKey, CWnd* view, CWnd* frame, const std::function<void(HWND)>& drive,
                     std::vector<ui_driver::MessageBoxContent>* reported = nullptr)
{
    bool shown = false, closed = false;
    std::atomic<bool> returned{false};
    const DWORD testThread = GetCurrentThreadId();
    std::thread helper([&] {
        const HWND sheet = ui_driver::WaitForTopLevelWindow(GetCurrentProcessId(), kSheetCaption,
                                                            ui_driver::kDialogClass, 30000);
        if (sheet) {
            shown = true;
            drive(sheet);
            closed = WaitGone(sheet);
        }
        // A box shown now keeps the command from returning until it is answered.
        for (HWND box = nullptr; closed && reported;) {
            testing_support::WaitUntil(
                [&] { return returned || (box = FindOtherDialog(nullptr)) != nullptr; });
            if (!box)
                break;
            reported->emplace_back();
            ui_driver::ReadMessageBox(box, reported->back());
            ui_driver::AnswerMessageBox(box, IDOK);
            WaitGone(box);
            box = nullptr;
        }
        if (!closed)
            EnumThreadWindows(
                testThread,
                [](HWND hwnd, LPARAM) CALLBACK -> BOOL {
                    PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
                    return TRUE;
                },
                0);
    });
    RunSettingsSheet(hotKey, view, frame);
    returned = true;
    helper.join();
    return shown && closed;
}

}  // namespace sheet_driver
