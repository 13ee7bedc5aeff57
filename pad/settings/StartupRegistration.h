// Starting the pad with Windows: the value "Quillnote" in the current user's Run key.
#pragma once
#include "CString.h"

// Under HKEY_CURRENT_USER.
inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kStartupValueName[] = L"Quillnote";

// The full path of the running program; "" when it cannot be obtained whole.
CString GetProgramFilePath();
bool IsStartupRegistered();
// On writes the program's path (quoted when it holds a blank); off deletes the value.
void SetStartupRegistration(bool on);
