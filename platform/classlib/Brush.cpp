/*
 * Creates, deletes and queries the one GDI brush held in the UniqueGdiObject member.
 */
#include "Brush.h"

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_hObject)
        return FALSE;
    m_hObject.reset(::CreateSolidBrush(color));
    return m_hObject ? TRUE : FALSE;
}

BOOL CBrush::DeleteObject()
{
    // Released first, so the member is empty afterwards even when ::DeleteObject fails.
    const HBRUSH brush = m_hObject.release();
    return brush ? ::DeleteObject(brush) : FALSE;
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
    if (!m_hObject || !logBrush)
        return 0;
    return GetObjectW(m_hObject.get(), sizeof(LOGBRUSH), logBrush);
}
