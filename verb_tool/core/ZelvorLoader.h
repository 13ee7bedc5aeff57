// ZelvorLoader: one loaded file-translation library and the instance it made.
#pragma once
#include "FtlInstance.h"
#include "HandleTraits.h"

class ZelvorLoader {
public:
    ZelvorLoader() = default;
    virtual ~ZelvorLoader();
    ZelvorLoader(const ZelvorLoader&) = delete;
    ZelvorLoader& operator=(const ZelvorLoader&) = delete;

    // Loads the library at the full path `path` and makes its instance; true when both stay.
    virtual bool Load(const wchar_t* path);
    // 1 when a library and an instance are held, else 0.
    virtual int IsLoaded() const;
    // Releases the instance, then frees the library.
    virtual void Unload();
    virtual FTLInstance* GetInstance() const;

private:
    UniqueLibrary m_module;
    FTLInstance* m_instance = nullptr;
};
