/*
 * Locates client module libraries named prefix + module name + ".dll", looking first in the
 * program's folder and then in the library folder. It either binds one file to a new library
 * object or lists the module names found. Names are taken from file names by stripping the fixed
 * prefix and extension, skipping two reserved names.
 */
#include "ClientLibrary.h"

#include "AnsiText.h"
#include "ComPtr.h"
#include "HandleTraits.h"
#include "KorvelClientLib.h"
#include "ProgramFolders.h"
#include "TextCompare.h"

#include <new>

const CString ClientLibraryPrefix(L"KorvelClient2");
const CString ClientLibraryExtension(L".dll");

HRESULT CreateClientLib(const wchar_t* exeFolder, const wchar_t* libraryFolder, const char* moduleName,
                        CKorvelClientLib** out)
{
    if (!out)
        return E_POINTER;
    const CString fileName = ClientLibraryPrefix + CString(AnsiToWide(moduleName)) + ClientLibraryExtension;
    CString path = CString(exeFolder) + fileName;
    // Falls back to the library folder without checking that the file exists there.
    if (!FileExists(path))
        path = CString(libraryFolder) + fileName;

    // The ComPtr releases the object if Bind fails; detach hands its one reference to the caller
    // only on success.
    ComPtr<CKorvelClientLib> library(new (std::nothrow) CKorvelClientLib);
    if (!library)
        return E_OUTOFMEMORY;
    const HRESULT hr = library->Bind(path, moduleName);
    if (FAILED(hr))
        return hr;
    *out = library.detach();
    return S_OK;
}

void ListClientModules(const wchar_t* exeFolder, const wchar_t* libraryFolder,
                       std::vector<std::string>& names)
{
    const CString pattern = ClientLibraryPrefix + L"*" + ClientLibraryExtension;
    // The library folder is searched only when the program's folder yields no names.
    if (FindClientModules(CString(exeFolder) + pattern, names))
        return;
    FindClientModules(CString(libraryFolder) + pattern, names);
}

bool FindClientModules(const wchar_t* pattern, std::vector<std::string>& names)
{
    names.clear();
    WIN32_FIND_DATAW data;
    const UniqueFindHandle find(FindFirstFileW(pattern, &data));
    if (!find)
        return false;
    const size_t prefixLength = ClientLibraryPrefix.GetLength();
    const size_t affixLength = prefixLength + 4;
    do {
        const std::wstring name = data.cFileName;
        if (EqualsIgnoringCase(name, L"KorvelClient2.dll") ||
            EqualsIgnoringCase(name, L"KorvelClient2Settings.dll"))
            continue;
        // A name too short to hold prefix and extension has no module name.
        if (name.size() <= affixLength)
            continue;
        // The prefix is 13 characters and the extension is 4. For example, the prefix + "Xy.dll"
        // is 19 long, so substr(13, 19 - 17) gives "Xy".
        names.push_back(WideToAnsi(std::wstring_view(name).substr(prefixLength, name.size() - affixLength)));
    } while (FindNextFileW(find.get(), &data));
    return !names.empty();
}

HRESULT ListClientModuleNames(std::vector<std::wstring>& names)
{
    try {
        std::vector<std::string> narrow;
        ListClientModules(GetModuleDirectory(), GetLibraryDirectory(), narrow);
        for (const std::string& name : narrow)
            names.push_back(AnsiToWide(name));
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}
