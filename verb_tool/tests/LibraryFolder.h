// LibraryFolder: a fresh temporary folder holding copies of chosen sample libraries.
#pragma once
#include "TestSupport.h"

#include <string>
#include <vector>

class LibraryFolder {
public:
    // Copies bin\zelvor\<name> for each name ("ZelvorAlpha.dll", ...).
    explicit LibraryFolder(const std::vector<std::wstring>& libraries);

    bool IsReady() const { return m_folder.IsCreated() && m_ready; }
    // The folder, ending in a backslash.
    const std::wstring& Path() const { return m_folder.Path(); }
    void AddFile(const std::wstring& name, const std::string& content);
    void AddDirectory(const std::wstring& name);
    // Entries matching "Zelvor*.dll" that are files, in the order the file system lists them.
    std::vector<std::wstring> SearchOrder() const;
    // False when something could not be removed, e.g. a library still loaded.
    bool Remove();

private:
    testing_support::TempFolder m_folder{L"zelvor"};
    bool m_ready = true;
};
