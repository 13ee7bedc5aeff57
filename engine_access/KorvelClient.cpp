#include "KorvelClient.h"

#include "KorvelClientLib.h"

CKorvelClient::CKorvelClient(CKorvelClientLib* library, TvxClientHandle handle)
    : m_library(library), m_handle(handle)
{
    if (m_library)
        m_library->AddRef();
}

CKorvelClient::~CKorvelClient()
{
    if (m_library) {
        if (m_handle != 0)
            m_library->Entry().DestroyClient(m_handle);
        m_library->Release();
    }
}

HRESULT CKorvelClientLib::CreateClient(const char* language, CKorvelClient** out)
{
    TvxClientHandle handle = 0;
    const HRESULT hr = m_entry.CreateClient(language, &handle);
    if (FAILED(hr))
        return hr;
    auto* client = new CKorvelClient(this, handle);
    client->AddRef();
    *out = client;
    return S_OK;
}
