// AutoWaitCursor: the wait cursor for the length of a scope.
#pragma once
#include <windows.h>

class AutoWaitCursor {
public:
    AutoWaitCursor() : previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    virtual ~AutoWaitCursor() { SetCursor(previous); }
    AutoWaitCursor(const AutoWaitCursor&) = delete;
    AutoWaitCursor& operator=(const AutoWaitCursor&) = delete;

private:
    HCURSOR previous;
};
