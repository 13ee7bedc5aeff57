// CRecentFileList: the most-recently-used file list of an application, kept in the
// application's profile under one section with one value per entry ("File1", ...).
#pragma once
#include "CString.h"

#include <vector>

class CCmdUI;

class CRecentFileList {
public:
    // `entryFormat` holds one %d, numbered from 1.
    CRecentFileList(UINT firstId, LPCWSTR section, LPCWSTR entryFormat, int size);
    virtual ~CRecentFileList() = default;
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    int GetSize() const { return static_cast<int>(m_names.size()); }
    // Empty for an unused entry.
    const CString& operator[](int index) const { return m_names.at(index); }

    // Puts `path` (made absolute) first; an entry naming the same file moves up.
    virtual void Add(LPCWSTR path);
    virtual void Remove(int index);
    virtual void ReadList();
    virtual void WriteList();
    // Replaces the menu items from the update element's item on by one item per
    // entry; with no entry the element's item stays, greyed.
    virtual void UpdateMenu(CCmdUI* cmdUI);

private:
    UINT m_firstId;
    CString m_section;
    CString m_entryFormat;
    std::vector<CString> m_names;
    CString m_emptyText;  // the placeholder item's text, shown when the list is empty
};
