// CBrush: the move-only owner of one GDI brush (DeleteObject when it ends).
#pragma once
#include <windows.h>

#include "HandleTraits.h"

class CBrush {
public:
    CBrush() = default;
    CBrush(CBrush&& other) noexcept = default;
    CBrush& operator=(CBrush&& other) noexcept = default;
    virtual ~CBrush() = default;

    HBRUSH GetSafeHandle() const { return m_hObject.get(); }
    operator HBRUSH() const { return m_hObject.get(); }

    // Fails when a brush is held already.
    BOOL CreateSolidBrush(COLORREF color);
    // Deletes the held brush; FALSE when there was none.
    BOOL DeleteObject();
    // GetObjectW of the held brush; 0 when there is none.
    int GetLogBrush(LOGBRUSH* logBrush) const;

private:
    UniqueGdiObject<HBRUSH> m_hObject;
};
