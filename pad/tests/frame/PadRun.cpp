/*
 * Copies the pad into a temporary folder, starts it and drives it through Win32 window messages.
 * PadFolder must exist before PadTest::Start: it copies the executable and, with engines, the
 * sample module and an environment variable that the started pad inherits. WaitForPadFrame polls
 * until the hidden frame finishes start-up and its message loop answers. The helpers then post
 * keys and tray notifications to the frame's queue, and SendWatchingForMenu sends from a separate
 * thread so that a menu the handler opens can be closed. PadTest empties the recent-file values
 * first and exits a still-running pad when it goes.
 */
#include "PadRun.h"

#include "TestSupport.h"

#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace {
constexpr wchar_t kRecentKey[] = L"Software\\KorvelDariroza\\Quillnote\\Recent File List";
}  // namespace

PadFolder::PadFolder(bool withEngines)
{
    const std::wstring bin = testing_support::BinDir();
    // A failed copy is only reported on stderr; construction goes on.
    if (!CopyFileW((bin + L"Quillnote.exe").c_str(), Exe().c_str(), FALSE))
        std::fprintf(stderr, "copying Quillnote.exe: error %lu\n", GetLastError());
    if (withEngines) {
        CopyFileW((bin + L"korvel_client\\KorvelClient2Sample.dll").c_str(),
                  (Path() + L"KorvelClient2Sample.dll").c_str(), FALSE);
        WriteFile(L"Quillnote.ael", "Sample:*\n");
        // The pad inherits the script: the module answers with its two sample engines.
        SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT",
                                WriteFile(L"sample-script.txt", "engines-sample\n").c_str());
    }
}

PadFolder::~PadFolder()
{
    // Cleared so that a pad started later by another fixture in this process does not inherit this
    // folder's script path.
    SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", nullptr);
}

std::wstring PadFolder::WriteFile(const std::wstring& name, const std::string& bytes) const
{
    const std::wstring path = Path() + name;
    testing_support::WriteFileBytes(path, bytes);
    return path;
}

HWND FindPadWindow(DWORD pid)
{
    return ui_driver::FindTopLevelWindow(pid, kTitle, L"", ui_driver::Shown::Any);
}

HWND WaitForPadFrame(DWORD pid, DWORD timeoutMs)
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            found = FindPadWindow(pid);
            // Ready means hidden and without WS_EX_TOOLWINDOW; a window that is still visible or
            // still has that style has not finished start-up.
            return found && !IsWindowVisible(found) &&
                   !(GetWindowLongW(found, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        },
        timeoutMs);
    // Checked again because WaitUntil may have timed out while the window was still in a start-up
    // state.
    if (!found || IsWindowVisible(found) || (GetWindowLongW(found, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
        return nullptr;
    // The loop runs once the window answers a sent message.
    DWORD_PTR answer = 0;
    // The result is ignored: the frame is returned even when it gives no answer within 10 seconds.
    SendMessageTimeoutW(found, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
    return found;
}

bool TrayIconExists(HWND frame)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = frame;
    data.uID = 0;
    // NIM_MODIFY with no flags set changes nothing; it succeeds only while an icon for (frame, 0)
    // is registered.
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

HWND WaitForPopupMenu(DWORD pid, DWORD timeoutMs)
{
    return ui_driver::WaitForTopLevelWindow(pid, L"", L"#32768", timeoutMs);
}

WINDOWPLACEMENT PlacementOf(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    return placement;
}

RECT RectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

void PostKey(HWND window, UINT key)
{
    // 0xC0000001 sets the previous-state and transition bits that a release carries; 1 is the
    // repeat count.
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

namespace {
bool CloseMenu(HWND frame, HWND menu)
{
    PostKey(frame, VK_ESCAPE);
    return WaitUntil([&] { return !IsWindowVisible(menu); });
}
}  // namespace

bool PassPadQueue(DWORD pid, HWND frame)
{
    // Posted, not sent, so it queues behind everything posted earlier; once the menu shows, those
    // earlier messages have been handled.
    if (!PostMessageW(frame, kTrayNotify, 0, WM_RBUTTONUP))
        return false;
    const HWND menu = WaitForPopupMenu(pid, 30000);
    return menu && CloseMenu(frame, menu);
}

bool SendWatchingForMenu(DWORD pid, HWND frame, UINT message, WPARAM wParam, LPARAM lParam, HWND& menu)
{
    // Shared with the sender, which may outlive this call when the handler hangs.
    const auto returned = std::make_shared<std::atomic<bool>>(false);
    // The lambda captures by value, so a detached thread still holds its own shared_ptr and
    // arguments.
    std::thread sender([=] {
        SendMessageW(frame, message, wParam, lParam);
        *returned = true;
    });
    menu = nullptr;
    // Stops at whichever comes first; closing the menu lets a handler blocked in its menu loop
    // return.
    WaitUntil(
        [&] { return *returned || (menu = ui_driver::FindTopLevelWindow(pid, L"", L"#32768")) != nullptr; });
    if (menu)
        CloseMenu(frame, menu);
    if (!WaitUntil([&] { return returned->load(); })) {
        // Joining would block on a hung handler, and destroying a joinable std::thread calls
        // std::terminate.
        sender.detach();
        return false;
    }
    sender.join();
    return true;
}

std::wstring StoredText(const wchar_t* name)
{
    return ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, name, L"<none>").str();
}

std::wstring EditorText(HWND frame)
{
    struct Found {
        HWND edit = nullptr;
    } found;
    EnumChildWindows(
        frame,
        [](HWND child, LPARAM param) CALLBACK -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            if (_wcsicmp(name, L"RICHEDIT50W") != 0)
                return TRUE;
            reinterpret_cast<Found*>(param)->edit = child;
            // FALSE stops the enumeration, so the first RichEdit child found is the one read.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.edit ? ui_driver::GetWindowTextOf(found.edit) : L"<no editor>";
}

PadTest::PadTest()
    : m_recentKey(HKEY_CURRENT_USER, kRecentKey), m_recent1(HKEY_CURRENT_USER, kRecentKey, L"File1"),
      m_recent2(HKEY_CURRENT_USER, kRecentKey, L"File2"), m_recent3(HKEY_CURRENT_USER, kRecentKey, L"File3")
{
    // The members above have already saved these values; deleting them starts every test with an
    // empty recent-file list.
    for (const wchar_t* name : {L"File1", L"File2", L"File3"})
        DeleteRawValue(HKEY_CURRENT_USER, kRecentKey, name);
}

PadTest::~PadTest()
{
    if (frame && IsWindow(frame))
        Exit();
}

bool PadTest::Start(const std::wstring& arguments)
{
    pad = ui_driver::Program::Start(folder.Exe(), arguments, folder.Path());
    if (!pad.IsStarted())
        return false;
    frame = WaitForPadFrame(pad.Id());
    DWORD code = 0;
    // A wait of 0 only checks whether the process has already ended.
    if (!frame && pad.WaitForExit(code, 0))
        std::fprintf(stderr, "the pad ended before its window showed: exit code 0x%lx\n", code);
    return frame != nullptr;
}

bool PadTest::Exit()
{
    PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
    DWORD code = 0;
    const bool ended = pad.WaitForExit(code, 30000);
    // Cleared even when the pad did not end, so the destructor does not post the exit command a
    // second time.
    frame = nullptr;
    return ended;
}
