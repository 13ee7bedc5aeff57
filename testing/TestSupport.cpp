/*
 * Gives the test programs small Windows helpers: text conversion, file and folder handling, child
 * processes run with a pipe or under a debugger, shell commands run through a status file,
 * clipboard access, message pumping and waits, CPU timing, and swapping one entry of the program's
 * import table. Most helpers report failure with false, an empty value or -1 rather than throwing.
 * Waiting rests on WaitUntil, which TempFolder's destructor, RunUnix and the clipboard writer all
 * use, and on two pumps that peek the thread's queue and wait 50 ms between passes. ImportPatch
 * finds its slot with FindImportSlot and changes it with WriteSlot, both when it is made and when
 * it is destroyed.
 */
#include "TestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace testing_support {

std::string WideToUtf8(const std::wstring& text)
{
    // Empty input returns at once. The first conversion call measures the output and the second
    // fills a buffer of that size. Because an explicit length is passed, no terminator is counted,
    // so the result has no trailing NUL.
    if (text.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

std::wstring Utf8ToWide(const std::string& text)
{
    // Works like WideToUtf8 in the other direction: size first, then fill, and empty input returns
    // empty without calling the conversion.
    if (text.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::wstring BinDir()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    // The text is kept up to and including the last backslash, so C:\build\bin\t.exe gives
    // C:\build\bin\. With no backslash at all, npos + 1 wraps to 0 and the result is empty.
    return dir.substr(0, dir.find_last_of(L'\\') + 1);
}

TempFolder::TempFolder(const std::wstring& stem)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // Process ids come round again; a folder an earlier run could not remove stays taken.
    static std::atomic<unsigned> serial{0};
    // Each attempt takes a fresh serial, shared by every TempFolder in the process, giving names
    // like <temp><stem>-4242-3\. Only an existing folder leads to another try; any other error
    // stops at once and leaves IsCreated false. At most 1000 names are tried.
    for (int attempt = 0; attempt < 1000 && !m_created; ++attempt) {
        m_path = std::wstring(temp) + stem + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++serial) + L"\\";
        m_created = CreateDirectoryW(m_path.c_str(), nullptr) != FALSE;
        if (!m_created && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
}

TempFolder::~TempFolder()
{
    // A folder that was never created is left alone. Otherwise Remove is retried every 20 ms
    // through WaitUntil for up to 5 s, and anything that still stays after that is left behind.
    if (m_created)
        WaitUntil([this] { return Remove(); }, 5000);
}

bool TempFolder::Remove()
{
    // A folder that was never created counts as removed.
    return !m_created || RemoveTree(m_path);
}

bool RemoveTree(const std::wstring& folder)
{
    std::wstring base = folder;
    // A trailing backslash is added so that the search pattern and child paths can be built by
    // plain concatenation.
    if (!base.empty() && base.back() != L'\\')
        base += L'\\';
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((base + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // The listing includes the folder's own . and .. entries, which must be skipped or the
            // recursion would climb out of the tree.
            if (name == L"." || name == L"..")
                continue;
            // Subfolders are emptied and removed depth first. The results of single deletes are
            // ignored, because the final existence check decides the result.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(base + name);
            else
                DeleteFileW((base + name).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // RemoveDirectoryW fails while anything is left inside, so success is judged only by whether
    // the folder still exists afterwards.
    RemoveDirectoryW(base.c_str());
    return GetFileAttributesW(base.c_str()) == INVALID_FILE_ATTRIBUTES;
}

void MakeFolders(const std::wstring& folder)
{
    // The search starts at index 3, past a drive prefix such as C:\. For C:\a\b the loop creates
    // C:\a and the last call creates C:\a\b. Failures, including folders that already exist, are
    // ignored.
    for (size_t at = folder.find(L'\\', 3); at != std::wstring::npos; at = folder.find(L'\\', at + 1))
        CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    // CREATE_ALWAYS creates or truncates the file, and a share mode of 0 keeps other openers out
    // while it is written.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // Success needs both the call to succeed and every byte to be written.
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

bool ReadFileBytes(const std::wstring& path, std::string& bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    // Files of 0x40000000 bytes (1 GiB) or more are refused, which also keeps the length within
    // the DWORD that the single ReadFile takes. An empty file reads as success with an empty
    // string.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // The single read must return the whole file; a short read counts as failure.
        ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
    }
    CloseHandle(file);
    return ok;
}

bool KeyExists(HKEY root, const std::wstring& subKey)
{
    HKEY key = nullptr;
    // Any failure to open counts as absent, not only a missing key. The handle is needed only for
    // the test and is closed at once.
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

ChildResult RunChild(const std::wstring& commandLine, DWORD timeoutMs)
{
    ChildResult result;
    // The pipe handles are made inheritable so the child can receive the write end as its standard
    // output and error.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return result;
    // The read end is made non-inheritable so the child holds only the write end; otherwise the
    // pipe would never report end of data to the loop below.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    // The command line is copied into a writable, NUL-terminated buffer because CreateProcessW may
    // change the text it is given.
    std::vector<wchar_t> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back(L'\0');
    const BOOL started =
        CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    // The parent closes its copy of the write end right after the start, whether or not the start
    // succeeded. ReadFile then ends once the child, and anything that inherited the handle, have
    // closed theirs.
    CloseHandle(writeEnd);
    if (started) {
        char chunk[4096];
        DWORD got = 0;
        // Output is collected until the pipe ends, before the wait begins; timeoutMs bounds only
        // the wait that follows.
        while (ReadFile(readEnd, chunk, sizeof(chunk), &got, nullptr) && got > 0)
            result.output.append(chunk, got);
        // On timeout the child is terminated and exitCode keeps its initial ~0u. A failed start
        // likewise leaves ~0u and empty output.
        if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0)
            GetExitCodeProcess(pi.hProcess, &result.exitCode);
        else
            TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(readEnd);
    return result;
}

DebugRun RunUnderDebugger(const std::wstring& commandLine, DWORD timeoutMs)
{
    DebugRun run;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::vector<wchar_t> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back(L'\0');
    // DEBUG_ONLY_THIS_PROCESS makes this thread the debugger of the child alone. It must therefore
    // receive and continue every debug event, or the child stalls.
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                        nullptr, &si, &pi))
        return run;
    const DWORD start = GetTickCount();
    for (;;) {
        DEBUG_EVENT event{};
        // Each wait lasts at most a second, so the overall timeout is checked about once a second
        // and only while no events arrive. Unsigned subtraction keeps the elapsed time right
        // across a tick-count wrap.
        if (!WaitForDebugEvent(&event, 1000)) {
            if (GetTickCount() - start > timeoutMs) {
                TerminateProcess(pi.hProcess, 1);
                break;
            }
            continue;
        }
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case OUTPUT_DEBUG_STRING_EVENT: {
            const OUTPUT_DEBUG_STRING_INFO& info = event.u.DebugString;
            // The text is read from the child's memory and cut to the length actually read. A
            // trailing NUL is then dropped.
            std::string text(info.nDebugStringLength, '\0');
            SIZE_T got = 0;
            ReadProcessMemory(pi.hProcess, info.lpDebugStringData, text.data(), text.size(), &got);
            text.resize(got);
            if (!text.empty() && text.back() == '\0')
                text.pop_back();
            // Only ANSI strings are recorded; wide debug strings are read and then dropped.
            if (!info.fUnicode)
                run.output.push_back(text);
            break;
        }
        case CREATE_PROCESS_DEBUG_EVENT:
            // These events hand the debugger open file handles, which it has to close.
            if (event.u.CreateProcessInfo.hFile)
                CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile)
                CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXCEPTION_DEBUG_EVENT:
            // Breakpoints, including the one the loader raises at start, are continued. Any other
            // exception goes back to the child unhandled, so its own handlers or the default
            // ending apply.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            run.exitCode = event.u.ExitProcess.dwExitCode;
            break;
        default:
            break;
        }
        // Every event, the exit included, is continued before the loop may end.
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT)
            break;
    }
    // Up to 5 s is allowed for the process to finish ending before its handles are closed.
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return run;
}

bool StartUnix(std::wstring commandLine)
{
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    // Both handles are closed at once, because nothing waits on the process.
    if (pi.hThread)
        CloseHandle(pi.hThread);
    if (pi.hProcess)
        CloseHandle(pi.hProcess);
    return true;
}

int RunUnix(const std::string& shellCommand, DWORD timeoutMs)
{
    // Wine gives no process to wait on: the shell leaves the status in a file instead,
    // written under another name first so that it is never read half done.
    static std::atomic<unsigned> serial{0};
    // Process id, a 64-bit tick count and a per-process serial together keep concurrent calls and
    // separate runs from sharing a status file.
    const std::string name = "/tmp/quill-unix-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount64()) + "-" + std::to_string(++serial);
    // The Unix path becomes a Windows path on drive Z: with its slashes flipped, so /tmp/x.done
    // becomes Z:\tmp\x.done.
    std::wstring done = L"Z:" + Utf8ToWide(name) + L".done";
    std::replace(done.begin(), done.end(), L'/', L'\\');
    // Any stale file of that name is removed first, so the wait below cannot succeed early.
    DeleteFileW(done.c_str());
    // For shellCommand "true" the script reads true; echo $? > N.part && mv N.part N.done. Because
    // ; follows the command, its status is written whether it succeeded or not.
    const std::string script =
        shellCommand + "; echo $? > " + name + ".part && mv " + name + ".part " + name + ".done";
    if (!StartUnix(L"Z:\\bin\\sh -c \"" + Utf8ToWide(script) + L"\""))
        return -1;
    // This polls for the .done file every 20 ms; no file within timeoutMs gives -1.
    if (!WaitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs))
        return -1;
    char status[16] = {};
    const HANDLE file = CreateFileW(done.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    DWORD got = 0;
    if (file != INVALID_HANDLE_VALUE) {
        // At most 15 bytes are read into the zeroed 16-byte buffer, so it stays NUL-terminated for
        // atoi, and output such as "0\n" parses as 0.
        ReadFile(file, status, sizeof(status) - 1, &got, nullptr);
        CloseHandle(file);
    }
    DeleteFileW(done.c_str());
    // An empty or unreadable status file gives -1 rather than 0.
    return got ? std::atoi(status) : -1;
}

namespace {
// With text null the clipboard is only emptied; otherwise it is emptied and then given the text as
// its single format.
bool ReplaceClipboard(const std::wstring* text, HWND owner)
{
    // Opening is retried every 20 ms for up to 5 s.
    if (!WaitUntil([owner] { return OpenClipboard(owner) != FALSE; }, 5000))
        return false;
    bool ok = EmptyClipboard() != FALSE;
    if (ok && text) {
        // The size includes the terminating NUL, so "ab" takes (2 + 1) * 2 = 6 bytes.
        const size_t bytes = (text->size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        ok = memory != nullptr;
        if (ok) {
            memcpy(GlobalLock(memory), text->c_str(), bytes);
            GlobalUnlock(memory);
            // Once SetClipboardData succeeds the system owns the memory; only on failure is it
            // freed here.
            ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            if (!ok)
                GlobalFree(memory);
        }
    }
    // Once opened, the clipboard is closed on every path, failures included.
    CloseClipboard();
    return ok;
}
}  // namespace

bool PutClipboardText(const std::wstring& text, HWND owner)
{
    return ReplaceClipboard(&text, owner);
}

bool EmptyTheClipboard(HWND owner)
{
    return ReplaceClipboard(nullptr, owner);
}

std::wstring ClipboardText()
{
    // Opening is tried only once, so a busy clipboard yields "", the same as an empty one.
    if (!OpenClipboard(nullptr))
        return L"";
    std::wstring text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text stops at the first NUL or at the end of the block, whichever comes first,
            // so it is never read past the block's size.
            text.assign(chars, std::find(chars, chars + capacity, L'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void ReleaseCopyKeys()
{
    INPUT up[2] = {};
    up[0].type = up[1].type = INPUT_KEYBOARD;
    // The key-up for C comes before the one for Ctrl, the reverse of the order in which a copy
    // presses them.
    up[0].ki.wVk = 'C';
    up[1].ki.wVk = VK_CONTROL;
    up[0].ki.dwFlags = up[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, up, sizeof(INPUT));
}

bool WaitForHotKey(HWND window, MSG& hotKey, DWORD timeoutMs)
{
    MSG msg{};
    // Unsigned subtraction keeps the elapsed time right across a tick-count wrap. The queue is
    // emptied before each wait of up to 50 ms.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs;) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Only a WM_HOTKEY for this window ends the wait; it is taken off the queue and handed
            // back instead of being dispatched.
            if (msg.message == WM_HOTKEY && msg.hwnd == window) {
                hotKey = msg;
                return true;
            }
            // Other messages are dispatched without TranslateMessage, so key messages produce no
            // character messages here.
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return false;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    // The condition is checked before the deadline, so even a timeout of 0 gives it one try.
    // Between checks the thread sleeps 20 ms and pumps no messages.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(20);
    }
}

bool PumpPastPosted(const std::function<void(MSG&)>& dispatch, DWORD timeoutMs)
{
    // The marker's message number is registered once per process and then reused.
    static const UINT marker = RegisterWindowMessageW(L"QuillnoteTestMarker");
    // Posted with no window, the marker queues behind everything posted to the thread earlier, so
    // reaching it means those messages came out first.
    if (!PostThreadMessageW(GetCurrentThreadId(), marker, 0, 0))
        return false;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    MSG msg{};
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Only a windowless marker counts, which tells it apart from any window message that
            // has the same number.
            if (msg.message == marker && !msg.hwnd)
                return true;
            if (dispatch) {
                dispatch(msg);
            } else {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    } while (GetTickCount64() < deadline);
    return false;
}

double ThreadCpuSeconds()
{
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (!GetThreadTimes(GetCurrentThread(), &creation, &exit, &kernel, &user))
        return 0;
    const auto seconds = [](const FILETIME& t) {
        // FILETIME counts 100 ns units, so 25,000,000 units are 2.5 s. Kernel and user time are
        // added together, and a failed query gives 0.
        return static_cast<double>(static_cast<ULONGLONG>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

double MedianCpuSeconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    // Each run is measured on its own; a run count of 0 or less gives 0.
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadCpuSeconds();
        work();
        times.push_back(ThreadCpuSeconds() - start);
    }
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    // This takes the middle of the sorted times, the upper middle for an even count: four runs
    // give the third smallest.
    return times[times.size() / 2];
}

namespace {

// The slot of the main module's import address table that holds `function` of `module`.
void** FindImportSlot(const char* module, const char* function)
{
    // Only the running program's own image is searched, not the DLLs it loads, so calls made from
    // inside a DLL are not redirected.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return nullptr;
    // The descriptor array ends at an entry whose Name is 0. Module names are compared without
    // regard to case, so user32.dll matches USER32.dll.
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), module) != 0)
            continue;
        // Names are read from OriginalFirstThunk, because the loader overwrites FirstThunk with
        // addresses; without it, FirstThunk serves for both. Names and slots advance together, so
        // a matched name lines up with its slot.
        const DWORD namesAt = entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesAt);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Imports by ordinal carry no name and cannot be matched.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

bool WriteSlot(void** slot, void* value)
{
    DWORD was = 0;
    // The slot's page is made writable just for the write, and its old protection is put back
    // afterwards.
    if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &was))
        return false;
    *slot = value;
    VirtualProtect(slot, sizeof(void*), was, &was);
    return true;
}

}  // namespace

ImportPatch::ImportPatch(const char* module, const char* function, void* replacement)
{
    void** slot = FindImportSlot(module, function);
    if (!slot)
        return;
    // The original is read before the write so the destructor can restore it. If the slot is
    // missing or cannot be written, m_slot stays null and IsApplied is false.
    void* original = *slot;
    if (WriteSlot(slot, replacement)) {
        m_slot = slot;
        m_original = original;
    }
}

ImportPatch::~ImportPatch()
{
    // Only a patch that was applied is restored.
    if (m_slot)
        WriteSlot(m_slot, m_original);
}

}  // namespace testing_support
