// Reading the clipboard's text.
#pragma once
#include <windows.h>

#include <string>

#include "CString.h"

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
