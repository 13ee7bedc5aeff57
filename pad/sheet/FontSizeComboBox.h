// FontSizeComboBox: the point sizes 8 to 20 ("8pt" ... "20pt"), each item pointing at
// its size in the combo box's own FontSizeMap.
#pragma once
#include "FontSizeMap.h"
#include "classlib.h"

class FontSizeComboBox : public CComboBox {
    DECLARE_DYNCREATE(FontSizeComboBox)
public:
    void AddSizes();
    // The first item of `size`, or -1.
    int FindSize(int size) const;
    // -1 (the selection stays) when no item has `size`, else CB_SETCURSEL's answer.
    int SelectSize(int size);
    // 12 when nothing is selected or the item carries no size.
    int GetSelectedSize() const;

protected:
    // Fills the list and selects 8pt when the page binds the control.
    void PreSubclassWindow() override;
    DECLARE_MESSAGE_MAP()

private:
    FontSizeMap m_sizes;
};
