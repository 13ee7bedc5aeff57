#include "Brush.h"

CBrush& CBrush::operator=(CBrush&& other) noexcept
{
    if (this != &other) {
        DeleteObject();
        m_hObject = other.m_hObject;
        other.m_hObject = nullptr;
    }
    return *this;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_hObject)
        return FALSE;
    m_hObject = ::CreateSolidBrush(color);
    return m_hObject != nullptr;
}

BOOL CBrush::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    const BOOL deleted = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return deleted;
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
    if (!m_hObject || !logBrush)
        return 0;
    return GetObjectW(m_hObject, sizeof(LOGBRUSH), logBrush);
}
