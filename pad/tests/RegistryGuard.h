// Test guards that put registry values back as they were found.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Saves one value (type and bytes, or its absence) and restores it when it ends.
class SavedRegistryValue {
public:
    // Reads the value twice, first for its type and size, then its bytes; if the key or value
    // cannot be read, m_present stays false and the destructor deletes the value.
    SavedRegistryValue(HKEY root, std::wstring subKey, std::wstring name)
        : m_root(root), m_subKey(std::move(subKey)), m_name(std::move(name))
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(m_root, m_subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return;
        DWORD size = 0;
        if (RegQueryValueExW(key, m_name.c_str(), nullptr, &m_type, nullptr, &size) == ERROR_SUCCESS) {
            m_data.resize(size);
            m_present = RegQueryValueExW(key, m_name.c_str(), nullptr, &m_type, m_data.data(), &size) ==
                        ERROR_SUCCESS;
            // Trims to the byte count the second read actually returned.
            m_data.resize(size);
        }
        RegCloseKey(key);
    }
    ~SavedRegistryValue()
    {
        // An absent value needs no key: do not make one to delete it from.
        HKEY key = nullptr;
        // A present value may need its key made again; for an absent one a missing key means
        // nothing to delete.
        const LONG opened = m_present ? RegCreateKeyExW(m_root, m_subKey.c_str(), 0, nullptr, 0,
                                                        KEY_SET_VALUE, nullptr, &key, nullptr)
                                      : RegOpenKeyExW(m_root, m_subKey.c_str(), 0, KEY_SET_VALUE, &key);
        if (opened != ERROR_SUCCESS)
            return;
        if (m_present)
            RegSetValueExW(key, m_name.c_str(), 0, m_type, m_data.data(), static_cast<DWORD>(m_data.size()));
        else
            RegDeleteValueW(key, m_name.c_str());
        RegCloseKey(key);
    }
    SavedRegistryValue(const SavedRegistryValue&) = delete;
    SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;

private:
    HKEY m_root;
    std::wstring m_subKey, m_name;
    // m_type and m_data hold meaning only when m_present is true.
    DWORD m_type = 0;
    std::vector<BYTE> m_data;
    bool m_present = false;
};

// Removes at the end the key and those of its parents that did not exist at the start,
// as far as nothing else was put below them.
class SavedKeyAbsence {
public:
    SavedKeyAbsence(HKEY root, const std::wstring& subKey) : m_root(root)
    {
        // Climbs from the full path to its parents, recording each missing key until an existing
        // ancestor is met: for "A\B\C" with only "A" present, m_missing gets "A\B\C" then "A\B".
        for (std::wstring path = subKey; !path.empty() && !Exists(path);) {
            m_missing.push_back(path);
            const size_t slash = path.find_last_of(L'\\');
            path = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
        }
    }
    ~SavedKeyAbsence()
    {
        // Deepest first.
        for (const std::wstring& path : m_missing) {
            // Stops at the first key that still has values or subkeys or will not delete, since
            // its parents cannot then be empty.
            if (!IsEmpty(path) || RegDeleteKeyW(m_root, path.c_str()) != ERROR_SUCCESS)
                return;
        }
    }
    SavedKeyAbsence(const SavedKeyAbsence&) = delete;
    SavedKeyAbsence& operator=(const SavedKeyAbsence&) = delete;

private:
    bool Exists(const std::wstring& path) const
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(m_root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    bool IsEmpty(const std::wstring& path) const
    {
        HKEY key = nullptr;
        // A key that cannot be opened counts as not empty and is left alone.
        if (RegOpenKeyExW(m_root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        DWORD values = 0, subKeys = 0;
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                         nullptr, nullptr, nullptr);
        RegCloseKey(key);
        return values == 0 && subKeys == 0;
    }

    HKEY m_root;
    std::vector<std::wstring> m_missing;
};

// Makes the key if needed and writes the bytes under any type; every failure is ignored.
inline void SetRawValue(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD type, const void* data,
                        DWORD bytes)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes);
    RegCloseKey(key);
}

// A key that will not open means there is nothing to delete.
inline void DeleteRawValue(HKEY root, const wchar_t* subKey, const wchar_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(key, name);
    RegCloseKey(key);
}
