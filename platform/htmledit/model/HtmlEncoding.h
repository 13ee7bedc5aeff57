// Bytes of an HTML file to text and back.
#pragma once
#include <string>
#include <string_view>

namespace htmledit {

// Byte-order mark first, then a charset named by a meta element in the first 1024
// bytes, then UTF-8 when the bytes are valid UTF-8, else the whole file through the
// system code page. Never fails: in UTF-8 and UTF-16 undecodable bytes become U+FFFD;
// through a code page the system's converter decides what they become.
std::wstring DecodeHtmlBytes(std::string_view bytes);

std::wstring DecodeUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::wstring_view text, bool byteOrderMark);
void AppendUtf8(std::wstring_view text, std::string& out);

// The charset named by a meta element near the start, lower case; "" when none.
std::string SniffMetaCharset(std::string_view bytes);

// Platform code pages (HtmlCodePage*.cpp). False when the charset is unknown there.
bool DecodeNamedCharset(const std::string& charset, std::string_view bytes, std::wstring& out);
std::wstring DecodeSystemCodePage(std::string_view bytes);
// `text` in Windows code page `codePage` (932, 1252, …); false when a character has no
// exact form there (no best fit) or the code page is unknown.
bool EncodeCodePage(unsigned codePage, std::wstring_view text, std::string& out);

}  // namespace htmledit
