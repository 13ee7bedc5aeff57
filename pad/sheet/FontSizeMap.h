// FontSizeMap: the point sizes the size combo box offers, 8 to 20, with their texts.
#pragma once
#include "CString.h"

#include <map>

class FontSizeMap {
public:
    using Map = std::map<int, CString>;

    FontSizeMap() { Fill(); }
    // Starts again from nothing: "8pt" to "20pt".
    void Fill();

    const Map& Entries() const { return m_entries; }

private:
    Map m_entries;
};
