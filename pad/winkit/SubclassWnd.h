// Chained subclassing of any window by plain objects, so that several independent
// hooks can watch one window's messages.
//   CSubclassWnd      one hook; derived hooks override WindowProc and end in the base
//   CSubclassWndMap   the process's chains: window -> the hook added last
//   SubclassWindowProc the window procedure every hooked window gets
#pragma once
#include "classlib.h"

#include <unordered_map>

class CSubclassWnd : public CObject {
    DECLARE_DYNAMIC(CSubclassWnd)
public:
    CSubclassWnd() = default;
    ~CSubclassWnd() override;
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // A window: hooks this object into the window's chain. Null: unhooks it from the
    // window it watches. Always TRUE.
    BOOL Subclass(HWND window);
    HWND GetHookedWindow() const { return m_hWnd; }

    // Passes the message on: to the next hook, or to the window's own procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class CSubclassWndMap;
    friend LRESULT CALLBACK SubclassWindowProc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hWnd = nullptr;
    WNDPROC m_pOldWndProc = nullptr;  // the window's procedure before its first hook
    CSubclassWnd* m_pNext = nullptr;
};

class CSubclassWndMap {
public:
    static CSubclassWndMap& Instance();

    void AddHook(HWND window, CSubclassWnd* hook);
    void RemoveHook(CSubclassWnd* hook);
    // The first hook of the window's chain (the one added last), or null.
    CSubclassWnd* Lookup(HWND window) const;

private:
    CSubclassWndMap();
    std::unordered_map<HWND, CSubclassWnd*> m_map;
};

LRESULT CALLBACK SubclassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
