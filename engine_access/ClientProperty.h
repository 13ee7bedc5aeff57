// Client properties: ClientProperty (the pad's form), its native 88-byte record
// (NativeClientProperty, in TvxRecords.h) and the array holder NativeClientPropertyArray.
#pragma once
#include "TvxRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct ClientProperty {
    enum : std::int32_t { Boolean = 0, String = 2 };  // any other type is an integer

    std::string name;
    std::int32_t type = 1;
    std::int32_t value = 0;
    std::wstring text;
    bool flag = false;

    // Throws TVXImpl_Exception for a name too long, ComError when the BSTR cannot be made.
    void ToNative(NativeClientProperty& record) const;
};

// Copies the name with its terminator; a name that does not fit throws E_INVALIDARG (87).
void CopyPropertyName(const std::string& name, char* destination, size_t capacity);

// Allocates count zero-filled records from the C heap (set before they are filled, so
// the caller's holder frees them when filling throws).
void MakeNativeClientProperties(const std::vector<ClientProperty>& properties, std::int32_t& count,
                                NativeClientProperty*& records);
// Clears each record's value and frees the array.
void FreeNativeClientProperties(std::int32_t count, NativeClientProperty* records);

struct NativeClientPropertyArray {
    NativeClientPropertyArray() = default;
    NativeClientPropertyArray(const NativeClientPropertyArray&) = delete;
    NativeClientPropertyArray& operator=(const NativeClientPropertyArray&) = delete;
    ~NativeClientPropertyArray() { FreeNativeClientProperties(count, records); }

    std::int32_t count = 0;
    NativeClientProperty* records = nullptr;
};
