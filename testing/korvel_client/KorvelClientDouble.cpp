// A sample translation client module: the TVX_ entry points, answering as the script
// says (Script.h) and logging every call (CallLog.h).
#include "CallLog.h"
#include "SampleTranslation.h"
#include "Script.h"
#include "TvxRecords.h"

#include <windows.h>
#include <oleauto.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#define TVX_EXPORT extern "C" __declspec(dllexport) HRESULT WINAPI

namespace {

HINSTANCE g_instance = nullptr;
// TVX_CreateClient hands out handles counting up from this value, one per successful call, across
// all clients.
TvxClientHandle g_nextHandle = 0x101;
// Each block allocated for a caller is mapped to a name such as list1 or answer2. TVX_FreeMemory
// uses this to log which block is freed and to refuse pointers it never gave.
std::map<void*, std::string> g_given;  // memory handed out, by its name in the log
[[maybe_unused]] int g_answers = 0;
// Numbers the lists named in g_given, counting from 1.
int g_lists = 0;

std::wstring ModuleName()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(g_instance, path, MAX_PATH);
    std::wstring name(path);
    // The name after the last backslash loses the length of the fixed prefix literal and 4 more
    // characters, without any check that they match. A 20-character file name gives its middle 3
    // characters; 17 characters or fewer give an empty name.
    name = name.substr(name.find_last_of(L'\\') + 1);
    const size_t prefix = std::wstring(L"KorvelClient2").size();
    return name.size() > prefix + 4 ? name.substr(prefix, name.size() - prefix - 4) : std::wstring();
}

void Log(const std::string& line)
{
    LogCall(ModuleName(), line);
}

Script Current()
{
    // LoadScript is called again on every entry point call rather than being kept.
    return LoadScript(ModuleName());
}

std::string Text(const char* s)
{
    // A null string is logged as (null), to tell it apart from an empty one.
    return s ? Escape(s) : std::string("(null)");
}

std::string Handle(TvxClientHandle h)
{
    return "handle=" + std::to_string(h);
}

HRESULT Uncalled(const char* name)
{
    // Logs only the entry point's name and answers E_NOTIMPL.
    Log(name);
    return E_NOTIMPL;
}

std::string PropertyRecord(const NativeClientProperty& p)
{
    NativeClientProperty copy = p;
    std::string text;
    // Only a BSTR value has its text logged; for other records the hex dump shows the value in
    // place.
    if (p.value.vt == VT_BSTR) {
        // The pointer's bytes differ from run to run; the text it points to does not.
        std::memset(&copy.value.bstrVal, 0xEE, sizeof(copy.value.bstrVal));
        text = p.value.bstrVal ? WideToUtf8(std::wstring(p.value.bstrVal, SysStringLen(p.value.bstrVal)))
                               : std::string("(null)");
    }
    return Hex(&copy, sizeof(copy)) + " text=" + Escape(text);
}

std::string FilterText(const EngineInfo* filter)
{
    if (!filter)
        return "filter=null";
    bool restZero = true;
    const auto* bytes = reinterpret_cast<const unsigned char*>(filter);
    for (size_t i = 0; i < sizeof(EngineInfo); ++i) {
        // The flag reports whether any byte outside offsets 96 to 99 is nonzero; those four bytes
        // are left out of the check.
        if ((i < 96 || i >= 100) && bytes[i] != 0)
            restZero = false;
    }
    char value[16];
    // The filter value is printed as eight lowercase hex digits.
    wsprintfA(value, "%08lx", static_cast<unsigned long>(filter->filter));
    return std::string("filter=") + value + (restZero ? " rest=zero" : " rest=nonzero");
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // The instance is stored before the first Log, because ModuleName looks up the file name
        // through it.
        g_instance = instance;
        Log("attach");
    } else if (reason == DLL_PROCESS_DETACH) {
        Log("detach");
    }
    return TRUE;
}

