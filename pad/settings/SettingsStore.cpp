/*
 * Reads and writes the pad's settings as values under the program key of the current user's
 * registry. Each typed reader names one value and its default and goes through ReadDword or
 * ReadRegistryString, so a missing or mistyped value gives the default instead of an error. The
 * two font readers gather five such readers into a FontReaders table, and the writers store values
 * without reporting a result.
 */
#include "SettingsStore.h"

#include "RegistryValueText.h"
#include "WindowPlacementText.h"

#include <shlwapi.h>

#include <cwchar>

namespace {

// 8192 bytes hold 4096 UTF-16 units, the string limit the header states.
constexpr DWORD kStringBufferBytes = 8192;

// The face names the pad uses by default before and from Windows Vista on.
constexpr wchar_t kClassicFaceName[] = L"ＭＳ Ｐゴシック";
constexpr wchar_t kVistaFaceName[] = L"メイリオ";

// Fails on a missing value, a type other than REG_DWORD, or data that does not fit.
bool ReadDword(const wchar_t* valueName, DWORD& value)
{
    // SHGetValueW replaces this with the stored type, so the check after the call is what rejects
    // a REG_SZ value; a value longer than four bytes does not fit in data, and the call fails.
    DWORD type = REG_DWORD;
    DWORD data = 0;
    DWORD size = sizeof(data);
    if (SHGetValueW(HKEY_CURRENT_USER, kProgramKey, valueName, &type, &data, &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    value = data;
    return true;
}

DWORD ReadDwordOr(const wchar_t* valueName, DWORD defaultValue)
{
    DWORD value = 0;
    return ReadDword(valueName, value) ? value : defaultValue;
}

// Any nonzero DWORD reads as true, so 1 and 0xFFFFFFFF both turn a flag on.
bool ReadFlag(const wchar_t* valueName, bool defaultValue)
{
    DWORD value = 0;
    return ReadDword(valueName, value) ? value != 0 : defaultValue;
}

CString DefaultFaceName()
{
    return IsWindowsNt6OrLater() ? kVistaFaceName : kClassicFaceName;
}

}  // namespace

CString ReadRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* valueName,
                           const wchar_t* defaultText)
{
    std::wstring text;
    if (!ReadRegistryText(root, subKey, valueName, text, kStringBufferBytes, RegistryTextTypes::Strings))
        return CString(defaultText);
    return CString(text);
}

int ReadSrcFontSize()
{
    return static_cast<int>(ReadDwordOr(L"SrcFontSize", 12));
}
COLORREF ReadSrcFontColor()
{
    return ReadDwordOr(L"SrcFontColor", RGB(0, 0, 0));
}
int ReadDstFontSize()
{
    return static_cast<int>(ReadDwordOr(L"DstFontSize", 12));
}
COLORREF ReadDstFontColor()
{
    return ReadDwordOr(L"DstFontColor", RGB(165, 42, 0));
}
DWORD ReadSelectedAreaTranslationShortcutKey()
{
    // The default packs 'M' in the low word and 0x0002, the hot-key control's HOTKEYF_CONTROL, in
    // the high word: Ctrl+M.
    return ReadDwordOr(L"SelectedAreaTranslationShortcutKey", MAKELONG('M', 0x0002));
}

bool ReadIsSrcFontBold()
{
    return ReadFlag(L"IsSrcFontBold", false);
}
bool ReadIsSrcFontItalic()
{
    return ReadFlag(L"IsSrcFontItalic", false);
}
bool ReadIsDstFontBold()
{
    return ReadFlag(L"IsDstFontBold", false);
}
bool ReadIsDstFontItalic()
{
    return ReadFlag(L"IsDstFontItalic", false);
}
bool ReadIsIgnoreQuotationText()
{
    return ReadFlag(L"IsIgnoreQuotationText", true);
}

CString ReadSrcFontName()
{
    return ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, L"SrcFontName", DefaultFaceName());
}

CString ReadDstFontName()
{
    return ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, L"DstFontName", DefaultFaceName());
}

namespace {

struct FontReaders {
    CString (*faceName)();
    int (*pointSize)();
    bool (*bold)();
    bool (*italic)();
    COLORREF (*color)();
};

// Each reader opens the registry on its own, and the statements fix the read order face, size,
// bold, italic, colour.
FontSettings ReadFontSettings(const FontReaders& read)
{
    FontSettings font;
    font.faceName = read.faceName();
    font.pointSize = read.pointSize();
    font.bold = read.bold();
    font.italic = read.italic();
    font.color = read.color();
    return font;
}

}  // namespace

FontSettings ReadSrcFontSettings()
{
    return ReadFontSettings(
        {ReadSrcFontName, ReadSrcFontSize, ReadIsSrcFontBold, ReadIsSrcFontItalic, ReadSrcFontColor});
}

FontSettings ReadDstFontSettings()
{
    return ReadFontSettings(
        {ReadDstFontName, ReadDstFontSize, ReadIsDstFontBold, ReadIsDstFontItalic, ReadDstFontColor});
}

CString ReadIgnoreQuotationText()
{
    return ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, L"IgnoreQuotationText", L">");
}

CString ReadWindowPlacement()
{
    return ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, L"WindowPlacement", kDefaultWindowPlacement);
}

CString ReadTranslateEngineSetting()
{
    return ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, L"TranslateEngine", L"");
}

bool IsWindowsNt6OrLater()
{
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    // A failed version query counts as an older system, which gives the classic face name.
    if (!GetVersionExW(&info))
        return false;
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 6;
}

void WriteRegistryString(const wchar_t* valueName, const CString& text)
{
    // The stored string includes its terminating NUL.
    const DWORD bytes = static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t));
    // For "abc" the size is (3 + 1) × 2 = 8 bytes.
    SHSetValueW(HKEY_CURRENT_USER, kProgramKey, valueName, REG_SZ, text.GetString(), bytes);
}

void WriteRegistryDword(const wchar_t* valueName, DWORD value)
{
    SHSetValueW(HKEY_CURRENT_USER, kProgramKey, valueName, REG_DWORD, &value, sizeof(value));
}
