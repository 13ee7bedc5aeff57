// CColorDialog: the system's colour dialog (ChooseColorW), run modally and centred on
// its owner unless the caller hooks the dialog (CC_ENABLEHOOK) itself.
#pragma once
#include <windows.h>

#include <commdlg.h>

class CWnd;

class CColorDialog {
public:
    // A non-black initial colour is shown selected (CC_RGBINIT).
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;

    // IDOK when a colour was chosen, else IDCANCEL.
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc{};

private:
    CWnd* m_pParentWnd;
};