TVX_EXPORT TVX_CreateClient(const char* language, TvxClientHandle* client)
{
    // The preset shows what the caller left in *client before the call.
    Log("TVX_CreateClient lang=" + Text(language) + " preset=" + (client ? std::to_string(*client) : "null"));
    const HRESULT hr = Current().ResultOf("TVX_CreateClient");
    // A handle is given out only on a success code and a non-null pointer.
    if (SUCCEEDED(hr) && client)
        *client = g_nextHandle++;
    return hr;
}

TVX_EXPORT TVX_DestroyClient(TvxClientHandle client)
{
    Log("TVX_DestroyClient " + Handle(client));
    return Current().ResultOf("TVX_DestroyClient");
}

TVX_EXPORT TVX_GetLastError(TvxClientHandle client, int* code, BSTR* text)
{
    Log("TVX_GetLastError " + Handle(client) + " preset=" + (code ? std::to_string(*code) : "null") +
        (text && *text ? ",nonnull" : ",null"));
    const Script s = Current();
    const HRESULT hr = s.ResultOf("TVX_GetLastError");
    // Outputs are filled only on success. The text is a new BSTR made from the script's errorText,
    // or null when errorNull is set.
    if (SUCCEEDED(hr)) {
        if (code)
            *code = 1234;
        if (text)
            *text = s.errorNull ? nullptr : SysAllocString(s.errorText.c_str());
    }
    return hr;
}

TVX_EXPORT TVX_SetProperties(TvxClientHandle client, int count, NativeClientProperty* properties)
{
    std::string line = "TVX_SetProperties " + Handle(client) + " count=" + std::to_string(count);
    // A null array logs the count with no records.
    for (int i = 0; properties && i < count; ++i)
        line += " record" + std::to_string(i) + "=" + PropertyRecord(properties[i]);
    Log(line);
    return Current().ResultOf("TVX_SetProperties");
}

TVX_EXPORT TVX_SetEngine(TvxClientHandle client, const char* engineId, int flag)
{
    Log("TVX_SetEngine " + Handle(client) + " id=" + Text(engineId) + " flag=" + std::to_string(flag));
    return Current().ResultOf("TVX_SetEngine");
}

TVX_EXPORT TVX_GetEngineList(TvxClientHandle client, EngineInfo* filter, int* count, EngineInfo** list)
{
    Log("TVX_GetEngineList " + Handle(client) + " " + FilterText(filter));
    const Script s = Current();
    const HRESULT hr = s.ResultOf("TVX_GetEngineList");
    if (FAILED(hr))
        return hr;
    // With enginesNull set, a null list is returned together with whatever count the script names.
    if (s.enginesNull) {
        *count = s.nullEngineCount;
        *list = nullptr;
        return hr;
    }
    *count = static_cast<int>(s.engines.size());
    *list = static_cast<EngineInfo*>(
        std::malloc(sizeof(EngineInfo) * (s.engines.empty() ? 1 : s.engines.size())));
    if (!s.engines.empty())
        std::memcpy(*list, s.engines.data(), sizeof(EngineInfo) * s.engines.size());
    g_given[*list] = "list" + std::to_string(++g_lists);
    return hr;
}

#ifndef KORVEL_REQUIRED_ONLY
TVX_EXPORT TVX_TranslateHtml(TvxClientHandle client, const char* inputEncoding, const char* second,
                             const char* third, int mode, const TvxRange* ranges, int rangeCount,
                             const BYTE* text, int textBytes, BYTE** answer, int* answerBytes)
{
    std::string rangeText;
    for (int i = 0; ranges && i < rangeCount; ++i) {
        rangeText.append(1, '{').append(std::to_string(ranges[i].first)).append(1, ',');
        rangeText.append(std::to_string(ranges[i].second)).append(1, '}');
    }
    // The text is read as textBytes / 2 UTF-16 units, so 7 bytes give 3 characters. Null text or a
    // count of 0 or less gives none.
    const std::wstring html(reinterpret_cast<const wchar_t*>(text),
                            text && textBytes > 0 ? textBytes / 2 : 0);
    Log("TVX_TranslateHtml " + Handle(client) + " enc=" + Text(inputEncoding) + " second=" + Text(second) +
        " third=" + Text(third) + " mode=" + std::to_string(mode) +
        " ranges=" + (ranges ? rangeText : "null") + " count=" + std::to_string(rangeCount) +
        " bytes=" + std::to_string(textBytes) + " preset=" + (*answer ? "nonnull" : "null") + "," +
        std::to_string(*answerBytes) + " text=" + Escape(WideToUtf8(html)));
    const Script s = Current();
    // Counts calls across all clients since the module was loaded, and the number is passed with
    // the name to ResultOf.
    static int calls = 0;
    const HRESULT hr = s.ResultOf("TVX_TranslateHtml", ++calls);
    if (FAILED(hr))
        return hr;
    if (s.answerNull) {
        *answer = nullptr;
        *answerBytes = s.nullAnswerCount;
        return hr;
    }
    const std::string reply =
        s.hasAnswer ? std::string(s.answer.begin(), s.answer.end()) : SampleTranslation(html);
    *answer = static_cast<BYTE*>(std::malloc(reply.size() + 1));
    std::memcpy(*answer, reply.data(), reply.size());
    *answerBytes = static_cast<int>(reply.size());
    g_given[*answer] = "answer" + std::to_string(++g_answers);
    return hr;
}
#endif

