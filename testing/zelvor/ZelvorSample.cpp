// A sample file-translation library: its instance is a plain C++ object of this
// compiler, so its table holds the compiler's own virtual member functions.
#include <windows.h>

#include "ZelvorLog.h"
#include "ZelvorScripts.h"

namespace {

constexpr const ZelvorScript& kScript = ZELVOR_SCRIPT;
// Stays "?" until DllMain's attach replaces it with the file name; every Record uses it.
wchar_t g_name[MAX_PATH] = L"?";

void Record(zelvor_log::Event event, int value = 0)
{
    zelvor_log::Record(g_name, event, value);
}

class SampleInstance {
public:
    virtual int First() { return 1; }  // not part of what callers use
    virtual void Release()
    {
        Record(zelvor_log::Event::Released);
        // The destructor is private, so Release is the only way an instance is destroyed.
        delete this;
    }
    virtual int GetSupportedExtensions(wchar_t* buffer, int capacity)
    {
        Record(zelvor_log::Event::Asked, capacity);
        // Asked is recorded before the arguments are checked, so a null buffer or a capacity of
        // zero or less is logged too.
        if (!buffer || capacity <= 0)
            return -1;
        // Fill modes ignore `answer` and write cycling letters A to Z into every slot. With
        // capacity 128, Terminated gives 127 letters and a NUL.
        if (kScript.fill != Fill::None) {
            for (int i = 0; i < capacity; ++i)
                buffer[i] = static_cast<wchar_t>(L'A' + i % 26);
            if (kScript.fill == Fill::Terminated)
                buffer[capacity - 1] = L'\0';
            return kScript.result;
        }
        // lstrcpynW cuts the answer to capacity minus one characters and a terminator.
        lstrcpynW(buffer, kScript.answer, capacity);
        return kScript.result;
    }

private:
    virtual ~SampleInstance() = default;
};

}  // namespace

#ifndef ZELVOR_NO_EXPORT
extern "C" __declspec(dllexport) void* FTL_CreateInstance()
{
    // When makeInstance is false, null is returned and Created is never recorded.
    if (!kScript.makeInstance)
        return nullptr;
    Record(zelvor_log::Event::Created);
    return new SampleInstance;
}
#endif

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(module, path, MAX_PATH);
        const wchar_t* slash = wcsrchr(path, L'\\');
        // Only the part after the last backslash is kept, or the whole path if there is no
        // backslash.
        lstrcpynW(g_name, slash ? slash + 1 : path, MAX_PATH);
        Record(zelvor_log::Event::Attached);
    } else if (reason == DLL_PROCESS_DETACH) {
        Record(zelvor_log::Event::Detached);
    }
    return TRUE;
}
