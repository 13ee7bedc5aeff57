// CKorvelClientWrapper: the one client of a module operation; every library result
// passes through Check, which turns a failure into TVXImpl_Exception.
#pragma once
#include "ClientProperty.h"
#include "ComPtr.h"
#include "TvxRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class CKorvelClient;
class CKorvelClientLib;

class CKorvelClientWrapper {
public:
    CKorvelClientWrapper() = default;
    CKorvelClientWrapper(const CKorvelClientWrapper&) = delete;
    CKorvelClientWrapper& operator=(const CKorvelClientWrapper&) = delete;
    virtual ~CKorvelClientWrapper();

    // Creates the client and gives it "ClientId" = internal name + " " + product version.
    void Create(const char* language, const std::wstring& internalName, const std::wstring& productVersion,
                CKorvelClientLib* library);
    CKorvelClientWrapper& Check(HRESULT hr);
    void SetProperties(const std::vector<ClientProperty>& properties);
    void TranslateHtml(const char* inputEncoding, const char* second, const char* third, std::int32_t mode,
                       const std::vector<TvxRange>& ranges, const BYTE* text, std::int32_t textBytes,
                       std::vector<BYTE>& answer);
    void GetEngineList(EngineInfo* filter, std::vector<EngineInfo>& engines);

    CKorvelClient* Client() const { return m_client.get(); }
    HRESULT LastResult() const { return m_lastResult; }

private:
    ComPtr<CKorvelClient> m_client;
    HRESULT m_lastResult = S_OK;
};
