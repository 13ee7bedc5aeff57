// A program for the UI driver's own tests. "dialog": shows dialog 100 (its edit
// text is the rest of the command line), ends with 42 when button 1003 is pressed.
// "box": a Yes/No/Cancel message box, ends with the answer. Otherwise waits.
#include <windows.h>

#include <string>

namespace {

std::wstring g_editText;

INT_PTR CALLBACK ProbeDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        SetDlgItemTextW(dialog, 1001, g_editText.c_str());
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == 1003 || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam) == 1003 ? 42 : 2);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    const std::wstring arguments(commandLine);
    if (arguments.rfind(L"dialog", 0) == 0) {
        g_editText = arguments.size() > 7 ? arguments.substr(7) : L"";
        return static_cast<int>(DialogBoxParamW(instance, MAKEINTRESOURCEW(100), nullptr, ProbeDialog, 0));
    }
    if (arguments == L"box")
        return MessageBoxW(nullptr, L"続けますか？", L"確認", MB_YESNOCANCEL | MB_ICONQUESTION);
    Sleep(INFINITE);
    return 0;
}
