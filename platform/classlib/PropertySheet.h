// CPropertySheet: the system's property sheet with pages of CPropertyPage, run
// modally. m_psh is the header handed to PropertySheetW; callers may add flags
// (PSH_NOAPPLYNOW hides the Apply button) and a callback of their own (PSH_USECALLBACK),
// which still runs. Like a dialog, the sheet opens centred on its owner; a page that
// places the sheet in its OnInitDialog, or the caller's callback, has the last word.
// Keys always reach the shown page: a page switch takes the focus along.
//
//   CPropertySheet sheet(L"設定");
//   sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
//   FirstPage first; sheet.AddPage(&first);     // pages are not owned
//   if (sheet.DoModal() == IDOK) ...
#pragma once
#include "Wnd.h"

#include <prsht.h>

#include <vector>

class CPropertyPage;

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    // No parent: the owner is chosen when the sheet runs (CWnd::GetSafeOwner).
    explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);

    // Runs the sheet with its owner disabled until OK, Cancel, the close box or
    // EndDialog: IDOK when OK was accepted, IDCANCEL otherwise, the result given to
    // EndDialog when a page called it, -1 when the sheet could not be created.
    virtual INT_PTR DoModal();
    // Ends the running sheet with `result` once the current message is handled.
    void EndDialog(int result);

    PROPSHEETHEADERW m_psh{};

protected:
    bool IsModalLoop() const override { return m_running; }

private:
    friend class CPropertyPage;
    // A page accepted the sheet's OK.
    void PageApplied() { m_applied = true; }
    INT_PTR RunModalLoop(HWND sheet);
    // The sheet's callback: centres the new sheet before it is shown, then runs the
    // caller's callback.
    static int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM lParam);

    CString m_caption;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_pages;
    bool m_running = false;
    bool m_ended = false;
    bool m_applied = false;
    int m_endResult = IDCANCEL;
};
