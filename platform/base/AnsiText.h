// WideToAnsi / AnsiToWide: narrow text in the ANSI code page of the thread's locale,
// the form in which text is exchanged with the translation libraries and the clipboard.
#pragma once
#include <windows.h>

#include <climits>
#include <string>
#include <string_view>

// Converts the whole view (embedded NULs included).
inline std::string WideToAnsi(std::wstring_view text)
{
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int length = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string out(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), length, out.data(), needed, nullptr, nullptr);
    return out;
}

inline std::wstring AnsiToWide(std::string_view text)
{
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, nullptr, 0);
    if (needed <= 0)
        return {};
    std::wstring out(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, out.data(), needed);
    return out;
}

// Convert up to the terminating NUL; a null pointer gives an empty text.
inline std::string WideToAnsi(const wchar_t* text)
{
    return text ? WideToAnsi(std::wstring_view(text)) : std::string();
}

inline std::wstring AnsiToWide(const char* text)
{
    return text ? AnsiToWide(std::string_view(text)) : std::wstring();
}
