// GetInstanceFilePath, GetDriveAndDirectory: where the program lies, for finding the
// libraries and Dreskel.exe beside it.
#pragma once
#include <windows.h>

#include <string>

// The module's full file name; "" when it cannot be read whole into MAX_PATH characters.
std::wstring GetInstanceFilePath(HMODULE module);

// The drive and directory of `path`, ending in a backslash; file name and extension go.
std::wstring GetDriveAndDirectory(const wchar_t* path);
