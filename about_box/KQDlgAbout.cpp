#include "KQDlgAbout.h"

#include "ModuleVersionInfo.h"

KQDlgAbout::KQDlgAbout(AboutLineIds ids, CWnd* parent) : CDialog(IDD, parent), m_ids(ids) {}

KQDlgAbout::~KQDlgAbout() = default;

BOOL KQDlgAbout::OnInitDialog()
{
    CDialog::OnInitDialog();

    const ModuleVersionInfo info(AfxGetInstanceHandle());
    const std::wstring productName = info.GetProductName();
    const std::wstring fileVersion = info.GetFileVersion();
    const std::wstring legalCopyright = info.GetLegalCopyright();

    // The template's text is the pattern, so its wording can change without the code.
    if (CWnd* versionLine = GetDlgItem(m_ids.versionLine)) {
        CString pattern, line;
        versionLine->GetWindowText(pattern);
        // FormatMessage substitutes the inserts only once, so a % inside the product name or the
        // version is shown as it stands.
        line.FormatMessage(pattern, productName.c_str(), fileVersion.c_str());
        versionLine->SetWindowText(line);
    }
    if (CWnd* legalNotice = GetDlgItem(m_ids.legalNotice))
        legalNotice->SetWindowText(legalCopyright.c_str());
    return TRUE;
}
