// Helpers of the engine-access tests: a temporary folder, the sample client modules with
// their script and call log, and a child run under a debug loop that collects its
// debugger output.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace engine_tests {

// A new empty folder under %TEMP% (ending in a backslash), removed with its files.
class TempDir {
public:
    explicit TempDir(const wchar_t* stem = L"engine");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::wstring& path() const { return m_path; }

private:
    std::wstring m_path;
};

// Removes a folder and everything in it.
void RemoveTree(const std::wstring& folder);
// Creates every missing folder of `folder`.
void MakeFolders(const std::wstring& folder);

// The folder holding the built sample client modules, ending in a backslash.
std::wstring DoublesDir();

// Points the sample modules at a script and a log file of their own for the length of a
// test, and copies modules where a test wants them; everything is removed again.
class ScriptedClients {
public:
    ScriptedClients();
    ~ScriptedClients();
    ScriptedClients(const ScriptedClients&) = delete;
    ScriptedClients& operator=(const ScriptedClients&) = delete;

    // The script as UTF-8 text (see testing/korvel_client/Script.h).
    void SetScript(const std::string& utf8);
    // Copies KorvelClient2<double>.dll to <folder>KorvelClient2<module>.dll.
    void Install(const wchar_t* doubleName, const std::wstring& folder, const std::wstring& module);
    // Copies any file to `target`, removed at the end.
    void InstallFile(const std::wstring& source, const std::wstring& target);
    std::vector<std::string> Log() const;
    // The log lines without the module's "attach"/"detach" lines.
    std::vector<std::string> Calls() const;
    void ClearLog() const;

private:
    TempDir m_dir;
    std::wstring m_script, m_log;
    std::vector<std::wstring> m_installed;
};

struct DebugRun {
    DWORD exitCode = ~0u;
    std::vector<std::string> output;  // each OutputDebugStringA text as sent
};
// Runs the command line as a debuggee and collects its debugger output until it ends.
DebugRun RunUnderDebugger(const std::wstring& commandLine, DWORD timeoutMs = 60000);

}  // namespace engine_tests
