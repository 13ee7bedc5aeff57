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
    return process_ ? WaitForTopLevelWindow(id_, caption, className, timeoutMs) : nullptr;
}

}  // namespace ui_driver
