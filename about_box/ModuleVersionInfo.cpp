/*
 * Reads named strings from a module's version resource by file path. The object keeps only the
 * module's file path, which the constructor or Attach sets. Each query passes that path to
 * ReadVersionValue, which loads the whole version block, walks its translation table and returns
 * the first non-empty string it finds.
 */
#include "ModuleVersionInfo.h"

#include <cwchar>
#include <vector>

ModuleVersionInfo::ModuleVersionInfo(HMODULE module)
{
    Attach(module);
}

void ModuleVersionInfo::Attach(HMODULE module)
{
    m_fileName = GetModuleFilePath(module);
}

std::wstring ModuleVersionInfo::QueryValue(const wchar_t* key) const
{
    return ReadVersionValue(m_fileName, key);
}

// The resource is read anew for every value: readers live for one or two queries.
std::wstring ReadVersionValue(const std::wstring& path, const wchar_t* key)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return {};
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return {};

    struct LangCodePage {
        WORD language;
        WORD codePage;
    };
    void* table = nullptr;
    UINT tableBytes = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &table, &tableBytes) ||
        table == nullptr || tableBytes < sizeof(LangCodePage))
        return {};

    const auto* pairs = static_cast<const LangCodePage*>(table);
    std::wstring result;
    // The loop stops at the first pair that gives non-empty text, so an empty or missing value in
    // the first table moves on to the next pair.
    for (UINT i = 0; i < tableBytes / sizeof(LangCodePage) && result.empty(); ++i) {
        wchar_t subBlock[256] = {};
        swprintf(subBlock, 256, L"\\StringFileInfo\\%04x%04x\\%ls", pairs[i].language, pairs[i].codePage,
                 key);
        void* value = nullptr;
        UINT chars = 0;
        if (VerQueryValueW(block.data(), subBlock, &value, &chars) && value != nullptr && chars > 0) {
            // The length may or may not count the terminator; the text ends at the first NUL.
            const auto* text = static_cast<const wchar_t*>(value);
            result.assign(text, wcsnlen(text, chars));
        }
    }
    return result;
}

void ReadModuleFilePath(std::wstring& out, HMODULE module)
{
    out = GetModuleFilePath(module);
}
