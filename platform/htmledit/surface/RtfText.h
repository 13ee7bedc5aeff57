// RTF text pieces: escaped characters, font-table entries and the character set of a
// code page.
#pragma once
#include <windows.h>

#include <string>

namespace htmledit {

// Appends one UTF-16 unit as RTF text: \ { } escaped, tab as \tab, other control
// characters dropped, anything past ASCII as \uN?.
void AppendRtfChar(std::string& out, wchar_t c);
// "{\fN\fnil Face;}"; a face past ASCII is written in `codePage` (CP_ACP: the system's)
// with that code page's \fcharsetN. false when the face cannot be written faithfully.
bool RtfFontEntry(const std::wstring& face, int index, std::string& entry, UINT codePage);
// The GDI character set of `codePage` (CP_ACP: the system's); DEFAULT_CHARSET for one
// that has none.
BYTE RtfCharset(UINT codePage);
// `codePage` itself, or the system's ANSI code page for CP_ACP.
UINT RtfCodePage(UINT codePage);

}  // namespace htmledit
