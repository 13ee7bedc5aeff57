#include "KQAelFile.h"

#include "ModuleVersionInfo.h"

#include <share.h>

#include <cstdio>

std::wstring MakeAelPath(const std::wstring& path)
{
    const size_t dot = path.rfind(L'.');
    return (dot == std::wstring::npos ? path : path.substr(0, dot)) + L".ael";
}

std::wstring GetAelFilePath(HMODULE module)
{
    // Read with room for any length, so that a long program path is never cut short.
    return MakeAelPath(GetModuleFilePath(module));
}

bool KQAelFile::LoadForModule(HMODULE module)
{
    return Load(GetAelFilePath(module));
}

bool KQAelFile::Load(const std::wstring& path)
{
    m_lines.clear();
    m_modules.clear();
    // Text mode: CR before LF is dropped and Ctrl+Z ends the input. Others may read and
    // write the file meanwhile.
    FILE* file = _wfsopen(path.c_str(), L"rt", _SH_DENYNO);
    if (!file)
        return false;
    std::string line;
    char chunk[64 * 1024];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof(chunk), file);
        for (size_t i = 0; i < got; ++i) {
            if (chunk[i] == '\n') {
                AddLine(std::move(line));
                line.clear();
            } else {
                line += chunk[i];
            }
        }
        if (got < sizeof(chunk))
            break;
    }
    // The last line counts without a line break, but not when reading failed midway.
    if (!std::ferror(file))
        AddLine(std::move(line));
    std::fclose(file);
    return true;
}

void KQAelFile::AddLine(std::string line)
{
    const size_t tab = line.find('\t');
    if (tab != std::string::npos)
        line.erase(tab);
    if (line.empty() || line[0] == '#')
        return;
    m_modules.insert(line.substr(0, line.find(':')));
    m_lines.insert(std::move(line));
}

bool KQAelFile::IsEngineAllowed(const std::string& engineKey) const
{
    if (m_lines.count(engineKey) || m_lines.count("*:*"))
        return true;
    const size_t colon = engineKey.find(':');
    const std::string moduleWide =
        (colon == std::string::npos ? std::string() : engineKey.substr(0, colon + 1)) + "*";
    return m_lines.count(moduleWide) != 0;
}

bool KQAelFile::IsModuleAllowed(const std::string& moduleName) const
{
    return m_modules.count(moduleName) || m_modules.count("*");
}
