#include "StartupRegistration.h"

#include "SettingsStore.h"

#include <shlwapi.h>

CString GetProgramFilePath()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A full buffer means a cut path, which must not end up in the Run key.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    return CString(path, static_cast<int>(length));
}

bool IsStartupRegistered()
{
    return !ReadRegistryString(HKEY_CURRENT_USER, kRunKey, kStartupValueName, L"").IsEmpty();
}

void SetStartupRegistration(bool on)
{
    if (!on) {
        SHDeleteValueW(HKEY_CURRENT_USER, kRunKey, kStartupValueName);
        return;
    }
    CString command = GetProgramFilePath();
    if (command.IsEmpty())
        return;
    if (command.Find(L' ') >= 0)
        command = L"\"" + command + L"\"";
    const DWORD bytes = static_cast<DWORD>((command.GetLength() + 1) * sizeof(wchar_t));
    SHSetValueW(HKEY_CURRENT_USER, kRunKey, kStartupValueName, REG_SZ, command.GetString(), bytes);
}
