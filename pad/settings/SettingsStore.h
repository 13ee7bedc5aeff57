// The pad's settings in the current user's registry: readers with their defaults,
// writers, and the Windows-version test that picks the default face name.
// Every reader opens, reads and closes the registry on each call; none ever fails.
#pragma once
#include <windows.h>

#include "CString.h"
#include "FontSettings.h"

// Under HKEY_CURRENT_USER.
inline constexpr wchar_t kProgramKey[] = L"Software\\KorvelDariroza\\Quillnote";

// A REG_SZ value of at most 4096 characters, or `defaultText` when the value is missing,
// of another type, larger than that, or unreadable.
CString ReadRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* valueName,
                           const wchar_t* defaultText);

int ReadSrcFontSize();
COLORREF ReadSrcFontColor();
int ReadDstFontSize();
COLORREF ReadDstFontColor();
// Hot-key control modifier flags in the high word, virtual key in the low word.
DWORD ReadSelectedAreaTranslationShortcutKey();

bool ReadIsSrcFontBold();
bool ReadIsSrcFontItalic();
bool ReadIsDstFontBold();
bool ReadIsDstFontItalic();
bool ReadIsIgnoreQuotationText();

CString ReadSrcFontName();
CString ReadDstFontName();
// The five values of a font, read in the order face name, size, bold, italic, colour.
FontSettings ReadSrcFontSettings();
FontSettings ReadDstFontSettings();
CString ReadIgnoreQuotationText();
CString ReadWindowPlacement();
CString ReadTranslateEngineSetting();

bool IsWindowsNt6OrLater();

// Write under the program key, creating it when needed; a failed write is not reported.
void WriteRegistryString(const wchar_t* valueName, const CString& text);
void WriteRegistryDword(const wchar_t* valueName, DWORD value);
