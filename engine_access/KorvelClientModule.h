// KorvelClientModule: one translation client module by name, loaded with the object and
// freed with it. Each operation uses a client of its own and reports by bool or HRESULT;
// no exception leaves it.
#pragma once
#include <windows.h>

#include "ComPtr.h"
#include "TvxRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class CKorvelClientLib;

class KorvelClientModule {
public:
    explicit KorvelClientModule(const wchar_t* moduleName);
    KorvelClientModule(const KorvelClientModule&) = delete;
    KorvelClientModule& operator=(const KorvelClientModule&) = delete;
    virtual ~KorvelClientModule();

    HRESULT Load(const wchar_t* moduleName);
    // Whether the library accepts the engine (engine test).
    bool IsEngineAvailable(const wchar_t* engineId);
    // One result per text, in order; an empty text is not sent.
    HRESULT Translate(const wchar_t* engineId, const std::vector<std::wstring>& texts,
                      std::vector<std::wstring>& results, std::int32_t mode, const wchar_t* extra);
    // Leaves `result` unchanged on failure.
    HRESULT TranslateText(const wchar_t* engineId, const std::wstring& text, std::wstring& result,
                          std::int32_t mode, const wchar_t* extra);
    HRESULT GetEngineList(EngineInfo* filter, std::vector<EngineInfo>& engines);

private:
    ComPtr<CKorvelClientLib> m_library;
};
