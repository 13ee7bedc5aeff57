// ShellFileAction: one shell verb for one file extension: query, register, remove.
#pragma once
#include <string>

class ShellFileAction {
public:
    // `extension` without its dot, as the file-translation library reported it.
    ShellFileAction(const std::wstring& extension, const std::wstring& verbKey);
    virtual ~ShellFileAction() = default;

    // The verb's menu text (its key name when it has none) and command; true when the
    // command is not empty.
    bool Query(std::wstring& menuText, std::wstring& command) const;
    // Gives the extension a class when it has none, then writes the verb; `commandLine`
    // must be a program followed by arguments.
    bool Register(const std::wstring& menuText, const std::wstring& commandLine) const;
    // True when the verb is gone afterwards, also when it was never there.
    bool Unregister() const;

private:
    std::wstring m_extension;
    std::wstring m_verbKey;
};
