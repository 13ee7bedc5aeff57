#include "FontPropertyPages.h"

#include "resource.h"

IMPLEMENT_DYNAMIC(SrcFontPropertyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(DstFontPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(SrcFontPropertyPage, CPropertyPage)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_FONT_CHOOSE_COLOR, OnChooseColor)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(DstFontPropertyPage, CPropertyPage)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_FONT_CHOOSE_COLOR, OnChooseColor)
END_MESSAGE_MAP()

SrcFontPropertyPage::SrcFontPropertyPage(FontSettings* settings)
    : FontPropertyPage(IDD_SRCFONT_PAGE, settings)
{
}
SrcFontPropertyPage::~SrcFontPropertyPage() = default;

DstFontPropertyPage::DstFontPropertyPage(FontSettings* settings)
    : FontPropertyPage(IDD_DSTFONT_PAGE, settings)
{
}
DstFontPropertyPage::~DstFontPropertyPage() = default;

template <class T>
FontPropertyPage<T>::FontPropertyPage(UINT templateId, FontSettings* settings)
    : CPropertyPage(templateId), settings(settings)
{
}

// Members end in reverse order: the brush, then the size combo, then the face combo.
template <class T>
FontPropertyPage<T>::~FontPropertyPage() = default;

template <class T>
void FontPropertyPage<T>::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FONT_FACE, faceCombo);
    DDX_Control(pDX, IDC_FONT_SIZE, sizeCombo);
}

template <class T>
LRESULT FontPropertyPage<T>::HandleInitDialog(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CPropertyPage::HandleInitDialog(wParam, lParam);
    UpdateData(FALSE);
    if (FAILED(faceCombo.FillFaceNames())) {
        AfxMessageBox(L"フォント名コンボボックスの初期化に失敗しました。", MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return 0;
    }
    faceCombo.SelectFaceName(settings->faceName);
    sizeCombo.SelectSize(settings->pointSize);
    InitBoldCheck();
    InitItalicCheck();
    UpdateColorBrush(settings->color);
    return result;
}

template <class T>
void FontPropertyPage<T>::InitBoldCheck()
{
    this->SetCheck(IDC_FONT_BOLD, settings->bold);
}

template <class T>
void FontPropertyPage<T>::InitItalicCheck()
{
    this->SetCheck(IDC_FONT_ITALIC, settings->italic);
}

template <class T>
void FontPropertyPage<T>::UpdateColorBrush(COLORREF color)
{
    swatchBrush.DeleteObject();
    swatchBrush.CreateSolidBrush(color);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

template <class T>
HBRUSH FontPropertyPage<T>::OnCtlColor(HDC dc, CWnd* control, UINT ctlColor)
{
    if (ctlColor == CTLCOLOR_STATIC && control && GetDlgCtrlID(control->m_hWnd) == IDC_FONT_COLOR_SWATCH &&
        swatchBrush.GetSafeHandle())
        return swatchBrush;
    return CPropertyPage::OnCtlColor(dc, control, ctlColor);
}

template <class T>
void FontPropertyPage<T>::OnChooseColor()
{
    CColorDialog dialog(settings->color, 0, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    settings->color = dialog.GetColor();
    UpdateColorBrush(settings->color);
}

template <class T>
CString FontPropertyPage<T>::GetFaceNameText() const
{
    CString text;
    faceCombo.GetWindowText(text);
    return text;
}

template <class T>
COLORREF FontPropertyPage<T>::GetSwatchColor() const
{
    LOGBRUSH brush{};
    if (!GetDlgItem(IDC_FONT_COLOR_SWATCH) || !swatchBrush.GetLogBrush(&brush))
        return settings->color;
    return brush.lbColor;
}

template <class T>
void FontPropertyPage<T>::OnOK()
{
    try {
        settings->faceName = GetFaceNameText();
        settings->pointSize = sizeCombo.GetSelectedSize();
        settings->bold = this->IsChecked(IDC_FONT_BOLD);
        settings->italic = this->IsChecked(IDC_FONT_ITALIC);
        settings->color = GetSwatchColor();
        EndDialog(IDOK);
    } catch (...) {
    }
}

template class FontPropertyPage<SrcFontPropertyPage>;
template class FontPropertyPage<DstFontPropertyPage>;
