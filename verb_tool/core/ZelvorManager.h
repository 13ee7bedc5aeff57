// ZelvorManager: every file-translation library "Zelvor*.dll" of a folder, the file-name
// extensions they support, and which instance translates which extension.
#pragma once
#include "FtlInstance.h"
#include "ZelvorLoader.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ZelvorManager {
public:
    ZelvorManager() = default;
    virtual ~ZelvorManager();
    ZelvorManager(const ZelvorManager&) = delete;
    ZelvorManager& operator=(const ZelvorManager&) = delete;

    // Unloads everything, then loads the libraries of `folder` (which ends in a
    // backslash); true when at least one library was kept.
    virtual bool Load(const wchar_t* folder);
    // Forgets every extension, then releases and frees every library.
    virtual void Unload();
    // Lower case, without dots, in loading order; duplicates and empty pieces included.
    virtual std::vector<std::wstring>& GetExtensions(std::vector<std::wstring>& out) const;
    // One instance per kept library, in loading order.
    virtual void GetInstances(std::vector<FTLInstance*>& out) const;
    // The instance of the library loaded last that lists `extension` (any case), or NULL.
    virtual FTLInstance* FindByExtension(const wchar_t* extension) const;
    // Asks the loader's instance for its extensions and records them; true on success.
    virtual bool AddLibrary(ZelvorLoader* loader);

private:
    std::vector<std::unique_ptr<ZelvorLoader>> m_loaders;
    std::vector<std::wstring> m_extensions;
    std::map<std::wstring, FTLInstance*> m_instancesByExtension;  // not owned
};