TVX_EXPORT TVX_FreeMemory(void* memory)
{
    std::string name = "null";
    if (memory) {
        const auto it = g_given.find(memory);
        // Only pointers handed out here are freed and forgotten; others are logged as unknown and
        // left alone. The result is S_OK in every case.
        name = it == g_given.end() ? "unknown" : it->second;
        if (it != g_given.end()) {
            g_given.erase(it);
            std::free(memory);
        }
    }
    Log("TVX_FreeMemory ptr=" + name);
    return S_OK;
}

// Bound but never called by the pad.
TVX_EXPORT TVX_CloneClient()
{
    return Uncalled("TVX_CloneClient");
}
TVX_EXPORT TVX_SetDisplayLang()
{
    return Uncalled("TVX_SetDisplayLang");
}
TVX_EXPORT TVX_GetEngine()
{
    return Uncalled("TVX_GetEngine");
}
TVX_EXPORT TVX_Translate()
{
    return Uncalled("TVX_Translate");
}
TVX_EXPORT TVX_LookupFormatted()
{
    return Uncalled("TVX_LookupFormatted");
}
TVX_EXPORT TVX_GetProperties()
{
    return Uncalled("TVX_GetProperties");
}
TVX_EXPORT TVX_GetDictionariesAvailable()
{
    return Uncalled("TVX_GetDictionariesAvailable");
}
TVX_EXPORT TVX_GetDictionaries()
{
    return Uncalled("TVX_GetDictionaries");
}
TVX_EXPORT TVX_SetDictionaries()
{
    return Uncalled("TVX_SetDictionaries");
}
TVX_EXPORT TVX_FreeSentences()
{
    return Uncalled("TVX_FreeSentences");
}
#ifndef KORVEL_OMIT_FREE_PROPERTIES
TVX_EXPORT TVX_FreeProperties()
{
    return Uncalled("TVX_FreeProperties");
}
#endif
#ifndef KORVEL_REQUIRED_ONLY
TVX_EXPORT TVX_ClearLastError()
{
    return Uncalled("TVX_ClearLastError");
}
TVX_EXPORT TVX_CallSettingsDialog()
{
    return Uncalled("TVX_CallSettingsDialog");
}
TVX_EXPORT TVX_SetProgressCallback()
{
    return Uncalled("TVX_SetProgressCallback");
}
TVX_EXPORT TVX_Translate2()
{
    return Uncalled("TVX_Translate2");
}
TVX_EXPORT TVX_TranslateKeyword()
{
    return Uncalled("TVX_TranslateKeyword");
}
TVX_EXPORT TVX_UpdateTranslation()
{
    return Uncalled("TVX_UpdateTranslation");
}
TVX_EXPORT TVX_FreeSentences2()
{
    return Uncalled("TVX_FreeSentences2");
}
TVX_EXPORT TVX_CallDictionaryRegistrationDialog()
{
    return Uncalled("TVX_CallDictionaryRegistrationDialog");
}
#endif
