// CKorvelClientLib: one loaded translation client module library with its 27 TVX_ entry
// points bound by name. TvxEntryPoints: those pointers, in binding-table order.
#pragma once
#include "HandleTraits.h"
#include "SimpleRefCnt.h"
#include "TvxRecords.h"

#include <string>

class CKorvelClient;

struct TvxEntryPoints {
    TvxCreateClientFn CreateClient = nullptr;  // 1
    TvxDestroyClientFn DestroyClient = nullptr;
    TvxUncalledFn CloneClient = nullptr;
    TvxGetLastErrorFn GetLastError = nullptr;
    TvxUncalledFn ClearLastError = nullptr;  // 5, optional
    TvxUncalledFn SetDisplayLang = nullptr;
    TvxGetEngineListFn GetEngineList = nullptr;
    TvxSetEngineFn SetEngine = nullptr;
    TvxUncalledFn GetEngine = nullptr;
    TvxUncalledFn Translate = nullptr;  // 10
    TvxUncalledFn LookupFormatted = nullptr;
    TvxUncalledFn GetProperties = nullptr;
    TvxSetPropertiesFn SetProperties = nullptr;
    TvxUncalledFn GetDictionariesAvailable = nullptr;
    TvxUncalledFn GetDictionaries = nullptr;  // 15
    TvxUncalledFn SetDictionaries = nullptr;
    TvxFreeMemoryFn FreeMemory = nullptr;
    TvxUncalledFn FreeSentences = nullptr;
    TvxUncalledFn FreeProperties = nullptr;      // 19, the last required one
    TvxTranslateHtmlFn TranslateHtml = nullptr;  // 20, optional from here on
    TvxUncalledFn CallSettingsDialog = nullptr;
    TvxUncalledFn SetProgressCallback = nullptr;
    TvxUncalledFn Translate2 = nullptr;
    TvxUncalledFn TranslateKeyword = nullptr;
    TvxUncalledFn UpdateTranslation = nullptr;  // 25
    TvxUncalledFn FreeSentences2 = nullptr;
    TvxUncalledFn CallDictionaryRegistrationDialog = nullptr;
};

class CKorvelClientLib : public CSimpleRefCnt {
public:
    CKorvelClientLib() = default;
    ~CKorvelClientLib() override = default;

    // Loads the library at `path` and binds its entry points; S_OK or E_FAIL (traced).
    HRESULT Bind(const wchar_t* path, const char* moduleName);
    // A new client in `language`; on S_OK *out holds one reference.
    HRESULT CreateClient(const char* language, CKorvelClient** out);

    HMODULE Module() const { return m_module.get(); }
    const std::string& ModuleName() const { return m_moduleName; }
    const TvxEntryPoints& Entry() const { return m_entry; }

private:
    UniqueLibrary m_module;
    std::string m_moduleName;
    TvxEntryPoints m_entry;
};
