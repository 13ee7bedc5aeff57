// RTF text pieces: escaped characters and font-table entries.
#pragma once
#include <string>

namespace htmledit {

// Appends one UTF-16 unit as RTF text: \ { } escaped, tab as \tab, other control
// characters dropped, anything past ASCII as \uN?.
void AppendRtfChar(std::string& out, wchar_t c);
// "{\fN\fnil Face;}"; a face past ASCII is written in code page 932 with \fcharset128.
// false when the face cannot be written faithfully.
bool RtfFontEntry(const std::wstring& face, int index, std::string& entry);

}  // namespace htmledit
