// The test side of the sample client modules: where they are built, their script and
// call log for the length of a test, and copies of them where a test wants them.
#pragma once
#include "TestSupport.h"

#include <string>
#include <vector>

namespace korvel_client {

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

    // The script as UTF-8 text (see Script.h).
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
    testing_support::TempFolder m_folder{L"korvel"};
    std::wstring m_script, m_log;
    std::vector<std::wstring> m_installed;
};

}  // namespace korvel_client
