// CListCtrl: a list-view control of a dialog, bound by DDX_Control.
#pragma once
#include "Wnd.h"

#include <commctrl.h>

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    DWORD GetExtendedStyle() const;
    // The previous extended style.
    DWORD SetExtendedStyle(DWORD exStyle);
    // The new column's index, or -1.
    int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1);
    HWND GetHeaderCtrl() const;

    int GetItemCount() const;
    BOOL DeleteAllItems();
    // A sorting control puts the row where its text belongs: the index it answers is
    // the row's place (-1 on failure), not necessarily `item`.
    int InsertItem(int item, LPCWSTR text);
    // The row's check box (LVS_EX_CHECKBOXES).
    BOOL SetCheck(int item, BOOL check = TRUE);
    BOOL GetCheck(int item) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
};
