#include "LibraryFolder.h"

#include "TestSupport.h"

#include <windows.h>

LibraryFolder::LibraryFolder(const std::vector<std::wstring>& libraries)
{
    static int serial = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // Process ids come round again; a folder an earlier run could not remove stays taken.
    bool created = false;
    for (int attempt = 0; attempt < 1000 && !created; ++attempt) {
        m_path = std::wstring(temp) + L"zelvor-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++serial) + L"\\";
        created = CreateDirectoryW(m_path.c_str(), nullptr) != FALSE;
        if (!created && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (!created) {
        m_path.clear();
        return;
    }
    m_ready = true;
    for (const std::wstring& name : libraries) {
        const std::wstring source = testing_support::BinDir() + L"zelvor\\" + name;
        if (CopyFileW(source.c_str(), (m_path + name).c_str(), TRUE))
            m_files.push_back(name);
        else
            m_ready = false;
    }
}

LibraryFolder::~LibraryFolder()
{
    Remove();
}

void LibraryFolder::AddFile(const std::wstring& name, const std::string& content)
{
    const HANDLE file = CreateFileW((m_path + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_ready = false;
        return;
    }
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    m_files.push_back(name);
}

void LibraryFolder::AddDirectory(const std::wstring& name)
{
    if (CreateDirectoryW((m_path + name).c_str(), nullptr))
        m_directories.push_back(name);
    else
        m_ready = false;
}

std::vector<std::wstring> LibraryFolder::SearchOrder() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE find = FindFirstFileW((m_path + L"Zelvor*.dll").c_str(), &entry);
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
    if (m_path.empty())
        return true;
    bool removed = true;
    for (const std::wstring& name : m_files)
        removed = DeleteFileW((m_path + name).c_str()) && removed;
    for (const std::wstring& name : m_directories)
        removed = RemoveDirectoryW((m_path + name).c_str()) && removed;
    removed = RemoveDirectoryW(m_path.c_str()) && removed;
    m_files.clear();
    m_directories.clear();
    m_path.clear();
    return removed;
}
