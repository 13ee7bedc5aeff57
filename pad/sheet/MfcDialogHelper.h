// MfcDialogHelper<T>: the check boxes, enabled state and texts of dialog T's controls
// by id, for T deriving from it. A missing control makes a setter do nothing and a
// reader give false or an empty text.
#pragma once
#include "classlib.h"

template <class T>
class MfcDialogHelper {
public:
    virtual ~MfcDialogHelper() = default;

    void SetCheck(int id, bool checked) const
    {
        if (CWnd* control = Item(id))
            control->SendMessage(BM_SETCHECK, checked ? 1 : 0);
    }
    // True exactly when the box is ticked (BST_CHECKED).
    bool IsChecked(int id) const
    {
        CWnd* control = Item(id);
        return control && control->SendMessage(BM_GETCHECK) == BST_CHECKED;
    }
    void EnableItem(int id, bool enabled) const
    {
        if (CWnd* control = Item(id))
            EnableWindow(control->m_hWnd, enabled ? TRUE : FALSE);
    }
    void SetItemText(int id, const wchar_t* text) const
    {
        if (CWnd* control = Item(id))
            control->SetWindowText(text);
    }
    CString GetItemText(int id) const
    {
        CString text;
        if (CWnd* control = Item(id))
            control->GetWindowText(text);
        return text;
    }

private:
    CWnd* Item(int id) const { return static_cast<const T*>(this)->GetDlgItem(id); }
};
