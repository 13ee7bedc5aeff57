/*
 * Gives the registry tests their keys and value helpers. The sandbox deletes each listed key tree
 * when it is built and again when it is destroyed. It also notes the parent keys that did not
 * exist and removes those at the end, but only if they hold nothing. SetRaw, SetText and SetDword
 * create the key as needed and write one value. GetRaw and GetText read one value back with its
 * type, an empty name meaning the key's default value.
 */
#include "RegistrySandbox.h"

#include <shlwapi.h>

#include <algorithm>

namespace regtest {

const std::wstring kFileExts = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";

std::wstring ChoiceKey(const std::wstring& extension)
{
    return kFileExts + L"\\" + extension + L"\\UserChoice";
}

// Each FileExts key is the parent of its extension's ChoiceKey, so deleting it removes the choice
// as well.
std::vector<std::pair<HKEY, std::wstring>> VerbTestKeys()
{
    std::vector<std::pair<HKEY, std::wstring>> keys;
    for (int n = 1; n <= 6; ++n) {
        const std::wstring extension = L".qxtest" + std::to_wstring(n);
        keys.push_back({HKEY_CLASSES_ROOT, extension});
        keys.push_back({HKEY_CLASSES_ROOT, extension.substr(1) + L"file"});
        keys.push_back({HKEY_CURRENT_USER, kFileExts + L"\\" + extension});
        keys.push_back({HKEY_LOCAL_MACHINE, kFileExts + L"\\" + extension});
    }
    for (const wchar_t* name : {L"QxTestClassA", L"QxTestClassB", L"QxTestClassC", L"QxTestApps"})
        keys.push_back({HKEY_CLASSES_ROOT, name});
    return keys;
}

RegistrySandbox::RegistrySandbox(const std::vector<std::pair<HKEY, std::wstring>>& keys) : m_keys(keys)
{
    for (const auto& [root, key] : keys) {
        // Left over from an interrupted run: these keys belong to the tests alone.
        SHDeleteKeyW(root, key.c_str());
        // Parents that are missing now are the sandbox's to remove again, but only once
        // empty: other tests may have put keys of their own under them meanwhile.
        for (size_t end = key.rfind(L'\\'); end != std::wstring::npos && end > 0;
             end = key.rfind(L'\\', end - 1)) {
            // end starts at the last backslash and moves left, so parents are looked at nearest
            // first. The end > 0 bound keeps a key that starts with a backslash from yielding an
            // empty parent.
            const std::wstring parent = key.substr(0, end);
            // Once one parent exists, every shorter one contains it and exists too, so the walk
            // stops there.
            if (KeyExists(root, parent))
                break;
            const std::pair<HKEY, std::wstring> entry{root, parent};
            // Keys that share a parent would add it twice, so it is kept once.
            if (std::find(m_missingParents.begin(), m_missingParents.end(), entry) == m_missingParents.end())
                m_missingParents.push_back(entry);
        }
    }
    // Deepest first, so that a parent is looked at after its children have gone.
    std::sort(m_missingParents.begin(), m_missingParents.end(),
              [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
}

RegistrySandbox::~RegistrySandbox()
{
    // SHDeleteKeyW removes each tree with all its subkeys and values, whatever the test put there.
    for (const auto& [root, key] : m_keys)
        SHDeleteKeyW(root, key.c_str());
    for (const auto& [root, key] : m_missingParents) {
        HKEY opened = nullptr;
        if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
            continue;
        DWORD subkeys = 0, values = 0;
        // Both subkeys and values are counted, so a parent holding even a single value stays. A
        // failed query also leaves the key in place.
        const bool empty = RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                                            &values, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                           subkeys == 0 && values == 0;
        RegCloseKey(opened);
        if (empty)
            RegDeleteKeyW(root, key.c_str());
    }
}

bool SetRaw(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type, const void* data,
            DWORD bytes)
{
    HKEY opened = nullptr;
    // Creating rather than opening lets a test write under a key that does not exist yet, and
    // missing parents are created along with it.
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // An empty name becomes a null pointer, which addresses the key's default value.
    const LSTATUS status = RegSetValueExW(opened, name.empty() ? nullptr : name.c_str(), 0, type,
                                          static_cast<const BYTE*>(data), bytes);
    RegCloseKey(opened);
    return status == ERROR_SUCCESS;
}

bool SetText(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& text)
{
    // The byte count includes the terminating NUL, as REG_SZ data is normally stored.
    return SetRaw(root, key, name, REG_SZ, text.c_str(),
                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

bool SetDword(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value)
{
    return SetRaw(root, key, name, REG_DWORD, &value, sizeof(value));
}

RawValue GetRaw(HKEY root, const std::wstring& key, const std::wstring& name)
{
    RawValue value;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS)
        return value;
    const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
    DWORD bytes = 0;
    // The first query only asks for the size. The second reads into a buffer of that size.
    if (RegQueryValueExW(opened, valueName, nullptr, &value.type, nullptr, &bytes) == ERROR_SUCCESS) {
        value.bytes.resize(bytes);
        value.found = RegQueryValueExW(opened, valueName, nullptr, &value.type, value.bytes.data(), &bytes) ==
                      ERROR_SUCCESS;
        // Cut to the byte count the second read actually reported.
        value.bytes.resize(bytes);
    }
    RegCloseKey(opened);
    return value;
}

std::wstring GetText(HKEY root, const std::wstring& key, const std::wstring& name)
{
    const RawValue value = GetRaw(root, key, name);
    if (!value.found)
        return L"<missing>";
    if (value.type != REG_SZ)
        return L"<type " + std::to_wstring(value.type) + L">";
    std::wstring text(reinterpret_cast<const wchar_t*>(value.bytes.data()),
                      value.bytes.size() / sizeof(wchar_t));
    // Only one terminator is dropped. With an odd byte count, the division above has already lost
    // the last byte.
    if (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

}  // namespace regtest
