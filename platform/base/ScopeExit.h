// ScopeExit: runs a function when the scope ends, for the paired calls that hold no
// handle of their own (CloseClipboard, GlobalUnlock, ReleaseDC). It can be neither
// copied nor moved, so the function runs exactly once unless Dismiss is called.
#pragma once
#include <utility>

template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F function) noexcept : m_function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit()
    {
        if (m_active)
            m_function();
    }

    void Dismiss() noexcept { m_active = false; }

private:
    F m_function;
    bool m_active = true;
};
