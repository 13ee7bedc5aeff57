// GuardCallback: the body of a procedure that Win32 calls (a subclass, dialog or hook
// procedure). No exception may unwind through the system's frames: one that comes is
// reported to the debugger and the procedure answers `failed`, as the class library's
// dispatcher does for the window procedures it runs.
#pragma once
#include <windows.h>

#include <utility>

template <class Result, class Body>
Result GuardCallback(Result failed, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        OutputDebugStringW(L"Unhandled exception in a callback\n");
        return failed;
    }
}
