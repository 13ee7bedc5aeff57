/*
 * Wraps a list-view control. Each method fills an LVCOLUMNW or LVITEMW on the stack, sends the
 * matching LVM_ message to the window and casts the reply. The structures live only for that
 * SendMessage call. A null text is sent as an empty string.
 */
#include "ListCtrl.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
// State image 1 is the cleared box, 2 the ticked one.
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);
}  // namespace

DWORD CListCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(exStyle)));
}

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width)
{
    LVCOLUMNW lvc{};
    lvc.mask = LVCF_TEXT | LVCF_FMT;
    lvc.fmt = format;
    lvc.pszText = const_cast<LPWSTR>(heading ? heading : L"");
    // A negative width leaves LVCF_WIDTH out of the mask, so cx is not read.
    if (width >= 0) {
        lvc.mask |= LVCF_WIDTH;
        lvc.cx = width;
    }
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&lvc)));
}

HWND CListCtrl::GetHeaderCtrl() const
{
    return reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
}

int CListCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

BOOL CListCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

int CListCtrl::InsertItem(int item, LPCWSTR text)
{
    LVITEMW lvi{};
    lvi.mask = LVIF_TEXT;
    lvi.iItem = item;
    lvi.pszText = const_cast<LPWSTR>(text ? text : L"");
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&lvi)));
}

BOOL CListCtrl::SetCheck(int item, BOOL check)
{
    LVITEMW lvi{};
    // stateMask limits LVM_SETITEMSTATE to the state-image bits, so the row's selection and focus
    // bits stay as they are.
    lvi.stateMask = LVIS_STATEIMAGEMASK;
    lvi.state = check ? kChecked : kUnchecked;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi)));
}

BOOL CListCtrl::GetCheck(int item) const
{
    const auto state =
        static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_STATEIMAGEMASK));
    // Compares the whole state-image field, so a row with no state image (0), or with any index
    // but 2, answers FALSE.
    return (state & LVIS_STATEIMAGEMASK) == kChecked;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    LVITEMW lvi{};
    // LVIF_PARAM alone makes LVM_SETITEMW change only lParam, not the text or state.
    lvi.mask = LVIF_PARAM;
    lvi.iItem = item;
    lvi.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&lvi)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEMW lvi{};
    lvi.mask = LVIF_PARAM;
    lvi.iItem = item;
    // A failed LVM_GETITEMW answers 0, the same value as a row whose data is 0.
    if (!SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&lvi)))
        return 0;
    return static_cast<DWORD_PTR>(lvi.lParam);
}
