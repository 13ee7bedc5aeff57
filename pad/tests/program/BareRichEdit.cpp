// The bare RichEdit 4.1 control in a process of its own, for the whole-program benchmark:
//   bare_richedit.exe <rtf file> <width> <height> [--on-signal]
// A top-level window whose client area is one RICHEDIT50W of the given size, with the
// pad's control styles and default face, shown before the text goes in so that the
// control lays it out once at its size. The RTF is streamed in at once, or with
// --on-signal when the window gets WM_APP (the benchmark times that load from outside).
// It runs until its window is closed.
#include <windows.h>

#include <richedit.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kClass[] = L"BareRichEditBench";
std::string g_rtf;
HWND g_edit = nullptr;

DWORD CALLBACK FromString(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done)
{
    auto* at = reinterpret_cast<size_t*>(cookie);
    const size_t left = g_rtf.size() - *at;
    const LONG n = static_cast<LONG>(left < static_cast<size_t>(size) ? left : static_cast<size_t>(size));
    memcpy(buffer, g_rtf.data() + *at, static_cast<size_t>(n));
    *at += static_cast<size_t>(n);
    *done = n;
    return 0;
}

void Load()
{
    size_t at = 0;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&at), 0, FromString};
    SendMessageW(g_edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
    SendMessageW(g_edit, EM_EMPTYUNDOBUFFER, 0, 0);
    std::string().swap(g_rtf);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_APP:
        Load();
        return 0;
    case WM_SETFOCUS:
        SetFocus(g_edit);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

bool ReadFileBytes(const wchar_t* path, std::string& bytes)
{
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    const BOOL ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return ok && read == bytes.size();
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4 || !ReadFileBytes(argv[1], g_rtf))
        return 2;
    const int width = _wtoi(argv[2]), height = _wtoi(argv[3]);
    const bool onSignal = argc > 4 && std::wstring(argv[4]) == L"--on-signal";
    if (!LoadLibraryW(L"msftedit.dll"))
        return 3;
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND top = CreateWindowExW(0, kClass, L"bare richedit", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40,
                                     40, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                     wc.hInstance, nullptr);
    g_edit = CreateWindowExW(0, L"RICHEDIT50W", L"",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                 ES_WANTRETURN | ES_DISABLENOSCROLL,
                             0, 0, width, height, top, nullptr, wc.hInstance, nullptr);
    if (!top || !g_edit)
        return 4;
    SendMessageW(g_edit, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET;
    cf.yHeight = 240;
    cf.bCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(cf.szFaceName, L"ＭＳ Ｐゴシック", LF_FACESIZE);
    SendMessageW(g_edit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    ShowWindow(top, SW_SHOWNORMAL);
    SetForegroundWindow(top);
    SetFocus(g_edit);
    if (!onSignal)
        Load();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
