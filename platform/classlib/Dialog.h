// CDialog: a modal dialog on a dialog template of the program's resources, with data
// exchange between its controls and members.
//
//   class MyDlg : public CDialog {
//   public:
//       MyDlg() : CDialog(IDD_MY) {}
//   protected:
//       void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_LIST, m_list); }
//       BOOL OnInitDialog() override;   // call CDialog::OnInitDialog() first
//       void OnOK() override;           // CDialog::OnOK(): UpdateData(TRUE), EndDialog(IDOK)
//       DECLARE_MESSAGE_MAP()
//   };
#pragma once
#include "DataExchange.h"
#include "Wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // No parent: the owner is chosen when the dialog runs (CWnd::GetSafeOwner).
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog until EndDialog; its result, or -1 when it could not be created.
    virtual INT_PTR DoModal();
    BOOL EndDialog(int result);
    // Exchanges data between controls and members; FALSE when a control was missing.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // TRUE: the dialog manager puts the focus on the first control that takes it.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // WM_INITDIALOG: runs OnInitDialog (which runs the first data exchange), then
    // centres the dialog on its owner (CWnd::CenterWindow) unless OnInitDialog moved it.
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    bool IsModalLoop() const override { return m_inModalLoop; }

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool m_inModalLoop = false;
};
