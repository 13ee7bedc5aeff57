// Reading the clipboard's text. AutoCloseClipboard and AutoGlobalUnlock close the
// clipboard and unlock its memory on every way out.
#pragma once
#include <windows.h>

#include <string>

#include "CString.h"

class AutoCloseClipboard {
public:
    AutoCloseClipboard() = default;
    virtual ~AutoCloseClipboard() { CloseClipboard(); }
    AutoCloseClipboard(const AutoCloseClipboard&) = delete;
    AutoCloseClipboard& operator=(const AutoCloseClipboard&) = delete;
};

class AutoGlobalUnlock {
public:
    explicit AutoGlobalUnlock(HGLOBAL handle) : handle(handle) {}
    virtual ~AutoGlobalUnlock()
    {
        if (handle)
            GlobalUnlock(handle);
    }
    AutoGlobalUnlock(const AutoGlobalUnlock&) = delete;
    AutoGlobalUnlock& operator=(const AutoGlobalUnlock&) = delete;

private:
    HGLOBAL handle;
};

// The text of one locked clipboard block of `bytes` bytes: up to the first NUL, or the
// whole block (whole UTF-16 units only) when it holds none.
std::string AnsiTextOfBlock(const void* data, SIZE_T bytes);
std::wstring UnicodeTextOfBlock(const void* data, SIZE_T bytes);

// The clipboard's text: the narrow form through the thread's ANSI code page when it is
// offered, else the UTF-16 form; "" when there is none or the clipboard cannot be read.
CString GetClipboardText();
// CF_TEXT bytes up to the first NUL (or the whole block), unconverted; "" on any failure.
std::string GetClipboardAnsiText();
// CF_UNICODETEXT units up to the first NUL (or all whole units); "" on any failure.
std::wstring GetClipboardUnicodeText();
