#include "FontComboBox.h"

#include "CallbackGuard.h"
#include "WindowDC.h"

IMPLEMENT_DYNAMIC(FontComboBox, CComboBox)

BEGIN_MESSAGE_MAP(FontComboBox, CComboBox)
END_MESSAGE_MAP()

namespace {
// A face name as LOGFONTW may hold it: at most 31 characters, even when the record's
// name is not terminated.
CString FaceNameOf(const LOGFONTW& font)
{
    wchar_t name[LF_FACESIZE] = {};
    lstrcpynW(name, font.lfFaceName, LF_FACESIZE);
    return CString(name);
}

CString CurrentText(const CWnd& combo)
{
    CString text;
    combo.GetWindowText(text);
    return text;
}
}  // namespace

HRESULT FontComboBox::FillFaceNames()
{
    ResetContent();
    // A combo box without a window has no device context of its own (GetDC would give
    // the screen's).
    if (!m_hWnd)
        return E_FAIL;
    const WindowDC dc(m_hWnd);
    if (!dc)
        return E_FAIL;
    EnumFontFamiliesW(dc.get(), nullptr, reinterpret_cast<FONTENUMPROCW>(EnumFaceNameProc),
                      reinterpret_cast<LPARAM>(this));
    return S_OK;
}

int CALLBACK FontComboBox::EnumFaceNameProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType,
                                            LPARAM param)
{
    auto* combo = reinterpret_cast<FontComboBox*>(param);
    if (!font || !(fontType & TRUETYPE_FONTTYPE))
        return 1;
    // Families named with '@' are the vertical-writing forms.
    if (font->lfFaceName[0] == L'@' || !combo)
        return 1;
    // The system reports a family once for each character set it covers: it is listed
    // once, where it first came (family names are matched without regard to case, as the
    // system matches them). A failure stops the listing.
    return GuardCallback(0, [&] {
        const CString name = FaceNameOf(*font);
        if (combo->FindStringExact(-1, name) == CB_ERR)
            combo->AddString(name);
        return 1;
    });
}

void FontComboBox::SelectFaceName(const wchar_t* name)
{
    if (!name)
        name = L"";
    const CString current = CurrentText(*this);
    if (GetDroppedState())
        return;
    if (lstrcmpW(name, current) == 0)
        return;
    const int found = FindString(0, name);
    if (found != CB_ERR) {
        SetCurSel(found);
        return;
    }
    if (!m_hWnd)
        return;
    const WindowDC dc(m_hWnd);
    if (!dc)
        return;
    EnumFontFamiliesW(dc.get(), name, reinterpret_cast<FONTENUMPROCW>(EnumAliasProc),
                      reinterpret_cast<LPARAM>(this));
}

int CALLBACK FontComboBox::EnumAliasProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    auto* combo = reinterpret_cast<FontComboBox*>(param);
    if (!font || !combo)
        return 1;
    return GuardCallback(0, [&] {
        const CString name = FaceNameOf(*font);
        const CString current = CurrentText(*combo);
        if (combo->GetDroppedState())
            return 1;
        if (lstrcmpW(name, current) == 0)
            return 1;
        const int found = combo->FindString(0, name);
        if (found == CB_ERR)
            return 1;
        combo->SetCurSel(found);
        return 0;
    });
}
