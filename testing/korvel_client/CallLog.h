// Appends one line per call to the file named by KORVEL_CLIENT_LOG:
// "<module> <entry point> <arguments>"; nothing when the variable is not set.
#pragma once
#include <string>

void LogCall(const std::wstring& moduleName, const std::string& line);
// A value with backslash, CR, LF and TAB escaped, so one call stays one line.
std::string Escape(const std::string& text);
std::string Hex(const void* data, size_t size);
