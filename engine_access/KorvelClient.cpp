/*
 * Ties a library client handle to the library that made it: CKorvelClientLib::CreateClient obtains
 * the handle and wraps it, and the wrapper's destructor gives it back.
 */
#include "KorvelClient.h"

#include "KorvelClientLib.h"

CKorvelClient::CKorvelClient(CKorvelClientLib* library, TvxClientHandle handle)
    : m_library(library), m_handle(handle)
{
}

CKorvelClient::~CKorvelClient()
{
    // A zero handle is never passed to DestroyClient.
    if (m_library && m_handle != 0)
        m_library->Entry().DestroyClient(m_handle);
}

HRESULT CKorvelClientLib::CreateClient(const char* language, CKorvelClient** out)
{
    TvxClientHandle handle = 0;
    const HRESULT hr = m_entry.CreateClient(language, &handle);
    if (FAILED(hr))
        return hr;
    *out = ComPtr<CKorvelClient>(new CKorvelClient(this, handle)).detach();
    return S_OK;
}
