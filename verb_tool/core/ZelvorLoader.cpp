#include "ZelvorLoader.h"

ZelvorLoader::~ZelvorLoader()
{
    // The destructor's own code, not the virtual: a derived part is already gone here.
    ZelvorLoader::Unload();
}

bool ZelvorLoader::Load(const wchar_t* path)
{
    Unload();
    if (!path || !*path)
        return false;
    m_module.reset(LoadLibraryW(path));
    if (!m_module)
        return false;
    const auto create = reinterpret_cast<FTL_CreateInstanceFunc>(
        reinterpret_cast<void*>(GetProcAddress(m_module.get(), "FTL_CreateInstance")));
    if (!create) {
        Unload();
        return false;
    }
    m_instance = create();
    if (!m_instance) {
        Unload();
        return false;
    }
    return true;
}

int ZelvorLoader::IsLoaded() const
{
    return m_module && m_instance ? 1 : 0;
}

void ZelvorLoader::Unload()
{
    // The instance's code lives in the library: release it while the library is mapped.
    if (m_instance) {
        FTLInstance* instance = m_instance;
        m_instance = nullptr;
        instance->Release();
    }
    m_module.reset();
}

FTLInstance* ZelvorLoader::GetInstance() const
{
    return m_instance;
}
