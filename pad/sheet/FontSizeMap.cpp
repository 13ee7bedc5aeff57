/*
 * Rebuilds the map as keys 8 to 20, each with text like "12pt".
 */
#include "FontSizeMap.h"

void FontSizeMap::Fill()
{
    m_entries.clear();
    for (int size = 8; size <= 20; ++size) {
        CString text;
        text.Format(L"%dpt", size);
        m_entries[size] = text;
    }
}
