#include "ClientLibTrace.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>

void ClientLibTrace(const char* format, ...)
{
    char buffer[1000];
    va_list args;
    va_start(args, format);
    const int written = vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (written < 0)
        buffer[0] = '\0';

    // A longer text is cut to what the buffer holds.
    std::string line(buffer);
    if (!line.empty() && line.back() != '\n')
        line += '\n';
    OutputDebugStringA(line.c_str());
}
