// CComboBox: a combo box of a dialog, bound by DDX_Control.
#pragma once
#include "Wnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    int GetCount() const;
    int GetCurSel() const;
    // -1 clears the selection; CB_ERR when `index` is out of range (or was -1).
    int SetCurSel(int index);
    void ResetContent();
    // The new item's index, CB_ERR or CB_ERRSPACE.
    int AddString(LPCWSTR text);
    // The first item after `startAfter` (wrapping round) whose text begins with
    // `prefix`, ignoring case; CB_ERR when none does.
    int FindString(int startAfter, LPCWSTR prefix) const;
    // The same for an item whose whole text is `text`, ignoring case.
    int FindStringExact(int startAfter, LPCWSTR text) const;
    int SetItemData(int index, DWORD_PTR data);
    // CB_ERR (as a value) for an index out of range.
    DWORD_PTR GetItemData(int index) const;
    // The text of item `index`; empty when there is no such item.
    BOOL GetDroppedState() const;
    void ShowDropDown(BOOL show = TRUE);
};
