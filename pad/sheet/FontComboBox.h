// FontComboBox: the TrueType face names of the system, each family once, in the order
// the system first lists them, and the selection of a stored face name (by prefix, or through the names
// the system knows the family by).
#pragma once
#include "classlib.h"

class FontComboBox : public CComboBox {
    DECLARE_DYNAMIC(FontComboBox)
public:
    // S_OK, or E_FAIL when no device context could be had for the control.
    HRESULT FillFaceNames();
    void SelectFaceName(const wchar_t* name);

    // EnumFontFamiliesW callbacks; `param` is the combo box.
    static int CALLBACK EnumFaceNameProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType,
                                         LPARAM param);
    static int CALLBACK EnumAliasProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType,
                                      LPARAM param);

protected:
    DECLARE_MESSAGE_MAP()
};
