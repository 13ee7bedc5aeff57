/*
 * Writes the pad's own path into the current user's Run key so that it starts with Windows, and
 * reads or deletes that value.
 */
#include "StartupRegistration.h"

#include "ModuleFileName.h"
#include "SettingsStore.h"

#include <shlwapi.h>

CString GetProgramFilePath()
{
    // A cut path reads as empty, and must not end up in the Run key.
    return CString(GetModuleFilePath(nullptr));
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
    // A path that holds a blank is wrapped in quotes, so that the Run key does not split it.
    if (command.Find(L' ') >= 0)
        command = L"\"" + command + L"\"";
    const DWORD bytes = static_cast<DWORD>((command.GetLength() + 1) * sizeof(wchar_t));
    SHSetValueW(HKEY_CURRENT_USER, kRunKey, kStartupValueName, REG_SZ, command.GetString(), bytes);
}
