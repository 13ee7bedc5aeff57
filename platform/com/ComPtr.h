// ComPtr<T>: an owning COM interface pointer (AddRef on copy, Release on destruction).
#pragma once
#include "ComError.h"

#include <objbase.h>

#include <utility>

template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Takes a new reference to `p`.
    explicit ComPtr(T* p) noexcept : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(const ComPtr& other) noexcept : ComPtr(other.m_p) {}
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~ComPtr() { reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    T* get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

    void reset() noexcept
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    // Adopts a reference the caller already owns.
    void attach(T* p) noexcept
    {
        reset();
        m_p = p;
    }
    T* detach() noexcept { return std::exchange(m_p, nullptr); }
    // For out parameters: releases what is held and hands out the slot.
    T** put() noexcept
    {
        reset();
        return &m_p;
    }
    void** put_void() noexcept { return reinterpret_cast<void**>(put()); }

    // Queries `source` for `iid`. E_NOINTERFACE (or a null source) gives a null pointer;
    // any other failure is raised as ComError.
    static ComPtr QueryFrom(IUnknown* source, REFIID iid)
    {
        ComPtr result;
        if (!source)
            return result;
        const HRESULT hr = source->QueryInterface(iid, result.put_void());
        if (FAILED(hr)) {
            result.m_p = nullptr;
            if (hr != E_NOINTERFACE)
                RaiseComError(hr);
        }
        return result;
    }

private:
    T* m_p = nullptr;
};
