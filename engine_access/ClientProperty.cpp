/*
 * Turns ClientProperty values into a C-heap array of native records. Each record holds the name in
 * a fixed char field, the value as the leading bytes of a VARIANT, and a VARIANT_BOOL flag.
 * Freeing clears each record's value before the array is released.
 */
#include "ClientProperty.h"

#include "TVXImpl_Exception.h"
#include "Variant.h"

#include <cstdlib>
#include <cstring>

namespace {

void StoreVariant(Variant&& source, NativeVariant& target)
{
    // Only the first sizeof(NativeVariant) bytes are kept; the static_assert ensures the copy
    // never reads past the VARIANT.
    VARIANT v = source.Detach();
    static_assert(sizeof(VARIANT) >= sizeof(NativeVariant));
    std::memcpy(&target, &v, sizeof(NativeVariant));
}

void ClearNativeVariant(NativeVariant& value)
{
    // VariantClear needs a whole VARIANT, which is larger than the record's field on 64-bit.
    VARIANT v;
    VariantInit(&v);
    std::memcpy(&v, &value, sizeof(NativeVariant));
    VariantClear(&v);
    // Zeroing leaves the record's value as VT_EMPTY.
    std::memset(&value, 0, sizeof(value));
}

}  // namespace

void CopyPropertyName(const std::string& name, char* destination, size_t capacity)
{
    // The terminator must fit too, so a 3-character name needs a capacity of 4.
    if (name.size() + 1 > capacity)
        throw TVXImpl_Exception(E_INVALIDARG, ERROR_INVALID_PARAMETER, nullptr);
    std::memcpy(destination, name.c_str(), name.size() + 1);
}

void ClientProperty::ToNative(NativeClientProperty& record) const
{
    CopyPropertyName(name, record.name, sizeof(record.name));
    switch (type) {
    case Boolean:
        StoreVariant(Variant::FromBool(value != 0), record.value);
        break;
    case String:
        StoreVariant(Variant::FromString(text), record.value);
        break;
    default:
        StoreVariant(Variant::FromLong(value), record.value);
        break;
    }
    record.flag = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

void MakeNativeClientProperties(const std::vector<ClientProperty>& properties, std::int32_t& count,
                                NativeClientProperty*& records)
{
    // Records not yet filled are zero-filled, so if ToNative throws part way the holder clears
    // them as empty values.
    count = static_cast<std::int32_t>(properties.size());
    records = nullptr;
    if (properties.empty())
        return;
    records =
        static_cast<NativeClientProperty*>(std::calloc(properties.size(), sizeof(NativeClientProperty)));
    if (!records) {
        // The count is reset so that it agrees with the null array left in records.
        count = 0;
        throw TVXImpl_Exception(E_OUTOFMEMORY, ERROR_OUTOFMEMORY, nullptr);
    }
    for (size_t i = 0; i < properties.size(); ++i)
        properties[i].ToNative(records[i]);
}

void FreeNativeClientProperties(std::int32_t count, NativeClientProperty* records)
{
    if (count > 0 && records) {
        for (std::int32_t i = 0; i < count; ++i)
            ClearNativeVariant(records[i].value);
    }
    std::free(records);
}
