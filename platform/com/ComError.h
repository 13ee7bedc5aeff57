// ComError: the exception a failing HRESULT becomes when raised through the COM holders.
#pragma once
#include <windows.h>

#include <exception>

class ComError : public std::exception {
public:
    explicit ComError(HRESULT hr) noexcept : m_hr(hr) {}
    HRESULT Error() const noexcept { return m_hr; }
    const char* what() const noexcept override { return "COM error"; }

private:
    HRESULT m_hr;
};

// Throws ComError(hr); never returns.
[[noreturn]] void RaiseComError(HRESULT hr);
