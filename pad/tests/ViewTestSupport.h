// Helpers of the view tests: running the application's message loop for a while, and
// reading what the editing surface shows.
#pragma once
#include "classlib.h"

#include <string>

// Dispatches the thread's messages for `ms`, through the application's message filters.
inline void Pump(DWORD ms)
{
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    while (GetTickCount() < end) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxGetApp()->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        Sleep(10);
    }
}

inline std::wstring SurfaceText(HWND surface)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(surface)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(surface, text.data(), static_cast<int>(text.size()))));
    return text;
}
