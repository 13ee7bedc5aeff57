#include "ProgramFolders.h"

#include "ModuleVersionInfo.h"
#include "PathUtil.h"

HINSTANCE ProgramInstance()
{
    return GetModuleHandleW(nullptr);
}

bool FileExists(const wchar_t* path)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

CString GetModuleDirectory()
{
    return CString(GetDirectoryPart(GetModuleFilePath(ProgramInstance())));
}

CString GetLibraryDirectory()
{
    const std::wstring path = AppendPathString(GetModuleFilePath(ProgramInstance()), L"\\..\\..\\..\\Lib\\");
    return CString(GetDirectoryPart(path));
}
