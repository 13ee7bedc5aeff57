// TranslateEngine: an engine descriptor (engine key and display text); the empty engine
// stands for no engine. The functions that make and take apart keys and display texts.
#pragma once
#include <string>

class TranslateEngine {
public:
    TranslateEngine() = default;
    TranslateEngine(std::wstring key, std::wstring displayText)
        : m_key(std::move(key)), m_displayText(std::move(displayText))
    {
    }
    TranslateEngine(const TranslateEngine&) = default;
    TranslateEngine& operator=(const TranslateEngine&) = default;
    virtual ~TranslateEngine() = default;

    // Module name, ":" and engine id.
    const std::wstring& GetKey() const { return m_key; }
    // Engine name (group, " - ", item), " \t[", tag and "]".
    const std::wstring& GetDisplayText() const { return m_displayText; }
    bool IsEmpty() const { return m_key.empty() && m_displayText.empty(); }

private:
    std::wstring m_key;
    std::wstring m_displayText;
};

std::wstring MakeEngineKey(const std::wstring& moduleName, const std::wstring& engineId);
// The splitting functions give an empty text when the separator is missing.
std::wstring GetEngineModuleName(const std::wstring& key);
std::wstring GetEngineId(const std::wstring& key);
std::wstring GetEngineGroupName(const std::wstring& displayText);
std::wstring GetEngineItemName(const std::wstring& displayText);
