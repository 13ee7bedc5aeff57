/*
 * Moves ownership of one BSTR between holders: reset frees it, detach hands it out unfreed, and
 * attach and put free the old string first, so reassigning a holder never leaks.
 */
#include "Bstr.h"

#include "ComError.h"

#include <utility>

Bstr::Bstr(std::wstring_view text) : m_bstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
{
    if (!m_bstr)
        RaiseComError(E_OUTOFMEMORY);
}

Bstr::Bstr(Bstr&& other) noexcept : m_bstr(std::exchange(other.m_bstr, nullptr)) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept
{
    // Without this check, attach's reset would free the very string it is about to adopt.
    if (this != &other)
        attach(other.detach());
    return *this;
}

void Bstr::reset() noexcept
{
    if (BSTR b = std::exchange(m_bstr, nullptr))
        SysFreeString(b);
}

void Bstr::attach(BSTR bstr) noexcept
{
    reset();
    m_bstr = bstr;
}

BSTR Bstr::detach() noexcept
{
    return std::exchange(m_bstr, nullptr);
}

BSTR* Bstr::put() noexcept
{
    reset();
    return &m_bstr;
}
