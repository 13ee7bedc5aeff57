// GetDriveAndDirectory: where the program lies, for finding the libraries and
// Dreskel.exe beside it (GetModuleFilePath gives the program's file).
#pragma once
#include <windows.h>

#include "ModuleFileName.h"

#include <string>

// The drive and directory of `path`, ending in a backslash; file name and extension go.
std::wstring GetDriveAndDirectory(const wchar_t* path);
