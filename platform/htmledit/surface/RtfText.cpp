// RTF text pieces shared by the writer and the reader.
#include "RtfText.h"

#include <windows.h>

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

bool RtfFontEntry(const std::wstring& face, int index, std::string& entry)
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
    char bytes[LF_FACESIZE * 2 + 2];
    BOOL lossy = FALSE;
    const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, face.c_str(), static_cast<int>(face.size()),
                                      bytes, sizeof bytes, nullptr, &lossy);
    if (n <= 0 || lossy)
        return false;
    entry += "\\fcharset128 ";
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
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
