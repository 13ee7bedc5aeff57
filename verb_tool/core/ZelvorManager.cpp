#include "ZelvorManager.h"

#include "HandleTraits.h"

#include <cwchar>

namespace {

// Only A to Z: the extensions are compared unit by unit, never by locale.
void LowerAsciiLetters(wchar_t* text, size_t capacity)
{
    for (size_t i = 0; i < capacity && text[i]; ++i) {
        if (text[i] >= L'A' && text[i] <= L'Z')
            text[i] = static_cast<wchar_t>(text[i] - L'A' + L'a');
    }
}

// An extension becomes a key name below HKEY_CLASSES_ROOT and a part of the key paths
// the tool joins: one that holds a separator of those paths (a backslash, a slash or a
// colon) would name keys the tool never meant, and is left out.
bool IsSingleKeyName(const std::wstring& extension)
{
    return extension.find_first_of(L"\\/:") == std::wstring::npos;
}

std::vector<std::wstring> FindLibraryFiles(const std::wstring& folder)
{
    std::vector<std::wstring> paths;
    const std::wstring pattern = folder + L"Zelvor*.dll";
    WIN32_FIND_DATAW entry{};
    const UniqueFindHandle find(FindFirstFileW(pattern.c_str(), &entry));
    if (!find)
        return paths;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            paths.push_back(folder + entry.cFileName);
    } while (FindNextFileW(find.get(), &entry));
    return paths;
}

}  // namespace

ZelvorManager::~ZelvorManager()
{
    ZelvorManager::Unload();
}

bool ZelvorManager::Load(const wchar_t* folder)
{
    Unload();
    // An empty folder would search the current directory, which is nobody's choice.
    if (!folder || !*folder)
        return false;
    for (const std::wstring& path : FindLibraryFiles(folder)) {
        auto loader = std::make_unique<ZelvorLoader>();
        if (loader->Load(path.c_str()) && AddLibrary(loader.get()))
            m_loaders.push_back(std::move(loader));
        // Otherwise the loader's destructor releases and frees what it still holds.
    }
    return !m_loaders.empty();
}

void ZelvorManager::Unload()
{
    // The map points into the loaders' instances: forget it before they go.
    m_instancesByExtension.clear();
    m_extensions.clear();
    for (auto& loader : m_loaders) {
        loader->Unload();
        loader.reset();
    }
    m_loaders.clear();
}

std::vector<std::wstring>& ZelvorManager::GetExtensions(std::vector<std::wstring>& out) const
{
    out = m_extensions;
    return out;
}

void ZelvorManager::GetInstances(std::vector<FTLInstance*>& out) const
{
    out.clear();
    for (const auto& loader : m_loaders)
        out.push_back(loader->GetInstance());
}

FTLInstance* ZelvorManager::FindByExtension(const wchar_t* extension) const
{
    if (!extension)
        return nullptr;
    wchar_t key[kFtlExtensionsCapacity] = {};
    wcsncpy(key, extension, kFtlExtensionsCapacity - 1);
    LowerAsciiLetters(key, kFtlExtensionsCapacity);
    const auto found = m_instancesByExtension.find(key);
    return found == m_instancesByExtension.end() ? nullptr : found->second;
}

bool ZelvorManager::AddLibrary(ZelvorLoader* loader)
{
    FTLInstance* instance = loader ? loader->GetInstance() : nullptr;
    if (!instance)
        return false;
    // Cleared first, so an answer that stops short still ends in NULs.
    wchar_t answer[kFtlExtensionsCapacity] = {};
    if (instance->GetSupportedExtensions(answer, kFtlExtensionsCapacity) != 0)
        return false;
    if (!answer[0])
        return false;
    // A "successful" answer without its terminator within the buffer is not a list.
    if (wmemchr(answer, L'\0', kFtlExtensionsCapacity) == nullptr)
        return false;
    LowerAsciiLetters(answer, kFtlExtensionsCapacity);

    const auto record = [&](std::wstring piece) {
        if (!IsSingleKeyName(piece))
            return;
        m_instancesByExtension[piece] = instance;
        m_extensions.push_back(std::move(piece));
    };
    const std::wstring text(answer);
    size_t start = 0;
    for (size_t semicolon = text.find(L';'); semicolon != std::wstring::npos;
         semicolon = text.find(L';', start)) {
        record(text.substr(start, semicolon - start));
        start = semicolon + 1;
    }
    if (start < text.size())
        record(text.substr(start));
    return true;
}
