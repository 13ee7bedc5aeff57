// Narrow text of the thread's ANSI code page (CP_THREAD_ACP) to and from UTF-16.
#pragma once
#include <string>
#include <string_view>

// Characters the code page cannot hold become its default character; invalid byte
// sequences become U+FFFD or are dropped as the system decides. Never fails: a text
// too long for the conversion calls gives "".
std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
