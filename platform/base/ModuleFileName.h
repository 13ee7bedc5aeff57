// GetModuleFilePath: the full file name of a loaded module.
#pragma once
#include <windows.h>

#include <string>

// "" when it cannot be read, or not whole: a name that fills the MAX_PATH buffer may
// have been cut, and a cut name would point at some other file or folder.
inline std::wstring GetModuleFilePath(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    return std::wstring(path, length);
}
