// FTLInstance, FTLInstanceTable, FTL_CreateInstanceFunc: the object a file-translation
// library makes, seen from the caller's side.
#pragma once
#include <windows.h>

#include <cstddef>

// The library's objects are C++ objects of its own compiler: entries of their table are
// virtual member functions, so on 32-bit the object travels in ECX and the callee pops the
// arguments (thiscall); 64-bit Windows has one convention only.
#if defined(__i386__) || defined(_M_IX86)
#define FTL_MEMBERCALL __attribute__((thiscall))
#else
#define FTL_MEMBERCALL
#endif

struct FTLInstance;

// The table the object's first word points to, entry by entry. Only the second and the
// third entries are ever called; the table may have more entries after these.
struct FTLInstanceTable {
    void* first;
    void(FTL_MEMBERCALL* Release)(FTLInstance* self);
    int(FTL_MEMBERCALL* GetSupportedExtensions)(FTLInstance* self, wchar_t* buffer, int capacity);
};

struct FTLInstance {
    const FTLInstanceTable* table;

    // Ends the instance; the pointer must not be used afterwards.
    void Release() { table->Release(this); }
    // 0 on success: `buffer` then holds extensions without dots, separated by semicolons.
    int GetSupportedExtensions(wchar_t* buffer, int capacity)
    {
        return table->GetSupportedExtensions(this, buffer, capacity);
    }
};

// The library's export "FTL_CreateInstance": a new instance, or NULL.
using FTL_CreateInstanceFunc = FTLInstance*(__cdecl*)();

// The layout is shared with code we did not compile: one pointer per entry, in order,
// and the table pointer as the object's first word.
static_assert(offsetof(FTLInstanceTable, first) == 0);
static_assert(offsetof(FTLInstanceTable, Release) == 1 * sizeof(void*));
static_assert(offsetof(FTLInstanceTable, GetSupportedExtensions) == 2 * sizeof(void*));
static_assert(sizeof(FTLInstanceTable) == 3 * sizeof(void*));
static_assert(offsetof(FTLInstance, table) == 0);
static_assert(sizeof(FTLInstance) == sizeof(void*));
static_assert(sizeof(int) == 4 && sizeof(wchar_t) == 2);
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(FTLInstanceTable) == 12, "32-bit entries are 32-bit pointers");
#else
static_assert(sizeof(FTLInstanceTable) == 24, "64-bit entries are 64-bit pointers");
#endif

// The size of the buffer handed to GetSupportedExtensions, in characters.
constexpr int kFtlExtensionsCapacity = 128;
