/*
 * Two font pages share FontPropertyPage<T>, and each page's message map sends init, control colour
 * and the colour button to the same template members. Init binds the face and size combos, fills
 * the faces, selects the stored face and size, ticks bold and italic, and builds the swatch brush
 * from the stored colour. The swatch static is painted with that brush, and a chosen colour
 * rebuilds it. OK copies the controls back into the FontSettings record and ends the dialog; the
 * sheet's caller writes that record out only after the sheet's OK.
 */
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
    : CPropertyPage(templateId), m_settings(settings)
{
}

// Members end in reverse order: the brush, then the size combo, then the face combo.
template <class T>
FontPropertyPage<T>::~FontPropertyPage() = default;

template <class T>
void FontPropertyPage<T>::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FONT_FACE, m_faceCombo);
    DDX_Control(pDX, IDC_FONT_SIZE, m_sizeCombo);
}

template <class T>
LRESULT FontPropertyPage<T>::HandleInitDialog(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CPropertyPage::HandleInitDialog(wParam, lParam);
    // Runs DoDataExchange, which subclasses both combos. That must come first: FillFaceNames fails
    // without a window, and the size combo fills itself and selects 8pt while it is subclassed.
    UpdateData(FALSE);
    // The page closes with IDCANCEL here, before any stored value is shown.
    if (FAILED(m_faceCombo.FillFaceNames())) {
        AfxMessageBox(L"フォント名コンボボックスの初期化に失敗しました。", MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return 0;
    }
    m_faceCombo.SelectFaceName(m_settings->faceName);
    // A stored size outside 8 to 20 matches no item, so 8pt stays selected; for a stored 24, OK
    // then writes 8.
    m_sizeCombo.SelectSize(m_settings->pointSize);
    InitBoldCheck();
    InitItalicCheck();
    UpdateColorBrush(m_settings->color);
    return result;
}

template <class T>
void FontPropertyPage<T>::InitBoldCheck()
{
    this->SetCheck(IDC_FONT_BOLD, m_settings->bold);
}

template <class T>
void FontPropertyPage<T>::InitItalicCheck()
{
    this->SetCheck(IDC_FONT_ITALIC, m_settings->italic);
}

template <class T>
void FontPropertyPage<T>::UpdateColorBrush(COLORREF color)
{
    // Frees the previous brush so the CBrush is empty before it takes the new one; on the first
    // call there is nothing to free.
    m_swatchBrush.DeleteObject();
    m_swatchBrush.CreateSolidBrush(color);
    // The whole page is invalidated without erasing, so the swatch is repainted through OnCtlColor
    // with the new brush.
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

template <class T>
HBRUSH FontPropertyPage<T>::OnCtlColor(HDC dc, CWnd* control, UINT ctlColor)
{
    // Only the swatch static gets the brush, and only once one exists; every other control keeps
    // the default colours.
    if (ctlColor == CTLCOLOR_STATIC && control && GetDlgCtrlID(control->m_hWnd) == IDC_FONT_COLOR_SWATCH &&
        m_swatchBrush.GetSafeHandle())
        return m_swatchBrush;
    return CPropertyPage::OnCtlColor(dc, control, ctlColor);
}

template <class T>
void FontPropertyPage<T>::OnChooseColor()
{
    // The dialog opens on the current colour; a cancel leaves both the record and the brush as
    // they were.
    CColorDialog dialog(m_settings->color, 0, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    m_settings->color = dialog.GetColor();
    UpdateColorBrush(m_settings->color);
}

template <class T>
CString FontPropertyPage<T>::GetFaceNameText() const
{
    CString text;
    m_faceCombo.GetWindowText(text);
    return text;
}

template <class T>
COLORREF FontPropertyPage<T>::GetSwatchColor() const
{
    LOGBRUSH brush{};
    // The colour is read back from the brush that paints the swatch, falling back to the record
    // when there is no swatch control or the brush can't be read.
    if (!GetDlgItem(IDC_FONT_COLOR_SWATCH) || !m_swatchBrush.GetLogBrush(&brush))
        return m_settings->color;
    return brush.lbColor;
}

template <class T>
void FontPropertyPage<T>::OnOK()
{
    try {
        // The combo's text is taken, so a typed face name that is not in the list is kept as
        // typed.
        m_settings->faceName = GetFaceNameText();
        m_settings->pointSize = m_sizeCombo.GetSelectedSize();
        m_settings->bold = this->IsChecked(IDC_FONT_BOLD);
        m_settings->italic = this->IsChecked(IDC_FONT_ITALIC);
        m_settings->color = GetSwatchColor();
        EndDialog(IDOK);
    } catch (...) {
    }
}

// The template's members are defined in this file, so both page types have to be instantiated
// here.
template class FontPropertyPage<SrcFontPropertyPage>;
template class FontPropertyPage<DstFontPropertyPage>;
