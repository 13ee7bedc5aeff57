/*
 * Builds the registry key paths the launcher's lookups read, writes string values under them,
 * removes every test key again, and writes UTF-16 files with a byte-order mark. SetText appends
 * the wide NUL before handing the bytes to SetBytes, which creates any missing keys.
 */
#include "LauncherTestSupport.h"

#include "TestSupport.h"

namespace launcher_test {

std::wstring FileExtsKey(const std::wstring& extension)
{
    return L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + extension;
}

std::wstring OpenWithListKey(const std::wstring& extension)
{
    return FileExtsKey(extension) + L"\\OpenWithList";
}

std::wstring ApplicationVerbKey(const std::wstring& program, const std::wstring& verb)
{
    return L"Applications\\" + program + L"\\shell\\" + verb + L"\\command";
}

void SetBytes(HKEY root, const std::wstring& subKey, const std::wstring& name, DWORD type,
              const std::vector<BYTE>& data)
{
    HKEY key = nullptr;
    // Missing parent keys are created. A failure to open leaves nothing written and reports
    // nothing.
    if (RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key,
                        nullptr) !=
        ERROR_SUCCESS)
        return;
    // An empty name writes the key's default value.
    RegSetValueExW(key, name.empty() ? nullptr : name.c_str(), 0, type, data.empty() ? nullptr : data.data(),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(key);
}

std::vector<BYTE> Utf16Bytes(const std::wstring& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(bytes, bytes + text.size() * sizeof(wchar_t));
}

void SetText(HKEY root, const std::wstring& subKey, const std::wstring& name, const std::wstring& text,
             DWORD type)
{
    std::vector<BYTE> data = Utf16Bytes(text);
    // Two zero bytes end the data with a wide NUL.
    data.push_back(0);
    data.push_back(0);
    SetBytes(root, subKey, name, type, data);
}

void RemoveTestKeys(const std::vector<std::wstring>& programs)
{
    // RegDeleteKeyW follows for a key that may remain. Failures of either call are ignored, so a
    // key that is already gone is no error.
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

void WriteUtf16File(const std::wstring& path, const std::wstring& text)
{
    // The UTF-16 little-endian mark makes the profile functions read the text as UTF-16 rather
    // than in the ANSI code page.
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    testing_support::WriteFileBytes(path, bytes);
}

}  // namespace launcher_test
