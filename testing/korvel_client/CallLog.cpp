/*
 * Writes call records for the test doubles. LogCall appends one line to a file named by an
 * environment variable, and Escape and Hex turn argument values into text that keeps each record
 * on one line.
 */
#include "CallLog.h"

#include "Script.h"

#include <windows.h>

void LogCall(const std::wstring& moduleName, const std::string& line)
{
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableW(L"KORVEL_CLIENT_LOG", path, MAX_PATH);
    // A result of MAX_PATH or more means the name did not fit, so no line is written.
    if (n == 0 || n >= MAX_PATH)
        return;
    // The file is opened per line for appending, with wide sharing, so several modules can log to
    // one file.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = WideToUtf8(moduleName) + " " + line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::string Hex(const void* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        // Each byte becomes two lowercase digits, high half first, so bytes 1f a0 give "1fa0".
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}
