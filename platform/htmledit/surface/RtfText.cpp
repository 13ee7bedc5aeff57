#include "RtfText.h"

namespace htmledit {

UINT RtfCodePage(UINT codePage)
{
    return codePage == CP_ACP ? GetACP() : codePage;
}

BYTE RtfCharset(UINT codePage)
{
    CHARSETINFO info{};
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(RtfCodePage(codePage))), &info,
                              TCI_SRCCODEPAGE))
        return DEFAULT_CHARSET;
    return static_cast<BYTE>(info.ciCharset);
}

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

bool RtfFontEntry(const std::wstring& face, int index, std::string& entry, UINT codePage)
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
    const UINT bytesCodePage = RtfCodePage(codePage);
    const BYTE charset = RtfCharset(bytesCodePage);
    // A code page without a character set of its own cannot name such a face.
    const int n = WideCharToMultiByte(bytesCodePage, WC_NO_BEST_FIT_CHARS, face.c_str(),
                                      static_cast<int>(face.size()), bytes, sizeof bytes, nullptr, &lossy);
    if (n <= 0 || lossy || charset == DEFAULT_CHARSET)
        return false;
    entry += "\\fcharset" + std::to_string(charset) + " ";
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
