// CPropertyPage: one page of a CPropertySheet, on a dialog template of the program's
// resources. It is a dialog in everything but its run: WM_INITDIALOG, OnInitDialog
// and the data exchange work as in CDialog; the sheet's notifications arrive as
// OnSetActive (PSN_SETACTIVE), OnOK (PSN_APPLY, the sheet's OK) and OnCancel
// (PSN_RESET); EndDialog ends the sheet the page belongs to.
//
//   class MyPage : public CPropertyPage {
//   public:
//       MyPage() : CPropertyPage(IDD_MY_PAGE) {}    // the tab shows the template's caption
//   protected:
//       void OnOK() override;                       // read the controls; the sheet closes
//   };
#pragma once
#include "Dialog.h"

#include <prsht.h>

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT templateId);

    // Ends the sheet with `result` once the current message is handled.
    BOOL EndDialog(int result);

    // TRUE: the page may be shown.
    virtual BOOL OnSetActive();
    // The sheet's OK reached this page: nothing by default.
    void OnOK() override;
    // The sheet was cancelled or closed: nothing by default.
    void OnCancel() override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void FillPage(PROPSHEETPAGEW& page);

    CPropertySheet* m_pSheet = nullptr;
};
