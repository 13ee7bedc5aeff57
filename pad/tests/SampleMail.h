// A synthetic quoted mail for the benchmarks: paragraphs of quoted, hard-wrapped lines
// with numbers broken across lines, CRLF line ends, `bytes` of UTF-16.
#pragma once
#include <string>

inline std::wstring MakeMail(size_t bytes)
{
    std::wstring mail;
    const size_t units = bytes / sizeof(wchar_t);
    mail.reserve(units + 256);
    for (int paragraph = 0; mail.size() < units; ++paragraph) {
        for (int line = 0; line < 5 && mail.size() < units; ++line) {
            mail += paragraph % 3 ? L"> > " : L"";
            mail += L"This is line " + std::to_wstring(line) + L" of paragraph " + std::to_wstring(paragraph);
            mail += line % 2 ? L" costs 1," : L", with 日本語 text.";
            mail += L"\r\n";
        }
        mail += L"\r\n";
    }
    mail.resize(units);
    return mail;
}
