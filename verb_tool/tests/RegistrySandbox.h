// RegistrySandbox: registry keys a test may create, removed before and after it together
// with the parent keys the test brought into being, once nothing else lies under them; helpers that write and
// read values of any type directly, past the code under test.
#pragma once
#include "TestSupport.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace regtest {

extern const std::wstring kFileExts;

// The per-user or per-machine choice key of an extension with its dot.
std::wstring ChoiceKey(const std::wstring& extension);

// Every key the verb tests may touch: extensions ".qxtest1" to ".qxtest6", their
// "qxtestNfile" classes, classes "QxTestClassA" to "QxTestClassC" and "QxTestApps" under
// HKEY_CLASSES_ROOT, and the extensions' choice keys for the user and the machine.
std::vector<std::pair<HKEY, std::wstring>> VerbTestKeys();

class RegistrySandbox {
public:
    explicit RegistrySandbox(const std::vector<std::pair<HKEY, std::wstring>>& keys);
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

private:
    std::vector<std::pair<HKEY, std::wstring>> m_keys;            // the tests' own, removed whole
    std::vector<std::pair<HKEY, std::wstring>> m_missingParents;  // removed only when empty again
};

using testing_support::KeyExists;
bool SetRaw(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type, const void* data,
            DWORD bytes);
bool SetText(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& text);
bool SetDword(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value);

struct RawValue {
    bool found = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};
// Read in the 64-bit view, the one the shell of 64-bit Windows reads: what the 32-bit
// Verbsmith writes under HKEY_CLASSES_ROOT must land there (file types and their classes are
// shared by both views; a write that went to a redirected part would not show in Explorer).
RawValue GetRaw(HKEY root, const std::wstring& key, const std::wstring& name);
// The REG_SZ text without its terminator; "<missing>" or "<type N>" otherwise.
std::wstring GetText(HKEY root, const std::wstring& key, const std::wstring& name = L"");

}  // namespace regtest
