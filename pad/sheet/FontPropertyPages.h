// SrcFontPropertyPage ("原文フォント", template 146) and DstFontPropertyPage
// ("訳文フォント", template 144): the two font pages of the settings sheet, of one
// shape and one behaviour, each editing the FontSettings it is given (not owned).
// FontPropertyPage<T> holds what they share; each page has its own message map.
#pragma once
#include "FontComboBox.h"
#include "FontSizeComboBox.h"
#include "MfcDialogHelper.h"
#include "SettingsRecords.h"
#include "classlib.h"

template <class T>
class FontPropertyPage : public CPropertyPage, public MfcDialogHelper<T> {
public:
    // Brush first, then the size combo, then the face combo.
    ~FontPropertyPage() override;

protected:
    FontPropertyPage(UINT templateId, FontSettings* settings);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT ctlColor);
    void OnChooseColor();

    void InitBoldCheck();
    void InitItalicCheck();
    void UpdateColorBrush(COLORREF color);
    CString GetFaceNameText() const;
    COLORREF GetSwatchColor() const;

    FontComboBox m_faceCombo;
    FontSizeComboBox m_sizeCombo;
    CBrush m_swatchBrush;
    FontSettings* m_settings;
};

class SrcFontPropertyPage : public FontPropertyPage<SrcFontPropertyPage> {
    DECLARE_DYNAMIC(SrcFontPropertyPage)
public:
    explicit SrcFontPropertyPage(FontSettings* settings);
    ~SrcFontPropertyPage() override;

protected:
    DECLARE_MESSAGE_MAP()
};

class DstFontPropertyPage : public FontPropertyPage<DstFontPropertyPage> {
    DECLARE_DYNAMIC(DstFontPropertyPage)
public:
    explicit DstFontPropertyPage(FontSettings* settings);
    ~DstFontPropertyPage() override;

protected:
    DECLARE_MESSAGE_MAP()
};
