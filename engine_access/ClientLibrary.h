// Finding and loading client module libraries "KorvelClient2<module>.dll":
// ClientLibraryPrefix, ClientLibraryExtension, CreateClientLib, ListClientModules,
// FindClientModules, ListClientModuleNames.
#pragma once
#include <windows.h>

#include "CString.h"

#include <string>
#include <vector>

class CKorvelClientLib;

extern const CString ClientLibraryPrefix;     // "KorvelClient2"
extern const CString ClientLibraryExtension;  // ".dll"

// Folders end in a backslash. The program's folder wins when it holds the file; on S_OK
// *out holds a library object with one reference, else *out is untouched.
HRESULT CreateClientLib(const wchar_t* exeFolder, const wchar_t* libraryFolder, const char* moduleName,
                        CKorvelClientLib** out);

// The modules of the program's folder, or, when it holds none, of the library folder.
void ListClientModules(const wchar_t* exeFolder, const wchar_t* libraryFolder,
                       std::vector<std::string>& names);
// True when the list is not empty.
bool FindClientModules(const wchar_t* pattern, std::vector<std::string>& names);

// ListClientModules for the program's own folders, widened; S_OK also when none is found.
HRESULT ListClientModuleNames(std::vector<std::wstring>& names);
