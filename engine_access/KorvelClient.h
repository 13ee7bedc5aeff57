// CKorvelClient: one client of one client library; destroys itself in the library on
// its last release.
#pragma once
#include "ComPtr.h"
#include "SimpleRefCnt.h"
#include "TvxRecords.h"

class CKorvelClientLib;

class CKorvelClient : public CSimpleRefCnt {
public:
    // Adds a reference to a non-null library.
    CKorvelClient(CKorvelClientLib* library, TvxClientHandle handle);
    ~CKorvelClient() override;

    CKorvelClientLib* Library() const { return m_library.get(); }
    TvxClientHandle Handle() const { return m_handle; }

private:
    ComPtr<CKorvelClientLib> m_library;
    TvxClientHandle m_handle;
};
