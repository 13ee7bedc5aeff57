// How windows reach their CWnd objects: binding, the two window procedures, the
// window classes of the library and the temporary wrappers of FromHandle.
#include "Wnd.h"

#include "CurrentMessage.h"
#include "WinApp.h"

#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace {
constexpr UINT_PTR kSubclassId = 0x51574E44;

// The object each bound window has, for every thread. Not a window property: under Wine
// reading one is a request to the window server, and every message of every window here
// looks its object up.
struct Bindings {
    SRWLOCK lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> objects;
};
Bindings& TheBindings()
{
    static Bindings* bindings = new Bindings;  // never destroyed: windows may go after static objects
    return *bindings;
}
// Held while the map changes; released however the change ends.
struct BindingsChange {
    Bindings& b = TheBindings();
    BindingsChange() { AcquireSRWLockExclusive(&b.lock); }
    ~BindingsChange() { ReleaseSRWLockExclusive(&b.lock); }
    BindingsChange(const BindingsChange&) = delete;
    BindingsChange& operator=(const BindingsChange&) = delete;
};

thread_local std::map<HWND, std::unique_ptr<CWnd>> t_temporaries;

// The answer of a message whose handler threw: creation fails, everything else is 0.
LRESULT FailedResult(UINT message)
{
    if (message == WM_CREATE)
        return -1;
    return 0;
}
}  // namespace

LRESULT CALLBACK ClasslibWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd && message == WM_NCCREATE) {
        wnd = static_cast<CWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (wnd && !wnd->m_hWnd)
            wnd->Bind(hwnd, CWnd::Binding::OwnClass);
        else
            wnd = nullptr;
    }
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO) and after unbinding.
    if (!wnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return wnd->Dispatch(message, wParam, lParam);
}

LRESULT CALLBACK ClasslibSubclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR ref)
{
    return reinterpret_cast<CWnd*>(ref)->Dispatch(message, wParam, lParam);
}

LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static std::map<std::wstring, bool> registered;
    wchar_t name[96];
    swprintf(name, 96, L"Quill:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
             static_cast<void*>(background), static_cast<void*>(icon));
    auto [at, added] = registered.try_emplace(name, false);
    if (!at->second) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = classStyle;
        wc.lpfnWndProc = ClasslibWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = at->first.c_str();
        at->second = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }
    return at->first.c_str();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    Bindings& b = TheBindings();
    AcquireSRWLockShared(&b.lock);
    const auto it = b.objects.find(hwnd);
    CWnd* wnd = it == b.objects.end() ? nullptr : it->second;
    ReleaseSRWLockShared(&b.lock);
    return wnd;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    if (CWnd* bound = FromHandlePermanent(hwnd))
        return bound;
    auto& temporary = t_temporaries[hwnd];
    if (!temporary)
        temporary = std::make_unique<CWnd>();
    temporary->m_hWnd = hwnd;
    return temporary.get();
}

void CWnd::DeleteTempMap()
{
    t_temporaries.clear();
}

void CWnd::Bind(HWND hwnd, Binding binding)
{
    m_hWnd = hwnd;
    m_binding = binding;
    try {
        BindingsChange change;
        change.b.objects[hwnd] = this;
    } catch (...) {
        // No memory for the entry: the window goes on without its object, as it would
        // have with a property the system could not store.
    }
    if (binding == Binding::Subclassed)
        SetWindowSubclass(hwnd, ClasslibSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

bool CWnd::BindSubclassed(HWND hwnd)
{
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd))
        return false;
    Bind(hwnd, Binding::Subclassed);
    return true;
}

void CWnd::Unbind()
{
    if (m_binding == Binding::None)
        return;
    {
        BindingsChange change;
        if (const auto it = change.b.objects.find(m_hWnd); it != change.b.objects.end() && it->second == this)
            change.b.objects.erase(it);
    }
    if (m_binding == Binding::Subclassed)
        RemoveWindowSubclass(m_hWnd, ClasslibSubclassProc, kSubclassId);
    m_binding = Binding::None;
    m_hWnd = nullptr;
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    const CurrentMessage outer = m_current;
    m_current = {message, wParam, lParam};
    MSG* const record = AfxGetCurrentMessage();
    const MSG outerRecord = *record;
    record->hwnd = m_hWnd;
    record->message = message;
    record->wParam = wParam;
    record->lParam = lParam;
    LRESULT result = 0;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (...) {
        OutputDebugStringW(L"Unhandled exception in a window message handler\n");
        result = FailedResult(message);
    }
    m_current = outer;
    *record = outerRecord;
    if (message == WM_NCDESTROY)
        AfterNcDestroy();
    return result;
}

// The window is gone: stop dispatching to this object, unhook it, let the application
// go when it was the main window, and only then hand the object to PostNcDestroy.
void CWnd::AfterNcDestroy()
{
    Unbind();
    m_createdHere = false;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        if (!IsModalLoop())
            PostQuitMessage(0);
    }
    try {
        PostNcDestroy();
    } catch (...) {
        OutputDebugStringW(L"Unhandled exception after a window's destruction\n");
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_binding == Binding::Subclassed)
        return DefSubclassProc(m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTW cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = menuOrId;
    cs.hInstance = GetModuleHandleW(nullptr);
    cs.lpCreateParams = this;
    if (!PreCreateWindow(cs))
        return FALSE;
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // The object always travels as the creation parameter: that is how it is bound.
    const HWND hwnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style),
                                      cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, this);
    if (!hwnd)
        return FALSE;
    // A class of another procedure never saw the object: hook it now.
    if (m_hWnd != hwnd && !SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    m_createdHere = true;
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&)
{
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd) || !IsWindow(hwnd))
        return FALSE;
    m_hWnd = hwnd;
    PreSubclassWindow();
    m_hWnd = nullptr;
    return BindSubclassed(hwnd);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_binding != Binding::Subclassed)
        return nullptr;
    const HWND hwnd = m_hWnd;
    Unbind();
    return hwnd;
}

CWnd::~CWnd()
{
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    if (m_binding == Binding::None)
        return;
    // Stop dispatch to the half-destroyed object first, then destroy what it created.
    const HWND hwnd = m_hWnd;
    const bool destroy = m_createdHere;
    Unbind();
    if (destroy)
        ::DestroyWindow(hwnd);
}
