#include "UiDriver.h"

#include <utility>

namespace ui_driver {

Program::Program(Program&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), id_(std::exchange(other.id_, 0))
{
}

Program& Program::operator=(Program&& other) noexcept
{
    if (this != &other) {
        Close();
        process_ = std::exchange(other.process_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Program::~Program() { Close(); }

void Program::Close()
{
    if (!process_)
        return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 30000);
    }
    CloseHandle(process_);
    process_ = nullptr;
    id_ = 0;
}

Program Program::Start(const std::wstring& exePath, const std::wstring& arguments,
                       const std::wstring& workingFolder)
{
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    Program program;
    if (CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &info)) {
        CloseHandle(info.hThread);
        program.process_ = info.hProcess;
        program.id_ = info.dwProcessId;
    }
    return program;
}

bool Program::WaitForExit(DWORD& exitCode, DWORD timeoutMs) const
{
    if (!process_ || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(process_, &exitCode) != FALSE;
}

HWND Program::WaitForWindow(const std::wstring& caption, const std::wstring& className, DWORD timeoutMs) const
{
    if (!process_)
        return nullptr;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (HWND window = FindTopLevelWindow(id_, caption, className))
            return window;
        // The wait between two looks ends early when the program does.
        if (GetTickCount64() >= deadline || WaitForSingleObject(process_, kPollMs) == WAIT_OBJECT_0)
            return nullptr;
    }
}

bool Program::WaitForWindowGone(const std::wstring& caption, const std::wstring& className,
                                 DWORD timeoutMs) const
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (!FindTopLevelWindow(id_, caption, className))
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(kPollMs);
    }
}

}  // namespace ui_driver
