// Sample program with a selected text: SampleSelection.exe <UTF-8 file> [<key log>]
// Shows the file's text in an edit control filling the window "選択サンプル", all of it
// selected, focused and in front, so that Ctrl+C copies it as any program would. With a
// key log, every key message for Ctrl and C that reaches it is appended there as a line
// "down 17", "up 67" and so on, so a test can see which keys were let go again, and a
// line "inactive" when the window loses the activation, so that it can see whether the
// keys came before that.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr wchar_t kClass[] = L"SampleSelectionWindow";
constexpr wchar_t kTitle[] = L"選択サンプル";
constexpr int kEditId = 1;

std::wstring ReadUtf8File(const wchar_t* path)
{
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return L"";
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

std::wstring keyLog;

void LogLine(const std::string& line)
{
    if (keyLog.empty())
        return;
    const HANDLE file = CreateFileW(keyLog.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

void LogKey(const MSG& msg)
{
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if ((down || up) && (msg.wParam == VK_CONTROL || msg.wParam == 'C'))
        LogLine(std::string(down ? "down " : "up ") + std::to_string(msg.wParam) + "\n");
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        MoveWindow(GetDlgItem(window, kEditId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(GetDlgItem(window, kEditId));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            LogLine("inactive\n");
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring text = argv && argc > 1 ? ReadUtf8File(argv[1]) : L"";
    keyLog = argv && argc > 2 ? argv[2] : L"";
    LocalFree(argv);

    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClass;
    if (!RegisterClassW(&wc))
        return 1;
    const HWND window = CreateWindowExW(0, kClass, kTitle, WS_OVERLAPPEDWINDOW, 620, 80, 360, 240, nullptr,
                                        nullptr, instance, nullptr);
    if (!window)
        return 1;
    const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0,
                                      0, 0, 0, window, reinterpret_cast<HMENU>(kEditId), instance, nullptr);
    if (!edit)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        LogKey(msg);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
