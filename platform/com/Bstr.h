// Bstr: the owner of one BSTR (SysFreeString on destruction); move-only.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

class Bstr {
public:
    Bstr() noexcept = default;
    // Allocates a copy; a failed allocation raises ComError(E_OUTOFMEMORY).
    explicit Bstr(std::wstring_view text);
    Bstr(Bstr&& other) noexcept;
    Bstr& operator=(Bstr&& other) noexcept;
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { reset(); }

    BSTR get() const noexcept { return m_bstr; }
    explicit operator bool() const noexcept { return m_bstr != nullptr; }
    // Length in UTF-16 units; a null BSTR is empty.
    UINT length() const noexcept { return SysStringLen(m_bstr); }
    // The text; a null BSTR reads as empty.
    std::wstring str() const { return std::wstring(m_bstr ? m_bstr : L"", length()); }

    void reset() noexcept;
    void attach(BSTR bstr) noexcept;
    BSTR detach() noexcept;
    // For out parameters: frees what is held and hands out the slot.
    BSTR* put() noexcept;

private:
    BSTR m_bstr = nullptr;
};
