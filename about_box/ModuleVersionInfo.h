// ModuleVersionInfo: named string values of a module's own version resource.
#pragma once
#include <windows.h>

#include "ModuleFileName.h"

#include <string>

// Reads values of the first translation whose string table holds them non-empty;
// every failure reads as an empty text.
class ModuleVersionInfo {
public:
    explicit ModuleVersionInfo(HMODULE module);

    void Attach(HMODULE module);
    std::wstring QueryValue(const wchar_t* key) const;

    std::wstring GetFileVersion() const { return QueryValue(L"FileVersion"); }
    std::wstring GetLegalCopyright() const { return QueryValue(L"LegalCopyright"); }
    std::wstring GetProductName() const { return QueryValue(L"ProductName"); }
    std::wstring GetInternalName() const { return QueryValue(L"InternalName"); }
    std::wstring GetProductVersion() const { return QueryValue(L"ProductVersion"); }

private:
    std::wstring m_fileName;
};

// The version value `key` of the file at `path`; "" when there is none.
std::wstring ReadVersionValue(const std::wstring& path, const wchar_t* key);

// GetModuleFilePath into `out`.
void ReadModuleFilePath(std::wstring& out, HMODULE module);
