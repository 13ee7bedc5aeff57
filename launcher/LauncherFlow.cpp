#include "LauncherFlow.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "IniSettings.h"
#include "LauncherPaths.h"
#include "ViewerLookup.h"

namespace {

constexpr wchar_t kCaption[] = L"Guidestart";
constexpr wchar_t kKeyMissing[] = L"iniファイルからのキー取得に失敗しました。";
// The longest address the shell takes. Wine's ShellExecuteW faults inside on a longer one,
// over all the lengths a setting can hold (1,023): in a 32-bit program from 984
// characters on, in a 64-bit one from 997 (it refuses 996).
constexpr size_t kMostUrlChars = 983;

void ShowError(const wchar_t* text)
{
    MessageBoxW(nullptr, text, kCaption, MB_ICONERROR);
}

// The viewer's full path from the first of the three lookups that knows it.
std::wstring FindViewer(const std::wstring& extension, const std::wstring& exeName, const std::wstring& verb)
{
    std::wstring viewer = FindProgramInOpenWithList(extension, exeName, verb);
    if (viewer.empty())
        viewer = FindProgramByDefaultAssociation(extension, exeName);
    if (viewer.empty())
        viewer = FindProgramByApplicationsKey(exeName, verb);
    return viewer;
}

}  // namespace

void RunLauncher()
{
    const std::wstring settingsPath = GetSettingsFilePath();
    if (settingsPath.empty()) {
        ShowError(L"iniファイルの取得に失敗しました。");
        return;
    }

    const IniSettings settings(settingsPath.c_str());
    const std::wstring extension = settings.Read(L"Extension");
    const std::wstring exeName = settings.Read(L"ExeName");
    const std::wstring verb = settings.Read(L"ShellCommand");
    const std::wstring openFilePath = settings.Read(L"OpenFilePath");
    const std::wstring message = settings.Read(L"Message");
    const std::wstring url = settings.Read(L"Url");
    // All six are required, also those the path taken below does not use.
    if (extension.empty() || exeName.empty() || verb.empty() || openFilePath.empty() || message.empty() ||
        url.empty()) {
        ShowError(kKeyMissing);
        return;
    }

    const std::wstring viewer = FindViewer(extension, exeName, verb);
    if (viewer.empty()) {
        if (MessageBoxW(nullptr, message.c_str(), kCaption, MB_YESNO) != IDYES)
            return;
        // An address the shell cannot take is a key the launcher cannot use.
        if (url.size() > kMostUrlChars) {
            ShowError(kKeyMissing);
            return;
        }
        ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }

    std::wstring document = GetAbsoluteDocumentPath(openFilePath);
    if (document.empty()) {
        ShowError(L"絶対パスの取得に失敗しました。");
        return;
    }
    document = QuotePathIfSpaces(document);

    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", viewer.c_str(), document.c_str(), nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(result) <= 32)
        ShowError(L"Helpファイルが開けませんでした。");
}
