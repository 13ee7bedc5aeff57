// Helper process of the pad-core tests:
//   version                  exit code: bit 0 IsWindowsNt6OrLater, bits 1..4 which
//                            default face names ReadSrcFontName/ReadDstFontName gave
//   startup on|off           SetStartupRegistration from this program's own path
//   hold-hotkey MODS VK R D  registers MOD_ flags MODS with key VK, sets event R,
//                            holds the key until event D is set
//   hold-clipboard R D       keeps the clipboard open until event D is set
#include "SettingsStore.h"
#include "StartupRegistration.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr DWORD kHoldLimitMs = 60000;

int Hold(const wchar_t* readyName, const wchar_t* doneName)
{
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, readyName);
    HANDLE done = OpenEventW(SYNCHRONIZE, FALSE, doneName);
    if (!ready || !done)
        return 3;
    SetEvent(ready);
    WaitForSingleObject(done, kHoldLimitMs);
    CloseHandle(ready);
    CloseHandle(done);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    const std::wstring command = argv[1];
    if (command == L"version") {
        int bits = IsWindowsNt6OrLater() ? 1 : 0;
        const CString src = ReadSrcFontName(), dst = ReadDstFontName();
        bits |= src == L"メイリオ" ? 2 : src == L"ＭＳ Ｐゴシック" ? 4 : 0;
        bits |= dst == L"メイリオ" ? 8 : dst == L"ＭＳ Ｐゴシック" ? 16 : 0;
        return bits;
    }
    if (command == L"startup" && argc == 3) {
        SetStartupRegistration(std::wstring(argv[2]) == L"on");
        return 0;
    }
    if (command == L"hold-hotkey" && argc == 6) {
        if (!RegisterHotKey(nullptr, 1, wcstoul(argv[2], nullptr, 0), wcstoul(argv[3], nullptr, 0)))
            return 4;
        const int result = Hold(argv[4], argv[5]);
        UnregisterHotKey(nullptr, 1);
        return result;
    }
    if (command == L"hold-clipboard" && argc == 4) {
        // With a window of its own: Wine lets any opener in that names the same window.
        HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        if (!window || !OpenClipboard(window))
            return 4;
        const int result = Hold(argv[2], argv[3]);
        CloseClipboard();
        DestroyWindow(window);
        return result;
    }
    return 2;
}
