/*
 * Wraps one library client for the length of a single module operation. Create must come first: it
 * obtains the client and sends its ClientId property. Until a client exists, every other call
 * throws through Check with E_POINTER. Each library HRESULT passes through Check, which records it
 * and throws on failure, adding the library's last-error text for E_FAIL. Memory the library
 * returns is copied into vectors and then handed back through FreeMemory.
 */
#include "KorvelClientWrapper.h"

#include "Bstr.h"
#include "KorvelClient.h"
#include "KorvelClientLib.h"
#include "TVXImpl_Exception.h"

#include <new>

namespace {

const TvxEntryPoints& EntryOf(CKorvelClient* client)
{
    return client->Library()->Entry();
}

}  // namespace

CKorvelClientWrapper::~CKorvelClientWrapper() = default;

void CKorvelClientWrapper::Create(const char* language, const std::wstring& internalName,
                                  const std::wstring& productVersion, CKorvelClientLib* library)
{
    // Check always throws for a failure code, so a null argument ends Create here.
    if (!language || !library)
        Check(E_POINTER);
    ComPtr<CKorvelClient> client;
    Check(library->CreateClient(language, client.put()));
    // Stored before SetProperties, which needs the client and lets Check fetch the library's error
    // text.
    m_client = std::move(client);

    ClientProperty clientId;
    clientId.name = "ClientId";
    clientId.type = ClientProperty::String;
    clientId.value = 0;
    // For example, internal name "Tool" and version "2.0" give "Tool 2.0".
    clientId.text = internalName + L" " + productVersion;
    clientId.flag = false;
    SetProperties({clientId});
}

CKorvelClientWrapper& CKorvelClientWrapper::Check(HRESULT hr)
{
    // Recorded before any throw, so LastResult also shows a failing code.
    m_lastResult = hr;
    if (SUCCEEDED(hr))
        return *this;
    std::wstring message;
    // Only E_FAIL with a live client asks the library for its message. Other codes carry an empty
    // message, and so does a failed lookup.
    if (hr == E_FAIL && m_client) {
        int code = 0;
        Bstr text;
        if (SUCCEEDED(EntryOf(m_client.get()).GetLastError(m_client->Handle(), &code, text.put())))
            message = text.str();
    }
    throw TVXImpl_Exception(hr, 0, message);
}

void CKorvelClientWrapper::SetProperties(const std::vector<ClientProperty>& properties)
{
    // An empty list makes no library call, even when there is no client.
    if (properties.empty())
        return;
    if (!m_client)
        Check(E_POINTER);
    NativeClientPropertyArray native;
    MakeNativeClientProperties(properties, native.count, native.records);
    Check(EntryOf(m_client.get()).SetProperties(m_client->Handle(), native.count, native.records));
}

void CKorvelClientWrapper::TranslateHtml(const char* inputEncoding, const char* second, const char* third,
                                         std::int32_t mode, const std::vector<TvxRange>& ranges,
                                         const BYTE* text, std::int32_t textBytes, std::vector<BYTE>& answer)
{
    if (!m_client)
        Check(E_POINTER);
    const TvxEntryPoints& entry = EntryOf(m_client.get());
    const TvxRange* rangeData = ranges.empty() ? nullptr : ranges.data();
    BYTE* result = nullptr;
    int resultBytes = 0;
    // Without the optional export the result stays E_NOTIMPL, which Check turns into an exception.
    HRESULT hr = E_NOTIMPL;
    if (entry.TranslateHtml)
        hr = entry.TranslateHtml(m_client->Handle(), inputEncoding, second, third, mode, rangeData,
                                 static_cast<int>(ranges.size()), text, textBytes, &result, &resultBytes);
    Check(hr);

    // The previous answer is cleared only after the call succeeded.
    answer.clear();
    // A count without an answer, or a negative count, reads as no bytes.
    if (result && resultBytes > 0) {
        try {
            answer.assign(result, result + resultBytes);
        } catch (const std::bad_alloc&) {
            answer.clear();
        }
    }
    // Called on every path that reaches here, even when result is null.
    entry.FreeMemory(result);
}

void CKorvelClientWrapper::GetEngineList(EngineInfo* filter, std::vector<EngineInfo>& engines)
{
    if (!m_client)
        Check(E_POINTER);
    const TvxEntryPoints& entry = EntryOf(m_client.get());
    int count = 0;
    EngineInfo* list = nullptr;
    // On failure Check throws before anything is copied or freed.
    Check(entry.GetEngineList(m_client->Handle(), filter, &count, &list));

    engines.clear();
    try {
        // A null list or a count of zero or less gives an empty vector.
        if (list && count > 0)
            engines.assign(list, list + count);
    } catch (...) {
        entry.FreeMemory(list);
        throw;
    }
    entry.FreeMemory(list);
}
