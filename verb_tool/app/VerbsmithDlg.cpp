/*
 * The dialog borrows the extension list and the Dreskel path and never copies them. OnInitDialog
 * adds an About item to the system menu, sets the icon and prepares the single-column check-box
 * list; FillFileTypeList then makes one row per extension, ticked from the registry. Each row's
 * item data points at its extension's characters, and ApplyCheckStates reads the extensions back
 * from there on OK. A failed apply keeps the dialog open and rebuilds the rows. About is reachable
 * from both the system menu and a button.
 */
#include "VerbsmithDlg.h"

#include "DirectFileTranFileAction.h"
#include "KQDlgAbout.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CVerbsmithDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_ABOUT, OnBnClickedAbout)
END_MESSAGE_MAP()

namespace {
// The row text: string 20101 with the extension in capitals. Only a to z change, so
// the text does not depend on the user's locale.
CString RowText(const std::wstring& extension)
{
    // Example: "txt" becomes "TXT", while a character such as "é" stays as it is.
    std::wstring upper = extension;
    for (wchar_t& ch : upper)
        if (ch >= L'a' && ch <= L'z')
            ch = static_cast<wchar_t>(ch - L'a' + L'A');
    CString pattern, text;
    pattern.LoadString(IDS_FILETYPE_ROW);
    text.Format(pattern, upper.c_str());
    return text;
}
}  // namespace

CVerbsmithDlg::CVerbsmithDlg(const std::vector<std::wstring>* extensions, const std::wstring* dreskelPath,
                             CWnd* parent)
    : CDialog(IDD_VERBSMITH_DIALOG, parent),
      // A shared icon of the resources: the system frees it, never the dialog.
      m_hIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))), m_pExtensions(extensions),
      m_pDreskelPath(dreskelPath)
{
}

CVerbsmithDlg::~CVerbsmithDlg() = default;

void CVerbsmithDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILETYPE_LIST, m_listFileTypes);
}

BOOL CVerbsmithDlg::OnInitDialog()
{
    // Must come first: the list control is attached to m_listFileTypes through DoDataExchange
    // before it is used below.
    CDialog::OnInitDialog();

    // System-menu command ids must keep their low four bits clear and stay below the system's own
    // commands; the 0xFFF0 mask in OnSysCommand only matches because of this.
    static_assert((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX && IDM_ABOUTBOX < 0xF000);
    if (const HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE)) {
        CString aboutText;
        aboutText.LoadString(IDS_ABOUTBOX);
        // Without the string, neither the separator nor the item is added.
        if (!aboutText.IsEmpty()) {
            AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }

    // Big icon, then small icon, from the same handle.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The check boxes are what SetCheck and GetCheck read and write.
    m_listFileTypes.SetExtendedStyle(m_listFileTypes.GetExtendedStyle() | LVS_EX_FULLROWSELECT |
                                     LVS_EX_CHECKBOXES);
    CString heading;
    heading.LoadString(IDS_FILETYPE_HEADING);
    m_listFileTypes.InsertColumn(0, heading, LVCFMT_LEFT, 300);
    // The one heading sorts nothing: it must not look like a button.
    if (const HWND header = m_listFileTypes.GetHeaderCtrl())
        SetWindowLongPtrW(header, GWL_STYLE,
                          GetWindowLongPtrW(header, GWL_STYLE) & ~static_cast<LONG_PTR>(HDS_BUTTONS));

    FillFileTypeList();
    return TRUE;
}

void CVerbsmithDlg::FillFileTypeList()
{
    // Emptied first so that the refill after a failed OK does not duplicate rows.
    m_listFileTypes.DeleteAllItems();
    if (!m_pExtensions)
        return;
    const DirectFileTranFileAction action;
    for (size_t i = 0; i < m_pExtensions->size(); ++i) {
        const std::wstring& extension = (*m_pExtensions)[i];
        // The control sorts its rows by text: the row lands where the answer says.
        const int row = m_listFileTypes.InsertItem(static_cast<int>(i), RowText(extension));
        // A failed insert gives -1; that extension gets no row and is skipped.
        if (row < 0)
            continue;
        // The extension goes to IsRegistered without its dot, as the list holds it.
        m_listFileTypes.SetCheck(row, action.IsRegistered(extension));
        // The extension is read back from here rather than from the row text, which is in
        // capitals.
        m_listFileTypes.SetItemData(row, reinterpret_cast<DWORD_PTR>(extension.c_str()));
    }
}

BOOL CVerbsmithDlg::ApplyCheckStates()
{
    std::vector<std::wstring> ticked, cleared;
    const int rows = m_listFileTypes.GetItemCount();
    for (int row = 0; row < rows; ++row) {
        // A row without data yields an empty extension, which ShellFileAction refuses, so the
        // apply then fails.
        const auto* extension = reinterpret_cast<const wchar_t*>(m_listFileTypes.GetItemData(row));
        (m_listFileTypes.GetCheck(row) ? ticked : cleared).push_back(extension ? extension : L"");
    }

    const DirectFileTranFileAction action;
    const std::wstring noPath;
    BOOL result = TRUE;
    // Ticked rows are registered before cleared rows are removed, and nothing is undone. A
    // registration failure therefore skips every removal but keeps the registrations made so far.
    if (!ticked.empty()) {
        // Without a path, the command is formatted with an empty program part.
        result = action.Register(ticked, m_pDreskelPath ? *m_pDreskelPath : noPath);
        if (!result) {
            AfxMessageBox(IDS_REGISTER_FAILED, MB_ICONWARNING);
            return FALSE;
        }
    }
    if (!cleared.empty()) {
        result = action.Unregister(cleared);
        if (!result) {
            AfxMessageBox(IDS_UNREGISTER_FAILED, MB_ICONWARNING);
            return FALSE;
        }
    }
    // TRUE also when the list has no rows.
    return result;
}

void CVerbsmithDlg::OnOK()
{
    if (ApplyCheckStates()) {
        // Closes the dialog only when every row was applied.
        CDialog::OnOK();
        return;
    }
    // Show what the registry holds now, including what was done before the failure.
    FillFileTypeList();
}

void CVerbsmithDlg::ShowAbout()
{
    KQDlgAbout({IDC_ABOUT_VERSION, IDC_ABOUT_COPYRIGHT}).DoModal();
}

void CVerbsmithDlg::OnSysCommand(UINT id, LPARAM lParam)
{
    // The system uses the low four bits of the id, so they are masked off before comparing.
    if ((id & 0xFFF0) == IDM_ABOUTBOX)
        ShowAbout();
    else
        CDialog::OnSysCommand(id, lParam);
}

void CVerbsmithDlg::OnBnClickedAbout()
{
    ShowAbout();
}

void CVerbsmithDlg::OnPaint()
{
    // Only a minimised window draws the icon itself; otherwise the base class paints.
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT client{};
    GetClientRect(&client);
    // Centred, rounding up: a client 40 wide with a 32-wide icon gives (40 - 32 + 1) / 2 = 4.
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CVerbsmithDlg::OnQueryDragIcon()
{
    // The cursor shown while the minimised window is dragged.
    return static_cast<HCURSOR>(m_hIcon);
}
