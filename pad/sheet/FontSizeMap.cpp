#include "FontSizeMap.h"

void FontSizeMap::Fill()
{
    entries.clear();
    for (int size = 8; size <= 20; ++size) {
        CString text;
        text.Format(L"%dpt", size);
        entries[size] = text;
    }
}
