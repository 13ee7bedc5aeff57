// CSimpleRefCnt: base of the reference-counted objects of engine access, shaped like a
// COM object (QueryInterface, AddRef, Release, virtual destructor) but registered nowhere.
#pragma once
#include <windows.h>
#include <unknwn.h>

class CSimpleRefCnt {
public:
    CSimpleRefCnt() = default;
    CSimpleRefCnt(const CSimpleRefCnt&) = delete;
    CSimpleRefCnt& operator=(const CSimpleRefCnt&) = delete;

    virtual HRESULT QueryInterface(REFIID iid, void** out);
    virtual LONG AddRef();
    // Deletes the object when the count drops to 0 or below.
    virtual LONG Release();
    virtual ~CSimpleRefCnt() = default;

    LONG RefCount() const { return m_refCount; }

private:
    volatile LONG m_refCount = 0;
};
