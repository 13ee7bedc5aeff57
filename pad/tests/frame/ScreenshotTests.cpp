// Run by hand with --gtest_also_run_disabled_tests: screenshots of what a user sees of
// the pad's frame and its dialogs, written to /tmp/quillnote_*.png.
#include "PadRun.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// A Unix program started from Wine is not waited for through its handle: the picture
// is waited for as a file that stops growing.
void Screenshot(const std::wstring& name)
{
    const std::wstring file = L"Z:\\tmp\\quillnote_" + name + L".png";
    DeleteFileW(file.c_str());
    std::wstring command = L"Z:\\usr\\bin\\import -window root /tmp/quillnote_" + name + L".png";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    LONGLONG last = -1;
    WaitUntil(
        [&] {
            WIN32_FILE_ATTRIBUTE_DATA data{};
            if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data))
                return false;
            const LONGLONG size = (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
            const bool done = size > 0 && size == last;
            last = size;
            Sleep(250);
            return done;
        },
        20000);
}

// Lets the pad paint what it just opened.
void Settle()
{
    Sleep(700);
}

class PadScreens : public PadTest {};

TEST_F(PadScreens, DISABLED_FrameMenuPromptSettingsAndAbout)
{
    ASSERT_TRUE(Start());
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    SetForegroundWindow(frame);
    Settle();

    // The Tools popup with its first item highlighted: its prompt on the status bar.
    PostMessageW(frame, WM_SYSKEYDOWN, 'T', 1 | (1 << 29));
    PostMessageW(frame, WM_SYSKEYUP, 'T', 1 | (1 << 29) | 0xC0000000);
    const HWND menu = WaitForPopupMenu(pad.Id(), 10000);
    ASSERT_NE(menu, nullptr);
    Settle();
    Screenshot(L"menu_prompt");
    PostKey(frame, VK_ESCAPE);
    PostKey(frame, VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
    Settle();
    Screenshot(L"frame");

    // The settings sheet over the frame, its face list dropped down.
    PostMessageW(frame, WM_COMMAND, 32775, 0);
    const HWND sheet = pad.WaitForWindow(L"設定", ui_driver::kDialogClass, 15000);
    ASSERT_NE(sheet, nullptr);
    Settle();
    const HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    const HWND faces = GetDlgItem(page, 1018);
    SendMessageW(faces, CB_SHOWDROPDOWN, TRUE, 0);
    Settle();
    Screenshot(L"settings");
    SendMessageW(faces, CB_SHOWDROPDOWN, FALSE, 0);
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sheet) || !IsWindowVisible(sheet); }));

    // The about box over the frame.
    PostMessageW(frame, WM_COMMAND, 57664, 0);
    const HWND about = pad.WaitForWindow(L"バージョン情報", ui_driver::kDialogClass, 15000);
    ASSERT_NE(about, nullptr);
    Settle();
    Screenshot(L"about");
    PostMessageW(about, WM_COMMAND, IDOK, 0);
}

} // namespace
