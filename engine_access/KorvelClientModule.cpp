/*
 * Gives callers an interface to one client library that reports by value and never throws. Load
 * finds the library by name from the program and library folders and keeps it. Each operation
 * builds a fresh wrapper client with the user's language and the program's identity, selects the
 * engine where needed and calls the library. The wrapper's destructor then lets the client go. Any
 * exception, including those Check throws for library failures, becomes false or E_FAIL.
 */
#include "KorvelClientModule.h"

#include "AnsiText.h"
#include "AnswerConversion.h"
#include "ClientLibrary.h"
#include "ClientSetup.h"
#include "KorvelClient.h"
#include "KorvelClientLib.h"
#include "KorvelClientWrapper.h"
#include "ProgramFolders.h"

#include <climits>

namespace {

// Every operation's client is set up this way; a null library makes Create throw through
// Check(E_POINTER).
void SetUpClient(CKorvelClientWrapper& wrapper, CKorvelClientLib* library)
{
    const ClientIdentity identity = ReadClientIdentity();
    wrapper.Create(GetDisplayLanguage(), identity.internalName, identity.productVersion, library);
}

// The engine id is sent as narrow text. IsEngineAvailable passes flag 1 and Translate passes 0.
HRESULT SelectEngine(CKorvelClientWrapper& wrapper, const wchar_t* engineId, int flag)
{
    CKorvelClient* client = wrapper.Client();
    const std::string id = WideToAnsi(engineId);
    return client->Library()->Entry().SetEngine(client->Handle(), id.c_str(), flag);
}

}  // namespace

KorvelClientModule::KorvelClientModule(const wchar_t* moduleName)
{
    // The HRESULT from Load is discarded here.
    Load(moduleName);
}

KorvelClientModule::~KorvelClientModule() = default;

HRESULT KorvelClientModule::Load(const wchar_t* moduleName)
{
    try {
        const std::string name = WideToAnsi(moduleName);
        const CString libraryFolder = GetLibraryDirectory();
        const CString exeFolder = GetModuleDirectory();
        // The old library is dropped only after the name and both folders are ready, so an
        // exception from those steps keeps it in place.
        m_library.reset();
        const HRESULT hr = CreateClientLib(exeFolder, libraryFolder, name.c_str(), m_library.put());
        // Any success code is reported as plain S_OK.
        return FAILED(hr) ? hr : S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

bool KorvelClientModule::IsEngineAvailable(const wchar_t* engineId)
{
    try {
        CKorvelClientWrapper wrapper;
        SetUpClient(wrapper, m_library.get());
        // Nothing is translated: the engine counts as available exactly when SetEngine succeeds,
        // because Check throws on any failure.
        wrapper.Check(SelectEngine(wrapper, engineId, 1));
        return true;
    } catch (...) {
        return false;
    }
}

HRESULT KorvelClientModule::Translate(const wchar_t* engineId, const std::vector<std::wstring>& texts,
                                      std::vector<std::wstring>& results, std::int32_t mode,
                                      const wchar_t* extra)
{
    try {
        CKorvelClientWrapper wrapper;
        SetUpClient(wrapper, m_library.get());
        wrapper.Check(SelectEngine(wrapper, engineId, 0));
        // Cleared only after the engine is set, so a setup failure leaves the caller's vector as
        // it was.
        results.clear();
        const std::string narrowExtra = WideToAnsi(extra);
        // The same one-element range list is sent with every text.
        const std::vector<TvxRange> ranges{{0, 0}};
        for (const std::wstring& text : texts) {
            // An empty text gets an empty result without a library call, which keeps results
            // aligned with texts.
            if (text.empty()) {
                results.emplace_back();
                continue;
            }
            // The byte count is characters × 2 as int32. Past INT_MAX/2 characters that would
            // overflow, so the whole call fails, keeping the results gathered so far.
            if (text.size() > INT_MAX / 2)
                return E_FAIL;
            std::vector<BYTE> answer;
            // The UTF-16 text goes as raw bytes, two per character; for example, a 3-character
            // text is sent as 6 bytes. ConvertUtf8Answer decodes the answer.
            wrapper.TranslateHtml("Unicode", "", narrowExtra.c_str(), mode, ranges,
                                  reinterpret_cast<const BYTE*>(text.data()),
                                  static_cast<std::int32_t>(text.size() * 2), answer);
            std::wstring result;
            const HRESULT hr = ConvertUtf8Answer(answer, result);
            // A conversion failure stops the loop, leaving the earlier results in place.
            if (FAILED(hr))
                return hr;
            results.push_back(std::move(result));
        }
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT KorvelClientModule::TranslateText(const wchar_t* engineId, const std::wstring& text,
                                          std::wstring& result, std::int32_t mode, const wchar_t* extra)
{
    // One text sent as a batch of one through Translate.
    const std::vector<std::wstring> texts{text};
    std::vector<std::wstring> results;
    const HRESULT hr = Translate(engineId, texts, results, mode, extra);
    // After S_OK, Translate has pushed exactly one entry for the one text. The check keeps
    // `result` untouched on every other outcome.
    if (SUCCEEDED(hr) && !results.empty()) {
        result = results.front();
        return S_OK;
    }
    return hr;
}

HRESULT KorvelClientModule::GetEngineList(EngineInfo* filter, std::vector<EngineInfo>& engines)
{
    try {
        CKorvelClientWrapper wrapper;
        SetUpClient(wrapper, m_library.get());
        // The filter is passed to the library as given.
        wrapper.GetEngineList(filter, engines);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}
