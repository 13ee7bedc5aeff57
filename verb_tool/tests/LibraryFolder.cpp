/*
 * Builds a temporary library folder for the loader tests. One flag records whether every copy,
 * file and directory could be made.
 */
#include "LibraryFolder.h"

#include <windows.h>

LibraryFolder::LibraryFolder(const std::vector<std::wstring>& libraries)
{
    for (const std::wstring& name : libraries) {
        const std::wstring source = testing_support::BinDir() + L"zelvor\\" + name;
        // TRUE refuses to overwrite, so a name given twice or a missing sample marks the folder as
        // not ready.
        if (!CopyFileW(source.c_str(), (Path() + name).c_str(), TRUE))
            m_ready = false;
    }
}

void LibraryFolder::AddFile(const std::wstring& name, const std::string& content)
{
    // An existing entry with that name also counts as a failure instead of being replaced.
    if (GetFileAttributesW((Path() + name).c_str()) != INVALID_FILE_ATTRIBUTES ||
        !testing_support::WriteFileBytes(Path() + name, content))
        m_ready = false;
}

void LibraryFolder::AddDirectory(const std::wstring& name)
{
    if (!CreateDirectoryW((Path() + name).c_str(), nullptr))
        m_ready = false;
}

std::vector<std::wstring> LibraryFolder::SearchOrder() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    // Uses the same pattern and the same directory filter as the manager's own search, so the two
    // lists can be compared name by name.
    const HANDLE find = FindFirstFileW((Path() + L"Zelvor*.dll").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(entry.cFileName);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

bool LibraryFolder::Remove()
{
    return m_folder.Remove();
}
