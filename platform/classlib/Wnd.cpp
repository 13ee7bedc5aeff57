/*
 * Routes a bound window's messages to its object: WindowProc hands each message to OnWndMsg and
 * falls back to DefWindowProc when nothing handled it. OnWndMsg sends WM_COMMAND through OnCmdMsg
 * and WM_NOTIFY first to the sending control's reflect entries, then to this window's notify
 * entries. Every other message goes to its message-map entry. The remaining members wrap user32
 * calls on m_hWnd, and GetSafeOwner picks the owner for new popups.
 */
#include "Wnd.h"

#include "WinApp.h"

#include <vector>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd* msgmap::CWndFromHandle(HWND hwnd)
{
    return CWnd::FromHandle(hwnd);
}

namespace {
// A notification handed to `target`'s entry; the handler's answer.
LRESULT InvokeNotify(const MessageMapEntry& entry, CWnd* target, NMHDR* header)
{
    // The handler's answer comes back in call.result, which becomes the result of WM_NOTIFY.
    MessageCall call;
    call.message = WM_NOTIFY;
    call.id = static_cast<UINT>(header->idFrom);
    call.code = static_cast<int>(header->code);
    call.extra = header;
    entry.invoke(target, call);
    return call.result;
}
}  // namespace

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        *result = 0;
        // An unhandled command returns FALSE, so WindowProc still passes it to DefWindowProc.
        return OnCommand(wParam, lParam);
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message);
    if (!entry)
        return FALSE;
    MessageCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    entry->invoke(this, call);
    *result = call.result;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menus and accelerators carry no control: both are plain commands.
    const int code = lParam ? HIWORD(wParam) : CN_COMMAND;
    // For example, a button's click carries the button's handle in lParam and arrives with
    // BN_CLICKED as the code; a menu item arrives as CN_COMMAND with its id.
    return OnCmdMsg(LOWORD(wParam), code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    // The control that sent it handles its own notification first.
    if (CWnd* control = FromHandlePermanent(header->hwndFrom); control && control != this)
        if (const MessageMapEntry* own = FindCommandEntry(control->GetMessageMap(), MessageKind::Reflect,
                                                          header->code, static_cast<UINT>(header->idFrom))) {
            *result = InvokeNotify(*own, control, header);
            return TRUE;
        }
    // This is reached when the sender is unbound, is this window, or has no reflect entry for this
    // code and id.
    const MessageMapEntry* entry = FindCommandEntry(GetMessageMap(), MessageKind::Notify, header->code,
                                                    static_cast<UINT>(header->idFrom));
    if (!entry)
        return FALSE;
    *result = InvokeNotify(*entry, this, header);
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd && ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

void CWnd::SetWindowText(LPCWSTR text)
{
    ::SetWindowTextW(m_hWnd, text ? text : L"");
}

int CWnd::GetWindowText(CString& text) const
{
    const int length = GetWindowTextLengthW(m_hWnd);
    // The buffer has one more element for the terminating null, and the copy takes only what
    // GetWindowTextW reports; for example, the 4 characters of "Open" come from a buffer of 5.
    std::vector<wchar_t> buffer(length + 1);
    const int got = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    text = CString(buffer.data(), got > 0 ? got : 0);
    return text.GetLength();
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) const
{
    // Each child gets the message before its own children, and siblings go in z-order. The
    // recursion goes through FromHandle, so unbound children get temporary wrappers that live
    // until the next idle time.
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, message, wParam, lParam);
        if (deep)
            CWnd::FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

HWND CWnd::GetSafeOwner(const CWnd* parent)
{
    HWND owner = parent ? parent->m_hWnd : nullptr;
    const bool given = owner != nullptr;
    if (!owner)
        if (CWnd* main = AfxGetMainWnd())
            owner = main->m_hWnd;
    if (!owner)
        owner = GetActiveWindow();
    // A popup cannot be owned by a child window.
    while (owner && (GetWindowLongW(owner, GWL_STYLE) & WS_CHILD))
        owner = GetParent(owner);
    // With no parent given, the main or active window is replaced by its last active popup, so a
    // message box raised while a modal dialog is open is owned by the dialog.
    if (owner && !given)
        owner = GetLastActivePopup(owner);
    return owner;
}
