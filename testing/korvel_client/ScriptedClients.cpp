/*
 * Prepares the sample client modules' environment for one test and removes it afterwards. The
 * constructor points KORVEL_CLIENT_SCRIPT and KORVEL_CLIENT_LOG at files in a temporary folder and
 * writes an empty script. Install and InstallFile copy modules and remember each copy. The
 * destructor deletes the copies and clears both variables, and Log and Calls read the log file the
 * modules write.
 */
#include "ScriptedClients.h"

#include <fstream>

namespace korvel_client {

// Climbs up to five folders from the binary folder, looking for
// korvel_client\KorvelClient2Sample.dll, and otherwise falls back to the binary folder's
// korvel_client.
std::wstring DoublesDir()
{
    std::wstring dir = testing_support::BinDir();
    for (int up = 0; up < 5; ++up) {
        const std::wstring candidate = dir + L"korvel_client\\";
        if (GetFileAttributesW((candidate + L"KorvelClient2Sample.dll").c_str()) != INVALID_FILE_ATTRIBUTES)
            return candidate;
        // dir ends in a backslash, so searching from size()-2 finds the one before it and keeps
        // the parent together with its trailing backslash.
        dir = dir.substr(0, dir.find_last_of(L'\\', dir.size() - 2) + 1);
    }
    return testing_support::BinDir() + L"korvel_client\\";
}

ScriptedClients::ScriptedClients()
    : m_script(m_folder.Path() + L"script.txt"), m_log(m_folder.Path() + L"calls.log")
{
    SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", m_script.c_str());
    SetEnvironmentVariableW(L"KORVEL_CLIENT_LOG", m_log.c_str());
    // An existing but empty script gives the modules no engines, unlike a missing file, for which
    // LoadScript adds the sample engines.
    SetScript("");
}

ScriptedClients::~ScriptedClients()
{
    for (auto it = m_installed.rbegin(); it != m_installed.rend(); ++it)
        DeleteFileW(it->c_str());
    SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", nullptr);
    SetEnvironmentVariableW(L"KORVEL_CLIENT_LOG", nullptr);
}

void ScriptedClients::SetScript(const std::string& utf8)
{
    std::ofstream(m_script.c_str(), std::ios::binary | std::ios::trunc) << utf8;
}

void ScriptedClients::Install(const wchar_t* doubleName, const std::wstring& folder,
                              const std::wstring& module)
{
    InstallFile(DoublesDir() + L"KorvelClient2" + doubleName + L".dll",
                folder + L"KorvelClient2" + module + L".dll");
}

void ScriptedClients::InstallFile(const std::wstring& source, const std::wstring& target)
{
    testing_support::MakeFolders(target.substr(0, target.find_last_of(L'\\')));
    CopyFileW(source.c_str(), target.c_str(), FALSE);
    m_installed.push_back(target);
}

std::vector<std::string> ScriptedClients::Log() const
{
    std::vector<std::string> lines;
    std::ifstream in(m_log.c_str(), std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> ScriptedClients::Calls() const
{
    std::vector<std::string> calls;
    for (const std::string& line : Log()) {
        // Only the text after the first blank is compared; a line without a blank is compared
        // whole, because npos+1 wraps to 0.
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

}  // namespace korvel_client
