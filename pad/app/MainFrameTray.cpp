// The notification-area icon of the main frame and its menu.
#include "MainFrame.h"

#include "resource.h"

#include <cwchar>

namespace {
constexpr UINT kTrayIconId = 0;
constexpr wchar_t kTrayTip[] = L"クイルノート";
}  // namespace

HRESULT MainFrame::AddTrayIcon()
{
    ZeroMemory(&m_iconData, sizeof(m_iconData));
    m_iconData.cbSize = sizeof(m_iconData);
    if (!AfxGetApp())
        return E_FAIL;
    m_iconData.hWnd = m_hWnd;
    m_iconData.uID = kTrayIconId;
    m_iconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_iconData.uCallbackMessage = WM_TRAYICON_NOTIFY;
    m_iconData.hIcon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    wcsncpy(m_iconData.szTip, kTrayTip, std::size(m_iconData.szTip) - 1);
    // A shell that is not there yet is no reason to fail: the pad runs on.
    Shell_NotifyIconW(NIM_ADD, &m_iconData);
    return S_OK;
}

LRESULT MainFrame::OnTrayNotify(WPARAM iconId, LPARAM mouseMessage)
{
    if (iconId != m_iconData.uID)
        return 0;
    const UINT message = LOWORD(mouseMessage);
    if (message == WM_RBUTTONUP || message == WM_LBUTTONUP)
        ShowTrayMenu();
    return 0;
}

LRESULT MainFrame::ShowTrayMenu()
{
    try {
        TrackTrayMenu();
    } catch (...) {
        // The menu simply does not appear.
    }
    return 0;
}

HRESULT MainFrame::TrackTrayMenu()
{
    CMenu menu;
    if (!menu.Attach(LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_TRAYMENU))))
        return E_FAIL;
    HRESULT hr = S_OK;
    const HMENU popup = menu.GetSubMenu(0);
    POINT cursor{};
    if (!popup || !GetCursorPos(&cursor))
        hr = E_FAIL;
    // The frame must be in front, or the menu would not close when the user clicks
    // elsewhere; WM_NULL afterwards lets the next click reach the icon again.
    else if (!SetForegroundWindow(m_hWnd) ||
             !::TrackPopupMenu(popup, 0, cursor.x, cursor.y, 0, m_hWnd, nullptr) || !PostMessage(WM_NULL))
        hr = E_FAIL;
    if (!menu.DestroyMenu())
        hr = E_FAIL;
    return hr;
}
