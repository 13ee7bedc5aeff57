// RTF text pieces: escaped characters and font-table entries.
#pragma once
#include <string>

namespace htmledit {

// The ANSI code page the RTF is written in (\ansicpgN) and that code page's character
// set (\fcharsetN): the font table names a face past ASCII in it.
struct RtfCodePage {
    unsigned codePage = 1252;
    int charset = 0;
};

// Appends one UTF-16 unit as RTF text: \ { } escaped, tab as \tab, other control
// characters dropped, anything past ASCII as \uN?.
void AppendRtfChar(std::string& out, wchar_t c);
// "{\fN\fnil Face;}"; a face past ASCII is written in `codePage` with its \fcharsetN.
// false when the face cannot be written faithfully.
bool RtfFontEntry(const std::wstring& face, int index, std::string& entry, const RtfCodePage& codePage);

}  // namespace htmledit
