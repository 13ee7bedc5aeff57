// TranslateEngineMenu: the engine catalogue (engines of every allowed client module,
// ordered by display text) and its pop-up menu, one submenu per source-language group.
// The checked item is the current engine.
#pragma once
#include <windows.h>

#include "Menu.h"
#include "TranslateEngine.h"

#include <map>
#include <string>

constexpr UINT kFirstEngineCommand = 32843;
constexpr UINT kLastEngineCommand = 32943;

class TranslateEngineMenu : public CMenu {
public:
    // Ordered by the UTF-16 code units of the display text.
    using Catalogue = std::map<std::wstring, TranslateEngine>;

    TranslateEngineMenu() = default;
    ~TranslateEngineMenu() override = default;

    HRESULT Load();
    // Fills the catalogue; S_OK when it holds at least one engine.
    HRESULT LoadEngines();
    // Rebuilds the pop-up menu from the catalogue.
    virtual HRESULT Build();

    void CheckEngine(UINT id);
    int GetCheckedEngineId() const;
    TranslateEngine GetCurrentEngine() const;
    HRESULT SelectEngine(const wchar_t* key);

    const Catalogue& GetCatalogue() const { return m_catalogue; }

private:
    Catalogue m_catalogue;
};
