// A file-translation library whose extension list a test writes beside it: the copy
// "ZelvorX.dll" answers the UTF-8 text of "ZelvorX.answer" (nothing when it is missing).
#include <windows.h>

#include <string>

namespace {

HMODULE g_module = nullptr;

// Builds the answer path from this module's own path by replacing everything after the last dot,
// so "...\ZelvorX.dll" becomes "...\ZelvorX.answer"; any failure returns an empty string.
std::wstring ReadAnswer()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH);
    // Zero means the call failed, and MAX_PATH means the path was truncated.
    if (length == 0 || length >= MAX_PATH)
        return {};
    std::wstring answerPath(path, length);
    const size_t dot = answerPath.rfind(L'.');
    answerPath = answerPath.substr(0, dot) + L".answer";
    const HANDLE file = CreateFileW(answerPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    // Only the first 512 bytes are read; got stays zero when nothing is read, giving empty text.
    char bytes[512] = {};
    DWORD got = 0;
    ReadFile(file, bytes, sizeof(bytes), &got, nullptr);
    CloseHandle(file);
    wchar_t text[512] = {};
    const int chars = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(got), text, 511);
    return std::wstring(text, chars > 0 ? chars : 0);
}

class ScriptedInstance {
public:
    virtual int First() { return 1; }
    virtual void Release() { delete this; }
    // Returns -1 for a null buffer or non-positive capacity, otherwise copies at most capacity
    // minus one characters plus a terminator and returns 0, even for an empty answer.
    virtual int GetSupportedExtensions(wchar_t* buffer, int capacity)
    {
        if (!buffer || capacity <= 0)
            return -1;
        lstrcpynW(buffer, ReadAnswer().c_str(), capacity);
        return 0;
    }

private:
    // The private destructor leaves Release as the only way to destroy an instance.
    virtual ~ScriptedInstance() = default;
};

}  // namespace

extern "C" __declspec(dllexport) void* FTL_CreateInstance()
{
    return new ScriptedInstance;
}

// The handle is stored on attach so ReadAnswer can find the file beside this DLL.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_module = module;
    return TRUE;
}
