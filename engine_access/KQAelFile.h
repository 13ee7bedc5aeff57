// KQAelFile: the engine allow-list file beside the program (its path with the extension
// ".ael"), which names the client modules and engines the pad may offer.
// MakeAelPath, GetAelFilePath: where that file lies.
#pragma once
#include <windows.h>

#include <set>
#include <string>

std::wstring MakeAelPath(const std::wstring& path);
std::wstring GetAelFilePath(HMODULE module);

class KQAelFile {
public:
    KQAelFile() = default;
    KQAelFile(const KQAelFile&) = delete;
    KQAelFile& operator=(const KQAelFile&) = delete;
    virtual ~KQAelFile() = default;

    // True when the file opened (also when it holds no entry); the sets read before are
    // gone either way.
    bool Load(const std::wstring& path);
    bool LoadForModule(HMODULE module);

    // Keys and names are narrow (ANSI code page of the thread), compared byte by byte.
    bool IsEngineAllowed(const std::string& engineKey) const;
    bool IsModuleAllowed(const std::string& moduleName) const;

private:
    void AddLine(std::string line);

    std::set<std::string> m_lines;
    std::set<std::string> m_modules;
};
