// Path utilities on UTF-16 text: SplitString(By), JoinStrings(By), NormalizePath,
// AppendPath(String), StripFileName, GetDirectoryPart.
#pragma once
#include <string>
#include <vector>

std::vector<std::wstring> SplitStringBy(const std::wstring& text, const std::wstring& separator);
std::vector<std::wstring> SplitString(const std::wstring& text, wchar_t separator);
std::wstring JoinStringsBy(const std::vector<std::wstring>& pieces, const std::wstring& separator);
std::wstring JoinStrings(const std::vector<std::wstring>& pieces, wchar_t separator);

// Removes "." pieces and "name\.." pairs; keeps a trailing backslash.
void NormalizePath(std::wstring& path);
// path + text, normalised; a null text appends nothing.
std::wstring AppendPathString(const std::wstring& path, const wchar_t* text);
std::wstring& AppendPath(std::wstring& path, const wchar_t* text);

// Keeps the text up to and including its last backslash (none: empty).
void StripFileName(std::wstring& path);
std::wstring GetDirectoryPart(const std::wstring& path);
