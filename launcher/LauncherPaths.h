// Paths of the launcher: its settings file, the manual's document, and quoting for
// the viewer's command line.
#pragma once
#include <string>

// Full path of Guidestart.ini beside the running program, or "".
std::wstring GetSettingsFilePath();

// `relativePath` joined to the running program's folder, or "".
std::wstring GetAbsoluteDocumentPath(const std::wstring& relativePath);

// `path` enclosed in double quotes when it contains a blank.
std::wstring QuotePathIfSpaces(const std::wstring& path);
