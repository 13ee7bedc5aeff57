// The records and call shapes shared with the translation client modules (a wire format:
// the same offsets on 32- and 64-bit Windows).
//   TvxClientHandle, EngineInfo, NativeVariant, NativeClientProperty, TvxRange,
//   the TVX_ entry-point types.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <cstddef>
#include <cstdint>

// Opaque client handle of a client module; 0 means none.
using TvxClientHandle = std::uint32_t;

struct EngineInfo {
    char engineId[96];        // ANSI, NUL-terminated
    std::uint32_t filter;     // 0x00000C01 in the listing filter
    wchar_t engineName[256];  // group, " - ", item
    wchar_t engineTag[32];
};
static_assert(sizeof(wchar_t) == 2);
static_assert(offsetof(EngineInfo, engineId) == 0);
static_assert(offsetof(EngineInfo, filter) == 96);
static_assert(offsetof(EngineInfo, engineName) == 100);
static_assert(offsetof(EngineInfo, engineTag) == 612);
static_assert(sizeof(EngineInfo) == 676);

// The first 16 bytes of a VARIANT: its type tag and its 8-byte value. A VARIANT is 16
// bytes on 32-bit and 24 on 64-bit Windows, so the record carries this fixed form.
struct NativeVariant {
    VARTYPE vt;
    WORD reserved1;
    WORD reserved2;
    WORD reserved3;
    union {
        LONG lVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        LONGLONG llVal;
    };
};
static_assert(sizeof(NativeVariant) == 16);
static_assert(offsetof(NativeVariant, lVal) == 8);
static_assert(offsetof(VARIANT, lVal) == offsetof(NativeVariant, lVal));
static_assert(offsetof(VARIANT, bstrVal) == offsetof(NativeVariant, bstrVal));

struct NativeClientProperty {
    char name[64];  // NUL-terminated, zero after the terminator
    NativeVariant value;
    VARIANT_BOOL flag;
    BYTE reserved[6];
};
static_assert(offsetof(NativeClientProperty, name) == 0);
static_assert(offsetof(NativeClientProperty, value) == 64);
static_assert(offsetof(NativeClientProperty, value) + offsetof(NativeVariant, vt) == 64);
static_assert(offsetof(NativeClientProperty, value) + offsetof(NativeVariant, lVal) == 72);
static_assert(offsetof(NativeClientProperty, flag) == 80);
static_assert(offsetof(NativeClientProperty, reserved) == 82);
static_assert(sizeof(NativeClientProperty) == 88);

// One text range of TVX_TranslateHtml: a pair of 32-bit integers.
struct TvxRange {
    std::int32_t first;
    std::int32_t second;
};
static_assert(sizeof(TvxRange) == 8);

using TvxCreateClientFn = HRESULT(WINAPI*)(const char* language, TvxClientHandle* client);
using TvxDestroyClientFn = HRESULT(WINAPI*)(TvxClientHandle client);
using TvxGetLastErrorFn = HRESULT(WINAPI*)(TvxClientHandle client, int* code, BSTR* text);
using TvxSetPropertiesFn = HRESULT(WINAPI*)(TvxClientHandle client, int count,
                                            NativeClientProperty* properties);
using TvxSetEngineFn = HRESULT(WINAPI*)(TvxClientHandle client, const char* engineId, int flag);
using TvxGetEngineListFn = HRESULT(WINAPI*)(TvxClientHandle client, EngineInfo* filter, int* count,
                                            EngineInfo** list);
using TvxTranslateHtmlFn = HRESULT(WINAPI*)(TvxClientHandle client, const char* inputEncoding,
                                            const char* second, const char* third, int mode,
                                            const TvxRange* ranges, int rangeCount, const BYTE* text,
                                            int textBytes, BYTE** answer, int* answerBytes);
using TvxFreeMemoryFn = HRESULT(WINAPI*)(void* memory);
// The entry points the pad binds but never calls.
using TvxUncalledFn = HRESULT(WINAPI*)();
