/*
 * Fills the combo box from its own FontSizeMap when the control is bound, with each item's data
 * pointing at that item's int key in the map. Sizes and items are matched through that data.
 */
#include "FontSizeComboBox.h"

IMPLEMENT_DYNCREATE(FontSizeComboBox, CComboBox)

BEGIN_MESSAGE_MAP(FontSizeComboBox, CComboBox)
END_MESSAGE_MAP()

namespace {
constexpr int kSizeWithoutSelection = 12;

const int* SizeOfData(DWORD_PTR data)
{
    // GetItemData answers CB_ERR on failure, so that value means "no size" and is never
    // dereferenced.
    return data == static_cast<DWORD_PTR>(CB_ERR) ? nullptr : reinterpret_cast<const int*>(data);
}
}  // namespace

void FontSizeComboBox::PreSubclassWindow()
{
    try {
        CComboBox::PreSubclassWindow();
        AddSizes();
        SetCurSel(0);
    } catch (...) {
    }
}

void FontSizeComboBox::AddSizes()
{
    // The pointers stay valid because m_sizes lives as long as the combo box and std::map entries
    // do not move; an item whose insertion fails gets no data.
    for (const auto& [size, text] : m_sizes.Entries()) {
        const int index = AddString(text);
        if (index != CB_ERR && index != CB_ERRSPACE)
            SetItemData(index, reinterpret_cast<DWORD_PTR>(&size));
    }
}

int FontSizeComboBox::FindSize(int size) const
{
    // A linear scan that returns the first item with that size.
    for (int index = 0; index < GetCount(); ++index) {
        const int* itemSize = SizeOfData(GetItemData(index));
        if (itemSize && *itemSize == size)
            return index;
    }
    return -1;
}

int FontSizeComboBox::SelectSize(int size)
{
    const int index = FindSize(size);
    if (index == -1)
        return -1;
    return SetCurSel(index);
}

int FontSizeComboBox::GetSelectedSize() const
{
    const int index = GetCurSel();
    if (index < 0)
        return kSizeWithoutSelection;
    const int* size = SizeOfData(GetItemData(index));
    return size ? *size : kSizeWithoutSelection;
}
