#include "SettingsCommand.h"

#include "DetailedPropertyPage.h"
#include "FontPropertyPages.h"
#include "HotKeyMessage.h"
#include "SettingsRecords.h"
#include "SettingsStore.h"
#include "StartupRegistration.h"

namespace {
DetailSettings ReadDetails()
{
    DetailSettings details;
    details.hotKey = ReadSelectedAreaTranslationShortcutKey();
    details.ignoreQuotation = ReadIsIgnoreQuotationText();
    details.quotationText = ReadIgnoreQuotationText();
    details.startWithWindows = IsStartupRegistered();
    return details;
}

// Every value, changed or not, in this order; a failed write does not stop the rest.
void WriteAll(const FontSettings& src, const FontSettings& dst, const DetailSettings& details)
{
    WriteRegistryString(L"SrcFontName", src.faceName);
    WriteRegistryDword(L"SrcFontSize", static_cast<DWORD>(src.pointSize));
    WriteRegistryDword(L"IsSrcFontBold", src.bold ? 1 : 0);
    WriteRegistryDword(L"IsSrcFontItalic", src.italic ? 1 : 0);
    WriteRegistryDword(L"SrcFontColor", src.color);
    WriteRegistryString(L"DstFontName", dst.faceName);
    WriteRegistryDword(L"DstFontSize", static_cast<DWORD>(dst.pointSize));
    WriteRegistryDword(L"IsDstFontBold", dst.bold ? 1 : 0);
    WriteRegistryDword(L"IsDstFontItalic", dst.italic ? 1 : 0);
    WriteRegistryDword(L"DstFontColor", dst.color);
    WriteRegistryDword(L"SelectedAreaTranslationShortcutKey", details.hotKey);
    WriteRegistryDword(L"IsIgnoreQuotationText", details.ignoreQuotation ? 1 : 0);
    WriteRegistryString(L"IgnoreQuotationText", details.quotationText);
    SetStartupRegistration(details.startWithWindows);
}
}  // namespace

void RunSettingsSheet(HotKey& hotKey, CWnd* view, CWnd* parentFrame)
{
    CPropertySheet sheet(L"設定", nullptr, 0);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;

    // The sheet always starts from what is stored.
    FontSettings srcFont = ReadSrcFontSettings();
    FontSettings dstFont = ReadDstFontSettings();
    DetailSettings details = ReadDetails();

    SrcFontPropertyPage srcPage(&srcFont);
    DstFontPropertyPage dstPage(&dstFont);
    DetailedPropertyPage detailPage(&details);
    sheet.AddPage(&srcPage);
    sheet.AddPage(&dstPage);
    sheet.AddPage(&detailPage);

    // While the sheet is open the key must not translate anything, not even when it is
    // typed into the hot-key control.
    const HWND savedWindow = hotKey.GetWindow();
    const UINT savedModifiers = hotKey.GetModifiers();
    const UINT savedKey = hotKey.GetVirtualKey();
    hotKey.Unregister();

    INT_PTR result = IDCANCEL;
    {
        AutoRegisterHotKey registerAgain(&hotKey, savedWindow, savedModifiers, savedKey);
        result = sheet.DoModal();
    }
    if (result != IDOK)
        return;

    WriteAll(srcFont, dstFont, details);
    // A key another program holds would otherwise just stay dead.
    if (parentFrame && view &&
        FAILED(hotKey.Register(view->m_hWnd, HIWORD(details.hotKey), LOWORD(details.hotKey))))
        ShowHotKeyRefused(details.hotKey);
}
