/*
 * Wraps the combo box's CB_ messages, one per method, casting the control's LRESULT to each
 * method's return type. A null text argument is sent as an empty string, so the control never
 * receives a null pointer.
 */
#include "ComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

int CComboBox::GetCount() const
{
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}

int CComboBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int index)
{
    // The control's answer, the new index or CB_ERR, is passed back unchanged.
    return static_cast<int>(SendMessage(CB_SETCURSEL, index));
}

void CComboBox::ResetContent()
{
    SendMessage(CB_RESETCONTENT);
}

int CComboBox::AddString(LPCWSTR text)
{
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : L"")));
}

int CComboBox::FindString(int startAfter, LPCWSTR prefix) const
{
    // A startAfter of -1 searches the whole list from the first item.
    return static_cast<int>(
        SendMessage(CB_FINDSTRING, startAfter, reinterpret_cast<LPARAM>(prefix ? prefix : L"")));
}

int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const
{
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, startAfter, reinterpret_cast<LPARAM>(text ? text : L"")));
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, index, static_cast<LPARAM>(data)));
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, index));
}

BOOL CComboBox::GetDroppedState() const
{
    // Any nonzero answer from the control becomes TRUE.
    return SendMessage(CB_GETDROPPEDSTATE) != 0;
}

void CComboBox::ShowDropDown(BOOL show)
{
    SendMessage(CB_SHOWDROPDOWN, show);
}
