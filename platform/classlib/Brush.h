// CBrush: the move-only owner of one GDI brush (DeleteObject when it ends).
#pragma once
#include <windows.h>

class CBrush {
public:
    CBrush() = default;
    CBrush(CBrush&& other) noexcept : m_hObject(other.m_hObject) { other.m_hObject = nullptr; }
    CBrush& operator=(CBrush&& other) noexcept;
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;
    virtual ~CBrush() { DeleteObject(); }

    HBRUSH GetSafeHandle() const { return m_hObject; }
    operator HBRUSH() const { return m_hObject; }

    // Fails when a brush is held already.
    BOOL CreateSolidBrush(COLORREF color);
    // Deletes the held brush; FALSE when there was none.
    BOOL DeleteObject();
    // GetObjectW of the held brush; 0 when there is none.
    int GetLogBrush(LOGBRUSH* logBrush) const;

private:
    HBRUSH m_hObject = nullptr;
};
