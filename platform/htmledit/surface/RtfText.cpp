/*
 * Turns wide text into RTF pieces. AppendRtfChar escapes one character at a time, and RtfFontEntry
 * builds one font-table entry. A face in plain ASCII goes in as written; any other face is encoded
 * in the given code page and tagged with that page's charset.
 */
#include "RtfText.h"

#include "HtmlEncoding.h"
#include "SurfaceFormat.h"

namespace htmledit {

void AppendRtfChar(std::string& out, wchar_t c)
{
    if (c == L'\\' || c == L'{' || c == L'}') {
        out.push_back('\\');
        out.push_back(static_cast<char>(c));
    } else if (c == L'\t') {
        out += "\\tab ";
    } else if (c < 0x20) {
        // other control characters have no place in the text
    } else if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else {
        out += "\\u";
        out += std::to_string(static_cast<int>(static_cast<short>(c)));
        out.push_back('?');
    }
}

bool RtfFontEntry(const std::wstring& face, int index, std::string& entry, const RtfCodePage& codePage)
{
    entry = "{\\f" + std::to_string(index) + "\\fnil";
    bool ascii = true;
    for (wchar_t c : face)
        if (c < 0x20 || c >= 0x7f || c == L';' || c == L'{' || c == L'}' || c == L'\\')
            ascii = false;
    if (ascii) {
        entry += ' ';
        entry.append(face.begin(), face.end());
        entry += ";}";
        return true;
    }
    std::string bytes;
    // On false, entry still holds the prefix written so far.
    if (!EncodeCodePage(codePage.codePage, face, bytes) || bytes.empty() || bytes.size() > 2 * kFaceChars + 2)
        return false;
    entry += "\\fcharset" + std::to_string(codePage.charset) + " ";
    static const char kHex[] = "0123456789abcdef";
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        // High bytes and RTF delimiters become \'hh, e.g. 0xE9 becomes \'e9.
        if (b >= 0x80 || b == ';' || b == '\\' || b == '{' || b == '}') {
            entry += "\\'";
            entry.push_back(kHex[b >> 4]);
            entry.push_back(kHex[b & 15]);
        } else {
            entry.push_back(static_cast<char>(b));
        }
    }
    entry += ";}";
    return true;
}

}  // namespace htmledit
