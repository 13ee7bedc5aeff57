/*
 * Builds VARIANTs of three types and moves them between holders. Detach copies the raw VARIANT out
 * and resets the holder to VT_EMPTY, so exactly one owner clears each value, including the BSTR
 * that FromString takes from a Bstr.
 */
#include "Variant.h"

#include "Bstr.h"

Variant Variant::FromBool(bool value) noexcept
{
    Variant v;
    v.m_v.vt = VT_BOOL;
    v.m_v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

Variant Variant::FromLong(LONG value) noexcept
{
    Variant v;
    v.m_v.vt = VT_I4;
    v.m_v.lVal = value;
    return v;
}

Variant Variant::FromString(std::wstring_view text)
{
    Bstr copy(text);
    Variant v;
    v.m_v.vt = VT_BSTR;
    v.m_v.bstrVal = copy.detach();
    return v;
}

Variant::Variant(Variant&& other) noexcept : m_v(other.Detach()) {}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this != &other) {
        // The old value is freed before it is overwritten, or its BSTR would leak.
        Clear();
        m_v = other.Detach();
    }
    return *this;
}

void Variant::Clear() noexcept
{
    VariantClear(&m_v);
}

VARIANT Variant::Detach() noexcept
{
    VARIANT out = m_v;
    VariantInit(&m_v);
    return out;
}
