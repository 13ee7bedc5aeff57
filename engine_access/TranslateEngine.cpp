/*
 * Builds and splits the two strings that describe an engine. The key is a module name and an
 * engine id joined by ":". In the display text, the part before " - " is the group and the part
 * after it is the item. Each split uses the first occurrence of its separator and gives empty text
 * when the separator is absent.
 */
#include "TranslateEngine.h"

namespace {

const wchar_t kGroupSeparator[] = L" - ";

std::wstring Before(const std::wstring& text, const std::wstring& separator)
{
    const size_t at = text.find(separator);
    return at == std::wstring::npos ? std::wstring() : text.substr(0, at);
}

std::wstring After(const std::wstring& text, const std::wstring& separator)
{
    const size_t at = text.find(separator);
    // For "Mod:E:x" the id is "E:x", and the module is "Mod".
    return at == std::wstring::npos ? std::wstring() : text.substr(at + separator.size());
}

}  // namespace

std::wstring MakeEngineKey(const std::wstring& moduleName, const std::wstring& engineId)
{
    return moduleName + L":" + engineId;
}

std::wstring GetEngineModuleName(const std::wstring& key)
{
    return Before(key, L":");
}

std::wstring GetEngineId(const std::wstring& key)
{
    return After(key, L":");
}

std::wstring GetEngineGroupName(const std::wstring& displayText)
{
    return Before(displayText, kGroupSeparator);
}

std::wstring GetEngineItemName(const std::wstring& displayText)
{
    return After(displayText, kGroupSeparator);
}
