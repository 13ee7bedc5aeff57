/*
 * Pairs one WM_PAINT's BeginPaint and EndPaint with the object's lifetime, and does neither for a
 * null window.
 */
#include "PaintDC.h"

#include "Wnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    if (m_hWnd)
        m_hDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    if (m_hWnd)
        EndPaint(m_hWnd, &m_ps);
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon)
{
    return m_hDC && icon && ::DrawIcon(m_hDC, x, y, icon);
}
