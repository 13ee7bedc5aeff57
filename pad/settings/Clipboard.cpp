#include "Clipboard.h"

#include "AnsiText.h"
#include "ScopeExit.h"

#include <cstring>
#include <cwchar>

namespace {

// Calls `read(data, bytes)` on the locked block of `format`; false when any step fails.
// The clipboard is opened without an owner and never waited for.
template <typename Read>
bool ReadClipboardBlock(UINT format, Read read)
{
    if (!IsClipboardFormatAvailable(format))
        return false;
    if (!OpenClipboard(nullptr))
        return false;
    // Closed and unlocked on every way out.
    const ScopeExit closeClipboard([] { CloseClipboard(); });
    HANDLE handle = GetClipboardData(format);
    if (!handle)
        return false;
    const void* data = GlobalLock(handle);
    if (!data)
        return false;
    const ScopeExit unlock([handle] { GlobalUnlock(handle); });
    const SIZE_T bytes = GlobalSize(handle);
    if (bytes == 0)
        return false;
    read(data, bytes);
    return true;
}

}  // namespace

std::string AnsiTextOfBlock(const void* data, SIZE_T bytes)
{
    const char* chars = static_cast<const char*>(data);
    const void* nul = std::memchr(chars, '\0', bytes);
    return std::string(chars, nul ? static_cast<const char*>(nul) - chars : bytes);
}

std::wstring UnicodeTextOfBlock(const void* data, SIZE_T bytes)
{
    // An odd last byte is no whole unit.
    const wchar_t* units = static_cast<const wchar_t*>(data);
    return std::wstring(units, wcsnlen(units, bytes / sizeof(wchar_t)));
}

std::string GetClipboardAnsiText()
{
    std::string text;
    ReadClipboardBlock(CF_TEXT, [&](const void* data, SIZE_T bytes) { text = AnsiTextOfBlock(data, bytes); });
    return text;
}

std::wstring GetClipboardUnicodeText()
{
    std::wstring text;
    ReadClipboardBlock(CF_UNICODETEXT,
                       [&](const void* data, SIZE_T bytes) { text = UnicodeTextOfBlock(data, bytes); });
    return text;
}

CString GetClipboardText()
{
    // The wide form first: the narrow one holds only what the ANSI code page can, and the
    // system offers it beside any wide text.
    if (IsClipboardFormatAvailable(CF_UNICODETEXT))
        return CString(GetClipboardUnicodeText());
    if (IsClipboardFormatAvailable(CF_TEXT))
        return CString(AnsiToWide(GetClipboardAnsiText()));
    return CString();
}
