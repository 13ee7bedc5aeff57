// WindowDC: a window's device context from GetDC, given back with ReleaseDC.
#pragma once
#include <windows.h>

class WindowDC {
public:
    // A null window is the screen's context, as GetDC has it.
    explicit WindowDC(HWND window) noexcept : m_window(window), m_dc(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC()
    {
        if (m_dc)
            ReleaseDC(m_window, m_dc);
    }

    HDC get() const noexcept { return m_dc; }
    explicit operator bool() const noexcept { return m_dc != nullptr; }

private:
    HWND m_window;
    HDC m_dc;
};
