// Where a new dialog goes: over the window it belongs to, or in the middle of the screen.
#include "Wnd.h"

void CWnd::CenterWindow(HWND alternateOwner)
{
    CenterWindow(m_hWnd, alternateOwner);
}

void CWnd::CenterWindow(HWND window, HWND alternateOwner)
{
    if (!window)
        return;
    HWND center = alternateOwner ? alternateOwner : GetWindow(window, GW_OWNER);
    // A hidden or minimised owner (the pad's frame lives hidden) gives no place to go.
    if (center && (!IsWindowVisible(center) || ::IsIconic(center)))
        center = nullptr;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(center ? center : window, MONITOR_DEFAULTTONEAREST), &monitor))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    const RECT& work = monitor.rcWork;
    RECT target = work;
    if (center)
        GetWindowRect(center, &target);

    RECT own{};
    GetWindowRect(window, &own);
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    LONG x = target.left + ((target.right - target.left) - width) / 2;
    LONG y = target.top + ((target.bottom - target.top) - height) / 2;
    // Inside the work area; a window larger than it keeps its top-left corner visible.
    if (x + width > work.right)
        x = work.right - width;
    if (y + height > work.bottom)
        y = work.bottom - height;
    if (x < work.left)
        x = work.left;
    if (y < work.top)
        y = work.top;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
