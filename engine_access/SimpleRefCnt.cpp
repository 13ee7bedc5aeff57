/*
 * Counts references with interlocked operations and deletes the object on its last Release.
 * QueryInterface answers only IUnknown. A new object starts at zero references.
 */
#include "SimpleRefCnt.h"

HRESULT CSimpleRefCnt::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown)) {
        *out = this;
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

LONG CSimpleRefCnt::AddRef()
{
    return InterlockedIncrement(&m_refCount);
}

LONG CSimpleRefCnt::Release()
{
    const LONG count = InterlockedDecrement(&m_refCount);
    if (count <= 0)
        delete this;
    return count;
}
