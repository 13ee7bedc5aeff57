// LibraryFolder: a fresh temporary folder holding copies of chosen sample libraries.
#pragma once
#include <string>
#include <vector>

class LibraryFolder {
public:
    // Copies bin\zelvor\<name> for each name ("ZelvorAlpha.dll", ...).
    explicit LibraryFolder(const std::vector<std::wstring>& libraries);
    ~LibraryFolder();
    LibraryFolder(const LibraryFolder&) = delete;
    LibraryFolder& operator=(const LibraryFolder&) = delete;

    bool IsReady() const { return m_ready; }
    // The folder, ending in a backslash.
    const std::wstring& Path() const { return m_path; }
    void AddFile(const std::wstring& name, const std::string& content);
    void AddDirectory(const std::wstring& name);
    // Entries matching "Zelvor*.dll" that are files, in the order the file system lists them.
    std::vector<std::wstring> SearchOrder() const;
    // False when something could not be removed, e.g. a library still loaded.
    bool Remove();

private:
    std::wstring m_path;
    std::vector<std::wstring> m_files;
    std::vector<std::wstring> m_directories;
    bool m_ready = false;
};
