// CVerbsmithDlg: one row with a check box per supported extension; a ticked box means
// the direct-translation verb is registered for it. OK applies every row.
#pragma once
#include "classlib.h"

#include <string>
#include <vector>

class CVerbsmithDlg : public CDialog {
public:
    // Neither pointer is owned; both must outlive the dialog and stay unchanged while
    // it runs, because the rows point into the extension list.
    CVerbsmithDlg(const std::vector<std::wstring>* extensions, const std::wstring* dreskelPath,
                  CWnd* parent = nullptr);
    ~CVerbsmithDlg() override;

    // Rebuilds the rows from the extension list and the registry.
    void FillFileTypeList();
    // Registers the ticked extensions, then removes the cleared ones; TRUE when all succeeded.
    BOOL ApplyCheckStates();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnBnClickedAbout();

    DECLARE_MESSAGE_MAP()

private:
    void ShowAbout();

    HICON m_hIcon;
    const std::vector<std::wstring>* m_pExtensions;
    const std::wstring* m_pDreskelPath;
    CListCtrl m_listFileTypes;
};
