// CSmartHeapPtrT<T, Allocator>: an owning buffer of T from Allocator; CVirtualAllocator
// takes whole, zero-filled pages from VirtualAlloc.
#pragma once
#include <windows.h>
#include <objidl.h>

#include "StreamHelpers.h"

#include <cstdint>

// Allocate reserves and commits count * sizeof(T) bytes in one call; VirtualAlloc returns whole
// pages that start zero-filled. Free must pass size 0 with MEM_RELEASE to return the whole region.
struct CVirtualAllocator {
    template <class T>
    static T* Allocate(std::int32_t count)
    {
        // The count is widened to SIZE_T before the multiply, so the byte size is not computed in
        // 32 bits.
        return static_cast<T*>(VirtualAlloc(nullptr, static_cast<SIZE_T>(count) * sizeof(T),
                                            MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    }
    static void Free(void* p) { VirtualFree(p, 0, MEM_RELEASE); }
};

template <class T, class Allocator>
class CSmartHeapPtrT {
public:
    CSmartHeapPtrT() = default;
    CSmartHeapPtrT(const CSmartHeapPtrT&) = delete;
    CSmartHeapPtrT& operator=(const CSmartHeapPtrT&) = delete;
    virtual ~CSmartHeapPtrT() { Free(); }

    T* get() const { return m_p; }
    std::int32_t count() const { return m_count; }

    void Free()
    {
        if (m_p)
            Allocator::Free(m_p);
        m_p = nullptr;
        m_count = 0;
    }

    // Does not free a buffer held before; callers free it first.
    HRESULT Allocate(std::int32_t count)
    {
        // A negative count is refused with E_OUTOFMEMORY, the same result as a failed allocation.
        if (count < 0)
            return E_OUTOFMEMORY;
        T* p = Allocator::template Allocate<T>(count);
        if (!p)
            return E_OUTOFMEMORY;
        // The members change only after a successful allocation, so a failure leaves the object as
        // it was.
        m_p = p;
        m_count = count;
        return S_OK;
    }

    // Reads the whole stream into a new buffer; S_FALSE for an empty stream.
    HRESULT ReadStream(IStream* stream, bool seekBack)
    {
        if (!stream)
            return E_INVALIDARG;
        try {
            // The buffer is freed first, so a failure before the allocation leaves the object
            // empty.
            Free();
            ULONGLONG size = 0;
            HRESULT hr = GetStreamSize(stream, &size);
            if (FAILED(hr))
                return hr;
            const std::uint32_t low = static_cast<std::uint32_t>(size);
            if (low == 0)
                return S_FALSE;
            // The count rounds down to whole elements: with T = wchar_t, a 7-byte stream gives
            // count 3, and 6 bytes are read.
            if (FAILED(hr = Allocate(static_cast<std::int32_t>(low / sizeof(T)))))
                return hr;
            // Read starts at the current position, so the stream is rewound first.
            if (FAILED(hr = SeekStreamToStart(stream)))
                return hr;
            ULONG read = 0;
            if (FAILED(hr = stream->Read(m_p, static_cast<ULONG>(m_count) * sizeof(T), &read)))
                return hr;
            // seekBack rewinds the stream again so the caller can read it from the start.
            if (seekBack && FAILED(hr = SeekStreamToStart(stream)))
                return hr;
            return S_OK;
        } catch (...) {
            return E_FAIL;
        }
    }

private:
    T* m_p = nullptr;
    std::int32_t m_count = 0;
};
