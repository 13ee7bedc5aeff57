#include "LauncherTestSupport.h"

#include <atomic>

namespace launcher_test {

std::wstring FileExtsKey(const std::wstring& extension)
{
    return L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + extension;
}

std::wstring OpenWithListKey(const std::wstring& extension) { return FileExtsKey(extension) + L"\\OpenWithList"; }

std::wstring ApplicationVerbKey(const std::wstring& program, const std::wstring& verb)
{
    return L"Applications\\" + program + L"\\shell\\" + verb + L"\\command";
}

void SetBytes(HKEY root, const std::wstring& subKey, const std::wstring& name, DWORD type,
              const std::vector<BYTE>& data)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name.empty() ? nullptr : name.c_str(), 0, type, data.empty() ? nullptr : data.data(),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(key);
}

std::vector<BYTE> Utf16Bytes(const std::wstring& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(bytes, bytes + text.size() * sizeof(wchar_t));
}

void SetText(HKEY root, const std::wstring& subKey, const std::wstring& name, const std::wstring& text, DWORD type)
{
    std::vector<BYTE> data = Utf16Bytes(text);
    data.push_back(0);
    data.push_back(0);
    SetBytes(root, subKey, name, type, data);
}

bool KeyExists(HKEY root, const std::wstring& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void RemoveTestKeys(const std::vector<std::wstring>& programs)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, FileExtsKey(kExtension).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, FileExtsKey(kExtension).c_str());
    for (const wchar_t* name : {kExtension, kFileClass, kUrlScheme}) {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, name);
        RegDeleteKeyW(HKEY_CLASSES_ROOT, name);
    }
    for (const std::wstring& program : programs) {
        const std::wstring key = L"Applications\\" + program;
        RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
        RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
    }
}

AutoTempFolder::AutoTempFolder()
{
    static std::atomic<unsigned> serial{0};
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"qgtest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++serial);
    RemoveTree(path_);
    CreateDirectoryW(path_.c_str(), nullptr);
}

AutoTempFolder::~AutoTempFolder() { RemoveTree(path_); }

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void WriteUtf16File(const std::wstring& path, const std::wstring& text)
{
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    WriteFileBytes(path, bytes);
}

}  // namespace launcher_test
