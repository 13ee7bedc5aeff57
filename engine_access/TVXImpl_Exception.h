// TVXImpl_Exception: a failed translation-library call, with the library's own error text.
#pragma once
#include <windows.h>

#include <string>

class TVXImpl_Exception {
public:
    // A null message means empty.
    TVXImpl_Exception(HRESULT hr, DWORD code, const wchar_t* message)
        : m_hr(hr), m_code(code), m_message(message ? message : L"")
    {
    }
    TVXImpl_Exception(HRESULT hr, DWORD code, const std::wstring& message)
        : m_hr(hr), m_code(code), m_message(message)
    {
    }

    HRESULT Result() const { return m_hr; }
    DWORD Code() const { return m_code; }
    const std::wstring& Message() const { return m_message; }

private:
    HRESULT m_hr;
    DWORD m_code;
    std::wstring m_message;
};
