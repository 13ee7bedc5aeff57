#include "LauncherPaths.h"

#include <windows.h>
#include <shlwapi.h>

#include "ModuleFileName.h"

namespace {

// The running program's folder in a MAX_PATH buffer. A path that fills the buffer
// may have been cut, and a cut path would name some other folder.
bool GetProgramFolder(wchar_t (&buffer)[MAX_PATH])
{
    const std::wstring program = GetModuleFilePath(nullptr);
    if (program.empty())
        return false;
    program.copy(buffer, MAX_PATH - 1);
    buffer[program.size()] = L'\0';
    return PathRemoveFileSpecW(buffer) != FALSE;
}

}  // namespace

std::wstring GetSettingsFilePath()
{
    wchar_t folder[MAX_PATH] = {};
    if (!GetProgramFolder(folder))
        return std::wstring();
    // Always appended as is: in a drive's root the folder already ends in a backslash.
    return std::wstring(folder) + L"\\Guidestart.ini";
}

std::wstring GetAbsoluteDocumentPath(const std::wstring& relativePath)
{
    wchar_t path[MAX_PATH] = {};
    if (!GetProgramFolder(path))
        return std::wstring();
    // PathCombineW may copy the second part whole before it checks the length.
    if (relativePath.size() >= MAX_PATH)
        return std::wstring();
    if (!PathCombineW(path, path, relativePath.c_str()))
        return std::wstring();
    return path;
}

std::wstring QuotePathIfSpaces(const std::wstring& path)
{
    const bool hasBlank = path.find(L' ') != std::wstring::npos;
    wchar_t buffer[MAX_PATH] = {};
    if (path.size() < MAX_PATH) {
        path.copy(buffer, path.size());
        PathQuoteSpacesW(buffer);
        const std::wstring result(buffer);
        if (!hasBlank || result.size() != path.size())
            return result;
    }
    // Too long for the shell helper's buffer, yet the viewer must get it as one argument.
    return hasBlank ? L"\"" + path + L"\"" : path;
}
