/*
 * Loads a client library and fills its entry-point table by exported name. Bind loads the module
 * and keeps it only when loading worked. It then binds the 18 required exports in order, stopping
 * at the first missing one; that export is traced and the module released. The 9 optional exports
 * are looked up afterwards and stay null when absent. The path is made narrow once so that every
 * trace can name the library.
 */
#include "KorvelClientLib.h"

#include "AnsiText.h"
#include "ClientLibTrace.h"

namespace {

// Gives a looked-up address the caller's function-pointer type; a null address stays null.
template <class F>
F ProcAs(FARPROC proc)
{
    // Through void(*)() so the compiler accepts the change of function type.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

// Looks up the exports of one module into typed slots and traces each missing required export
// together with the library path.
class Binder {
public:
    Binder(HMODULE module, const std::string& narrowPath) : m_module(module), m_path(narrowPath) {}

    // On a missing export the slot is left as it was and false is returned, so the && chain in
    // Bind stops at that name.
    template <class F>
    bool Required(const char* name, F& slot)
    {
        FARPROC proc = GetProcAddress(m_module, name);
        if (!proc) {
            ClientLibTrace("Failed to load library '%s': function '%s' doesn't exist", m_path.c_str(), name);
            return false;
        }
        slot = ProcAs<F>(proc);
        return true;
    }

    // Always writes the slot, so an absent export leaves it null for callers to test.
    template <class F>
    void Optional(const char* name, F& slot)
    {
        slot = ProcAs<F>(GetProcAddress(m_module, name));
    }

private:
    HMODULE m_module;
    // Held by reference, so a Binder must not outlive the string it was given, here narrowPath in
    // Bind.
    const std::string& m_path;
};

}  // namespace

HRESULT CKorvelClientLib::Bind(const wchar_t* path, const char* moduleName)
{
    // Converted before loading so that the failure trace below can show the path.
    const std::string narrowPath = WideToAnsi(path);
    UniqueLibrary loaded(LoadLibraryW(path));
    if (!loaded) {
        const DWORD error = GetLastError();
        char text[512] = "";
        // When the system has no text for the error code, the trace carries an empty message after
        // the number.
        if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text, sizeof(text), nullptr))
            text[0] = '\0';
        ClientLibTrace("Failed to load library '%s': %lu, %s", narrowPath.c_str(), error, text);
        return E_FAIL;
    }
    // The module is held by the object from here on, and the bound pointers point into it.
    m_module = std::move(loaded);
    m_moduleName = moduleName ? moduleName : "";

    Binder bind(m_module.get(), narrowPath);
    TvxEntryPoints& e = m_entry;
    const bool bound =
        bind.Required("TVX_CreateClient", e.CreateClient) &&
        bind.Required("TVX_DestroyClient", e.DestroyClient) &&
        bind.Required("TVX_CloneClient", e.CloneClient) &&
        bind.Required("TVX_GetLastError", e.GetLastError) &&
        bind.Required("TVX_SetDisplayLang", e.SetDisplayLang) &&
        bind.Required("TVX_GetEngineList", e.GetEngineList) && bind.Required("TVX_SetEngine", e.SetEngine) &&
        bind.Required("TVX_GetEngine", e.GetEngine) && bind.Required("TVX_Translate", e.Translate) &&
        bind.Required("TVX_LookupFormatted", e.LookupFormatted) &&
        bind.Required("TVX_GetProperties", e.GetProperties) &&
        bind.Required("TVX_SetProperties", e.SetProperties) &&
        bind.Required("TVX_GetDictionariesAvailable", e.GetDictionariesAvailable) &&
        bind.Required("TVX_GetDictionaries", e.GetDictionaries) &&
        bind.Required("TVX_SetDictionaries", e.SetDictionaries) &&
        bind.Required("TVX_FreeMemory", e.FreeMemory) &&
        bind.Required("TVX_FreeSentences", e.FreeSentences) &&
        bind.Required("TVX_FreeProperties", e.FreeProperties);
    // A missing required export was already traced by Required; the module is released and the
    // call fails with E_FAIL.
    if (!bound) {
        m_module.reset();
        return E_FAIL;
    }

    // Optional exports: callers test these for null, as the wrapper's TranslateHtml does before
    // calling.
    bind.Optional("TVX_TranslateHtml", e.TranslateHtml);
    bind.Optional("TVX_ClearLastError", e.ClearLastError);
    bind.Optional("TVX_CallSettingsDialog", e.CallSettingsDialog);
    bind.Optional("TVX_SetProgressCallback", e.SetProgressCallback);
    bind.Optional("TVX_Translate2", e.Translate2);
    bind.Optional("TVX_TranslateKeyword", e.TranslateKeyword);
    bind.Optional("TVX_UpdateTranslation", e.UpdateTranslation);
    bind.Optional("TVX_FreeSentences2", e.FreeSentences2);
    bind.Optional("TVX_CallDictionaryRegistrationDialog", e.CallDictionaryRegistrationDialog);
    return S_OK;
}
