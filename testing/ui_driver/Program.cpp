/*
 * Owns the handle of a started process and waits on it. Start launches the executable with
 * retries, and the wait methods poll for exit or for windows. Close, run by the destructor and by
 * move assignment, ends a process that is still running and releases the handle. Moves leave the
 * source with no handle, so only one Program ever closes it.
 */
#include "UiDriver.h"

#include <cstdio>
#include <utility>

namespace ui_driver {

Program::Program(Program&& other) noexcept
    : m_process(std::exchange(other.m_process, nullptr)), m_id(std::exchange(other.m_id, 0))
{
}

Program& Program::operator=(Program&& other) noexcept
{
    if (this != &other) {
        Close();
        m_process = std::exchange(other.m_process, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

Program::~Program()
{
    Close();
}

void Program::Close()
{
    if (!m_process)
        return;
    // A zero-length wait tells whether the process still runs; only then is it terminated and
    // given up to 30 seconds to end.
    if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, 30000);
    }
    CloseHandle(m_process);
    m_process = nullptr;
    m_id = 0;
}

Program Program::Start(const std::wstring& exePath, const std::wstring& arguments,
                       const std::wstring& workingFolder)
{
    // CreateProcessW may write into the command-line buffer, so it is a modifiable string rather
    // than a literal.
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    Program program;
    // A program copied a moment ago can be refused for a while on a loaded machine; a
    // missing one never comes.
    const ULONGLONG deadline = GetTickCount64() + 10000;
    for (;;) {
        if (CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &info)) {
            CloseHandle(info.hThread);
            program.m_process = info.hProcess;
            program.m_id = info.dwProcessId;
            return program;
        }
        const DWORD error = GetLastError();
        // A missing file or path ends at once without a message. Other errors are printed and
        // retried every 100 ms until 10 seconds pass, then an unstarted Program is returned.
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        if (!missing)
            std::fprintf(stderr, "CreateProcess %ls: error %lu\n", exePath.c_str(), error);
        if (missing || GetTickCount64() >= deadline)
            return program;
        Sleep(100);
    }
}

bool Program::WaitForExit(DWORD& exitCode, DWORD timeoutMs) const
{
    // The exit code is read only after the handle has signalled; a timeout returns false and
    // leaves exitCode untouched.
    if (!m_process || WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(m_process, &exitCode) != FALSE;
}

HWND Program::WaitForWindow(const std::wstring& caption, const std::wstring& className, DWORD timeoutMs) const
{
    if (!m_process)
        return nullptr;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (HWND window = FindTopLevelWindow(m_id, caption, className))
            return window;
        // The wait between two looks ends early when the program does.
        if (GetTickCount64() >= deadline || WaitForSingleObject(m_process, kPollMs) == WAIT_OBJECT_0)
            return nullptr;
    }
}

bool Program::WaitForWindowGone(const std::wstring& caption, const std::wstring& className,
                                DWORD timeoutMs) const
{
    // Polls every kPollMs until no matching visible window of m_id is found or the deadline
    // passes.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (!FindTopLevelWindow(m_id, caption, className))
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(kPollMs);
    }
}

}  // namespace ui_driver
