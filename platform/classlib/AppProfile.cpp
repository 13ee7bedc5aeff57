// CWinApp's profile: values under HKEY_CURRENT_USER\Software\<registry key>\<profile
// name>\<section>, and the recent-file list kept there.
#include "WinApp.h"

#include "CmdUI.h"
#include "HandleTraits.h"
#include "RecentFileList.h"
#include "RegistryValueText.h"

namespace {
constexpr wchar_t kRecentFileSection[] = L"Recent File List";
constexpr wchar_t kRecentFileEntry[] = L"File%d";
constexpr UINT kMaxRecentFiles = 16;
}  // namespace

CString CWinApp::GetSectionPath(LPCWSTR section) const
{
    // Any missing part gives an empty path, which every caller treats as failure. For example, key
    // "Co", profile "Pad" and section "View" give "Software\Co\Pad\View".
    if (m_strRegistryKey.IsEmpty() || m_strProfileName.IsEmpty() || !section)
        return {};
    return L"Software\\" + m_strRegistryKey + L"\\" + m_strProfileName + L"\\" + section;
}

CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultText)
{
    const CString fallback(defaultText);
    const CString path = GetSectionPath(section);
    std::wstring text;
    if (path.IsEmpty() || !entry ||
        !ReadRegistryText(HKEY_CURRENT_USER, path, entry, text, MAXDWORD, RegistryTextTypes::StringOnly))
        return fallback;
    return CString(text);
}

BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value)
{
    const CString path = GetSectionPath(section);
    if (path.IsEmpty() || !entry)
        return FALSE;
    UniqueRegKey key;
    // A null value deletes the entry instead of writing it.
    if (!value) {
        // Removing a value makes no key to remove it from.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_SET_VALUE, key.put()) != ERROR_SUCCESS)
            return TRUE;
        const LONG deleted = RegDeleteValueW(key.get(), entry);
        return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
    }
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return FALSE;
    // The byte count includes the terminating NUL, so "ab" takes 3 units, which is 6 bytes.
    const DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes) ==
           ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles)
{
    if (maxRecentFiles == 0)
        return;
    // Requests are clamped to 16 entries. A request of 0 creates no list at all, and then Save and
    // Add do nothing while the menu item is disabled.
    if (maxRecentFiles > kMaxRecentFiles)
        maxRecentFiles = kMaxRecentFiles;
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, kRecentFileSection,
                                                          kRecentFileEntry, static_cast<int>(maxRecentFiles));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCWSTR path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    // With no recent-file list the menu item is shown disabled.
    if (!m_pRecentFileList) {
        cmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(cmdUI);
}
