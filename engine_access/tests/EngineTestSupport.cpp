/*
 * Implements the engine-test helpers. ScriptedClients owns a TempDir holding the script and the
 * call log, and points the sample modules at them through two environment variables. It also
 * copies modules into place for a test. Its destructor removes the copies and the variables, and
 * then the TempDir member deletes the folder. RunUnderDebugger starts a child as a debuggee and
 * pumps its debug events until exit or timeout, keeping the ANSI debug strings it sends.
 */
#include "EngineTestSupport.h"

#include "TestSupport.h"

#include <fstream>
#include <sstream>

namespace engine_tests {

TempDir::TempDir(const wchar_t* stem)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // Shared by all TempDirs and bumped atomically, so folders made at the same time get different
    // numbers.
    static LONG counter = 0;
    for (;;) {
        // Name is stem_pid_counter under the temp path, e.g. engine_4120_1\; if that folder exists
        // CreateDirectoryW fails and the loop tries the next number.
        m_path = std::wstring(temp) + stem + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                 std::to_wstring(InterlockedIncrement(&counter)) + L"\\";
        if (CreateDirectoryW(m_path.c_str(), nullptr))
            break;
    }
}

TempDir::~TempDir()
{
    RemoveTree(m_path);
}

void RemoveTree(const std::wstring& folder)
{
    std::wstring base = folder;
    // Adds the separator so base + name forms a path.
    if (!base.empty() && base.back() != L'\\')
        base += L'\\';
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((base + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // Skips the self and parent entries, which would otherwise send the recursion back up.
            if (name == L"." || name == L"..")
                continue;
            // Subfolders are emptied by recursion first, since RemoveDirectoryW removes only empty
            // folders.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(base + name);
            else
                DeleteFileW((base + name).c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // Failures are ignored; a folder still holding files simply stays.
    RemoveDirectoryW(base.c_str());
}

void MakeFolders(const std::wstring& folder)
{
    // Searching from index 3 skips a drive root such as C:\; each prefix up to a backslash is
    // created in turn, and failure on an existing folder is ignored.
    for (size_t at = folder.find(L'\\', 3); at != std::wstring::npos; at = folder.find(L'\\', at + 1))
        CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
}

std::wstring DoublesDir()
{
    std::wstring dir = testing_support::BinDir();
    // Climbs at most five parent folders looking for the built Sample module.
    for (int up = 0; up < 5; ++up) {
        const std::wstring candidate = dir + L"korvel_client\\";
        if (GetFileAttributesW((candidate + L"KorvelClient2Sample.dll").c_str()) != INVALID_FILE_ATTRIBUTES)
            return candidate;
        dir = dir.substr(0, dir.find_last_of(L'\\', dir.size() - 2) + 1);
    }
    // Not found: falls back to the folder beside the program, whether or not it exists.
    return testing_support::BinDir() + L"korvel_client\\";
}

// m_dir is declared first, so its folder exists before m_script and m_log are built from it.
ScriptedClients::ScriptedClients()
    : m_dir(L"korvel"), m_script(m_dir.path() + L"script.txt"), m_log(m_dir.path() + L"calls.log")
{
    SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", m_script.c_str());
    SetEnvironmentVariableW(L"KORVEL_CLIENT_LOG", m_log.c_str());
    // Creates the script file empty, so it exists before any module reads it.
    SetScript("");
}

ScriptedClients::~ScriptedClients()
{
    // Deletes in reverse order of installation.
    for (auto it = m_installed.rbegin(); it != m_installed.rend(); ++it)
        DeleteFileW(it->c_str());
    // A null value removes the variable.
    SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", nullptr);
    SetEnvironmentVariableW(L"KORVEL_CLIENT_LOG", nullptr);
}

void ScriptedClients::SetScript(const std::string& utf8)
{
    std::ofstream(m_script.c_str(), std::ios::binary | std::ios::trunc) << utf8;
}

void ScriptedClients::Install(const wchar_t* doubleName, const std::wstring& folder, const std::wstring& module)
{
    InstallFile(DoublesDir() + L"KorvelClient2" + doubleName + L".dll", folder + L"KorvelClient2" + module + L".dll");
}

void ScriptedClients::InstallFile(const std::wstring& source, const std::wstring& target)
{
    // Makes the target's folder first, since CopyFileW creates none; FALSE lets it overwrite.
    MakeFolders(target.substr(0, target.find_last_of(L'\\')));
    CopyFileW(source.c_str(), target.c_str(), FALSE);
    m_installed.push_back(target);
}

std::vector<std::string> ScriptedClients::Log() const
{
    std::vector<std::string> lines;
    std::ifstream in(m_log.c_str(), std::ios::binary);
    std::string line;
    // A missing log, as after ClearLog, reads as no lines.
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> ScriptedClients::Calls() const
{
    std::vector<std::string> calls;
    for (const std::string& line : Log()) {
        // Lines begin with the module name and a space; with no space find gives npos, and npos +
        // 1 wraps to 0, so the whole line is compared.
        const std::string tail = line.substr(line.find(' ') + 1);
        if (tail != "attach" && tail != "detach")
            calls.push_back(line);
    }
    return calls;
}

void ScriptedClients::ClearLog() const
{
    DeleteFileW(m_log.c_str());
}

DebugRun RunUnderDebugger(const std::wstring& commandLine, DWORD timeoutMs)
{
    DebugRun run;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into its command line, so it gets a writable copy with a
    // terminator.
    std::vector<wchar_t> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back(L'\0');
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr,
                        &si, &pi))
        return run;
    const DWORD start = GetTickCount();
    for (;;) {
        DEBUG_EVENT event{};
        // Waits at most a second so the timeout is checked while the child is silent; unsigned
        // subtraction stays right across a tick-count wrap.
        if (!WaitForDebugEvent(&event, 1000)) {
            if (GetTickCount() - start > timeoutMs) {
                // After a timeout, the loop is left without an exit event, so exitCode stays ~0u.
                TerminateProcess(pi.hProcess, 1);
                break;
            }
            continue;
        }
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case OUTPUT_DEBUG_STRING_EVENT: {
            const OUTPUT_DEBUG_STRING_INFO& info = event.u.DebugString;
            std::string text(info.nDebugStringLength, '\0');
            SIZE_T got = 0;
            ReadProcessMemory(pi.hProcess, info.lpDebugStringData, text.data(), text.size(), &got);
            // Keeps only what was read; a trailing NUL is trimmed and wide strings are dropped.
            text.resize(got);
            if (!text.empty() && text.back() == '\0')
                text.pop_back();
            if (!info.fUnicode)
                run.output.push_back(text);
            break;
        }
        case CREATE_PROCESS_DEBUG_EVENT:
            // The debugger receives these file handles and closes them so the image files are not
            // left open.
            if (event.u.CreateProcessInfo.hFile)
                CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile)
                CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXCEPTION_DEBUG_EVENT:
            // Breakpoints, such as the one at start-up, are continued; other exceptions go back
            // unhandled so the child's own handlers run.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            run.exitCode = event.u.ExitProcess.dwExitCode;
            break;
        default:
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        // Leaves only after continuing the exit event.
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT)
            break;
    }
    // Gives the ended or killed child up to five seconds before closing its handles.
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return run;
}

}  // namespace engine_tests
