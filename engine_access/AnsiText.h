// WideToAnsi / AnsiToWide: narrow text in the ANSI code page of the thread's locale,
// the form in which text is exchanged with the translation libraries and the clipboard.
#pragma once
#include <string>
#include <string_view>

// Converts the whole view (embedded NULs included).
std::string WideToAnsi(std::wstring_view text);
std::wstring AnsiToWide(std::string_view text);

// Convert up to the terminating NUL; a null pointer gives an empty text.
std::string WideToAnsi(const wchar_t* text);
std::wstring AnsiToWide(const char* text);
