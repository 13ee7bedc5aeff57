// AutoWaitCursor: the wait cursor for the length of a scope.
#pragma once
#include <windows.h>

class AutoWaitCursor {
public:
    AutoWaitCursor() : m_previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    virtual ~AutoWaitCursor() { SetCursor(m_previous); }
    AutoWaitCursor(const AutoWaitCursor&) = delete;
    AutoWaitCursor& operator=(const AutoWaitCursor&) = delete;

private:
    HCURSOR m_previous;
};
