// Variant: the owner of one VARIANT (VariantClear on destruction); move-only.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string_view>

class Variant {
public:
    Variant() noexcept { VariantInit(&m_v); }
    // VT_BOOL: VARIANT_TRUE (-1) or VARIANT_FALSE (0).
    static Variant FromBool(bool value) noexcept;
    // VT_I4.
    static Variant FromLong(LONG value) noexcept;
    // VT_BSTR holding a new copy; a failed allocation raises ComError(E_OUTOFMEMORY).
    static Variant FromString(std::wstring_view text);

    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { Clear(); }

    const VARIANT& get() const noexcept { return m_v; }
    VARTYPE type() const noexcept { return m_v.vt; }
    void Clear() noexcept;
    // Hands the value over to the caller, who clears it; this holder becomes VT_EMPTY.
    VARIANT Detach() noexcept;

private:
    VARIANT m_v;
};
