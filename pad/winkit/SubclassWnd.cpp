/*
 * Hooks several objects onto one window through a single replaced window procedure.
 * CSubclassWndMap keeps, for each window, the hook added last, and each hook links through m_pNext
 * to the one added before it. Every hook shares the procedure the window had before its first
 * hook. SubclassWindowProc finds the first hook and calls its WindowProc, and each base WindowProc
 * passes the message down the chain until the last one calls that saved procedure. The saved
 * procedure is put back only when the last hook of a window goes.
 */
#include "SubclassWnd.h"

IMPLEMENT_DYNAMIC(CSubclassWnd, CObject)

CSubclassWnd::~CSubclassWnd()
{
    // Unhooks before the object goes away, so no chain keeps a pointer to it.
    Subclass(nullptr);
}

BOOL CSubclassWnd::Subclass(HWND window)
{
    if (window) {
        // A hook watches one window: moving it leaves the old chain first.
        if (m_hWnd)
            Subclass(nullptr);
        CSubclassWndMap::Instance().AddHook(window, this);
        m_hWnd = window;
    } else {
        if (m_hWnd) {
            CSubclassWndMap::Instance().RemoveHook(this);
            m_pOldWndProc = nullptr;
        }
        m_hWnd = nullptr;
    }
    return TRUE;
}

LRESULT CSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pNext)
        return m_pNext->WindowProc(message, wParam, lParam);
    return CallWindowProcW(m_pOldWndProc, m_hWnd, message, wParam, lParam);
}

CSubclassWndMap::CSubclassWndMap()
{
    m_map.reserve(17);
}

CSubclassWndMap& CSubclassWndMap::Instance()
{
    static CSubclassWndMap map;
    return map;
}

CSubclassWnd* CSubclassWndMap::Lookup(HWND window) const
{
    const auto found = m_map.find(window);
    return found == m_map.end() ? nullptr : found->second;
}

void CSubclassWndMap::AddHook(HWND window, CSubclassWnd* hook)
{
    // The new hook goes in front: it becomes the map's entry and links to the former first hook.
    CSubclassWnd* first = Lookup(window);
    hook->m_pNext = first;
    m_map[window] = hook;
    // A window that is already hooked keeps SubclassWindowProc; only its first hook swaps it in
    // and saves the procedure it replaced.
    if (first)
        hook->m_pOldWndProc = first->m_pOldWndProc;
    else
        hook->m_pOldWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassWindowProc)));
}

void CSubclassWndMap::RemoveHook(CSubclassWnd* hook)
{
    const auto found = m_map.find(hook->m_hWnd);
    if (found == m_map.end())
        return;
    // Removing the front hook either hands the entry to the next hook or, for the last one, drops
    // the entry and restores the window's procedure.
    if (found->second == hook) {
        if (hook->m_pNext) {
            found->second = hook->m_pNext;
        } else {
            m_map.erase(found);
            SetWindowLongPtrW(hook->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook->m_pOldWndProc));
        }
    } else {
        // A hook further down is unlinked through its predecessor; a hook not in the chain leaves
        // the chain as it is.
        for (CSubclassWnd* at = found->second; at; at = at->m_pNext)
            if (at->m_pNext == hook) {
                at->m_pNext = hook->m_pNext;
                break;
            }
    }
    hook->m_pNext = nullptr;
}

namespace {
// Restores the thread's record of the current message when the hooks are done.
class AutoRestoreMessage {
public:
    AutoRestoreMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        : m_record(AfxGetCurrentMessage()), m_saved(*m_record)
    {
        m_record->hwnd = window;
        m_record->message = message;
        m_record->wParam = wParam;
        m_record->lParam = lParam;
    }
    virtual ~AutoRestoreMessage() { *m_record = m_saved; }
    AutoRestoreMessage(const AutoRestoreMessage&) = delete;
    AutoRestoreMessage& operator=(const AutoRestoreMessage&) = delete;

private:
    MSG* m_record;
    MSG m_saved;
};
}  // namespace

LRESULT CALLBACK SubclassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // This comes first so that hooks see this message as the current one; its destructor restores
    // the outer message on every return, the catch included.
    AutoRestoreMessage record(window, message, wParam, lParam);
    CSubclassWndMap& map = CSubclassWndMap::Instance();
    CSubclassWnd* first = map.Lookup(window);
    if (!first)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Every hook lets go before the window's own procedure sees its last message.
        const WNDPROC original = first->m_pOldWndProc;
        while (CSubclassWnd* hook = map.Lookup(window))
            hook->Subclass(nullptr);
        return CallWindowProcW(original, window, message, wParam, lParam);
    }
    // An exception from a hook ends here and does not leave the window procedure; the message then
    // gets 0.
    try {
        return first->WindowProc(message, wParam, lParam);
    } catch (...) {
        OutputDebugStringW(L"Unhandled exception in a window hook\n");
        return 0;
    }
}
