// The program's own folders, computed anew at each call: GetModuleDirectory (the
// program file's folder) and GetLibraryDirectory ("Lib" two levels above it); FileExists.
#pragma once
#include <windows.h>

#include "CString.h"

// The program's instance handle.
HINSTANCE ProgramInstance();

bool FileExists(const wchar_t* path);
// Both end in a backslash.
CString GetModuleDirectory();
CString GetLibraryDirectory();
