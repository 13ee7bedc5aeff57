// TranslateEngineMenu::LoadEngines: the catalogue from every allowed client module.
#include "TranslateEngineMenu.h"

#include "AnsiText.h"
#include "ClientLibrary.h"
#include "KQAelFile.h"
#include "KorvelClientModule.h"
#include "ProgramFolders.h"

#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Fields are read up to their terminator, never beyond their length.
std::wstring EngineIdOf(const EngineInfo& info)
{
    // memchr never looks past the 96-byte field; a field with no terminator uses all 96 bytes as
    // the id.
    const void* end = std::memchr(info.engineId, '\0', sizeof(info.engineId));
    const size_t length = end ? static_cast<const char*>(end) - info.engineId : sizeof(info.engineId);
    return AnsiToWide(std::string_view(info.engineId, length));
}

// capacity counts wide characters, as with 256 for engineName and 32 for engineTag.
std::wstring FieldText(const wchar_t* field, size_t capacity)
{
    size_t length = 0;
    while (length < capacity && field[length] != L'\0')
        ++length;
    return std::wstring(field, length);
}

}  // namespace

HRESULT TranslateEngineMenu::LoadEngines()
{
    // The catalogue is cleared first, so any failure leaves it empty.
    m_catalogue.clear();
    KQAelFile allowList;
    // Without the program's allow list, no module is asked for engines.
    if (!allowList.LoadForModule(ProgramInstance()))
        return E_FAIL;
    std::vector<std::wstring> modules;
    const HRESULT hr = ListClientModuleNames(modules);
    if (FAILED(hr))
        return hr;

    EngineInfo filter;
    std::memset(&filter, 0, sizeof(filter));
    filter.filter = 0x00000C01;
    for (const std::wstring& moduleName : modules) {
        if (!allowList.IsModuleAllowed(WideToAnsi(moduleName)))
            continue;
        KorvelClientModule module(moduleName.c_str());
        std::vector<EngineInfo> engines;
        // A module whose engine list fails is skipped; it does not fail the whole load.
        if (FAILED(module.GetEngineList(&filter, engines)))
            continue;
        for (const EngineInfo& info : engines) {
            const std::wstring key = MakeEngineKey(moduleName, EngineIdOf(info));
            const std::wstring displayText =
                FieldText(info.engineName, 256) + L" \t[" + FieldText(info.engineTag, 32) + L"]";
            if (allowList.IsEngineAllowed(WideToAnsi(key)))
                m_catalogue.insert_or_assign(displayText, TranslateEngine(key, displayText));
        }
    }
    // E_FAIL also covers the case where every engine was filtered out.
    return m_catalogue.empty() ? E_FAIL : S_OK;
}
