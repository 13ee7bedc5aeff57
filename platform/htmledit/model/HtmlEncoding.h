// Bytes of an HTML file to text and back.
#pragma once
#include <string>
#include <string_view>

namespace htmledit {

// Byte-order mark first; then UTF-16 without one where the bytes leave no doubt; then
// a charset named by a meta element in the first 1024 bytes; then UTF-8 when the bytes
// are UTF-8 but for a few invalid sequences; else the whole file through the system
// code page. Never fails: in UTF-8, UTF-16 and the Japanese encodings undecodable
// bytes become U+FFFD; through a code page the system's converter decides.
std::wstring DecodeHtmlBytes(std::string_view bytes);

// Each invalid sequence (its longest valid beginning) becomes one U+FFFD, as browsers
// decode.
std::wstring DecodeUtf8(std::string_view bytes);
// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::wstring_view text, bool byteOrderMark);
void AppendUtf8(std::wstring_view text, std::string& out);

// UTF-16 without a byte-order mark: the file starts with a character of text in one
// byte order, every unit of that order's ASCII shape is one of text (no NUL, no control
// character but blanks) and its NUL bytes fall mostly on that side.
enum class Utf16Order { None, LittleEndian, BigEndian };
Utf16Order SniffUtf16(std::string_view bytes);

// The charset named by a meta element in the first 1024 bytes, found as browsers look
// (comments and other tags skipped, every attribute read), lower case; "" when none
// that this build can read.
std::string SniffMetaCharset(std::string_view bytes);

// Whether DecodeHtmlBytes reads a charset of this (lower-case) name.
bool IsReadableCharset(const std::string& charset);

// Our own decoders of the Japanese mail and web encodings (HtmlJapanese.cpp).
std::wstring DecodeIso2022Jp(std::string_view bytes);
std::wstring DecodeEucJp(std::string_view bytes);

// Platform code pages (HtmlCodePage*.cpp). False when the charset is unknown there.
bool HasNamedCharset(const std::string& charset);
bool DecodeNamedCharset(const std::string& charset, std::string_view bytes, std::wstring& out);
std::wstring DecodeSystemCodePage(std::string_view bytes);
// `text` in Windows code page `codePage` (932, 1252, …); false when a character has no
// exact form there (no best fit) or the code page is unknown.
bool EncodeCodePage(unsigned codePage, std::wstring_view text, std::string& out);

}  // namespace htmledit
