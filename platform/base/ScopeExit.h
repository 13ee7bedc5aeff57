// ScopeExit: runs a function when the scope ends, for the paired calls that hold no
// handle of their own (CloseClipboard, GlobalUnlock, ReleaseDC). It can be neither
// copied nor moved, so the function runs exactly once.
#pragma once
#include <utility>

template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F function) noexcept : m_function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { m_function(); }

private:
    F m_function;
};
