// Shared by the launcher's tests: registry contents under test-only names, a drive
// letter of their own, and settings files in the form the launcher reads.
#pragma once
#include "TestSupport.h"

#include <windows.h>

#include <string>
#include <vector>

namespace launcher_test {

// Names that exist only while a test runs.
inline constexpr wchar_t kExtension[] = L".qgtestdoc";
inline constexpr wchar_t kFileClass[] = L"QgTest.Document";
inline constexpr wchar_t kProgram[] = L"QgTestViewer.exe";
inline constexpr wchar_t kVerb[] = L"QgOpen";
inline constexpr wchar_t kUrlScheme[] = L"qgtestguide";

std::wstring OpenWithListKey(const std::wstring& extension);  // under HKEY_CURRENT_USER
std::wstring FileExtsKey(const std::wstring& extension);      // under HKEY_CURRENT_USER
std::wstring ApplicationVerbKey(const std::wstring& program, const std::wstring& verb);  // under HKCR

// Writes a value, creating the key; `name` "" is the default value. Text is stored
// with its terminating NUL counted. Written in the 64-bit view, as a 64-bit viewer's
// installer registers it on 64-bit Windows: the 32-bit launcher must find it there.
void SetText(HKEY root, const std::wstring& subKey, const std::wstring& name, const std::wstring& text,
             DWORD type = REG_SZ);
void SetBytes(HKEY root, const std::wstring& subKey, const std::wstring& name, DWORD type,
              const std::vector<BYTE>& data);
// UTF-16 bytes of `text` without a terminating NUL.
std::vector<BYTE> Utf16Bytes(const std::wstring& text);
using testing_support::KeyExists;

// Removes every key the tests may create under the test-only names (and under
// `programs`, the application names a test registers).
void RemoveTestKeys(const std::vector<std::wstring>& programs);

// A drive letter mapped to a folder through Wine's mount manager (the way winecfg
// adds a drive), removed again with the registry key Wine made for it. letter() is
// 0 when no drive could be mapped.
class AutoWineDrive {
public:
    explicit AutoWineDrive(const std::wstring& folder);
    AutoWineDrive(const AutoWineDrive&) = delete;
    AutoWineDrive& operator=(const AutoWineDrive&) = delete;
    virtual ~AutoWineDrive();
    wchar_t letter() const { return m_letter; }

private:
    wchar_t m_letter = 0;
    bool m_hadDrivesKey = false;
};

// UTF-16LE with a byte-order mark, the form the profile functions read Japanese from.
void WriteUtf16File(const std::wstring& path, const std::wstring& text);

}  // namespace launcher_test
