// DirectFileTranFileAction: the tool's one verb, which starts Dreskel.exe on a file,
// for a list of extensions. Key name, menu text and command format are string resources
// of the program.
#pragma once
#include <string>
#include <vector>

class DirectFileTranFileAction {
public:
    DirectFileTranFileAction() = default;
    virtual ~DirectFileTranFileAction() = default;

    // `extension` without its dot: true when the verb has a command for it.
    bool IsRegistered(const std::wstring& extension) const;
    // Registers the verb for every extension in order, stopping at the first failure;
    // true when all succeeded (also for an empty list).
    bool Register(const std::vector<std::wstring>& extensions, const std::wstring& dreskelPath) const;
    // Removes the verb for every extension in order, stopping at the first failure.
    bool Unregister(const std::vector<std::wstring>& extensions) const;
};
