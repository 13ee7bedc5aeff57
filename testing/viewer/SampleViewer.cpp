// Sample manual viewer: records the command line it was started with, then ends.
// The record goes to the file named by the environment variable SAMPLE_VIEWER_RECORD
// (inherited from the test through the program that starts the viewer), else to
// SampleViewer.record beside this program. It is UTF-16 without a byte-order mark,
// written under a temporary name and renamed, so a reader never sees half of it.
#include <windows.h>

#include <string>

namespace {

std::wstring RecordPath()
{
    wchar_t path[32768] = {};
    const DWORD length = GetEnvironmentVariableW(L"SAMPLE_VIEWER_RECORD", path, 32768);
    if (length > 0 && length < 32768)
        return path;
    const DWORD moduleLength = GetModuleFileNameW(nullptr, path, 32768);
    std::wstring own(path, moduleLength);
    return own.substr(0, own.find_last_of(L'\\') + 1) + L"SampleViewer.record";
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::wstring record = RecordPath();
    const std::wstring partial = record + L".partial";
    const wchar_t* commandLine = GetCommandLineW();
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, commandLine, static_cast<DWORD>(lstrlenW(commandLine) * sizeof(wchar_t)),
                              &written, nullptr);
    CloseHandle(file);
    if (!ok || !MoveFileExW(partial.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(partial.c_str());
        return 1;
    }
    return 0;
}
