/*
 * Finds the running program's instance, its folder and a library folder relative to it, and tests
 * whether a path matches an existing entry.
 */
#include "ProgramFolders.h"

#include "HandleTraits.h"
#include "ModuleVersionInfo.h"
#include "PathUtil.h"

HINSTANCE ProgramInstance()
{
    return GetModuleHandleW(nullptr);
}

bool FileExists(const wchar_t* path)
{
    WIN32_FIND_DATAW data;
    const UniqueFindHandle find(FindFirstFileW(path, &data));
    return static_cast<bool>(find);
}

CString GetModuleDirectory()
{
    return CString(GetDirectoryPart(GetModuleFilePath(ProgramInstance())));
}

CString GetLibraryDirectory()
{
    // The ".." pieces first cancel the file name: "C:\A\B\C\D\prog.exe" gives "C:\A\B\Lib\".
    const std::wstring path = AppendPathString(GetModuleFilePath(ProgramInstance()), L"\\..\\..\\..\\Lib\\");
    return CString(GetDirectoryPart(path));
}
