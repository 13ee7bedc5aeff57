// HTML files on disk for the editing document: reading with limits, writing without
// losing the old file, and the UTF-8 form with its meta charset.
#pragma once
#include "HtmlDocument.h"

#include <windows.h>

#include <string>

namespace htmledit {

enum class ReadResult { Ok, Failed, TooLarge, Binary };

// Larger files are refused: the editor cannot show them usefully.
constexpr unsigned long long kMaxHtmlFileBytes = 64ull * 1024 * 1024;

// Reads the whole file into `bytes`. Binary: NUL bytes in a file that is not UTF-16.
ReadResult ReadHtmlFile(const wchar_t* path, std::string& bytes);
// Writes `bytes` to a file beside `path` and then puts it in place, so that a failed
// write leaves the old file as it was. The Win32 error, 0 on success.
DWORD WriteFileReplacing(const wchar_t* path, const std::string& bytes);
// The document as UTF-8 whose head declares that charset (and no other); the model
// itself is not changed.
std::string SaveAsUtf8WithMetaCharset(Document& document);

}  // namespace htmledit
