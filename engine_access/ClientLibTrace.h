// ClientLibTrace: one printf-style line to the debugger output, the only report of a
// client library that fails to load.
#pragma once

void ClientLibTrace(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(gnu_printf, 1, 2)))
#endif
    ;
