// JoinKeyPath: registry key paths joined by the append rule of boost.filesystem's path
// in its Windows form, so that parts meet at exactly one backslash.
#pragma once
#include <string>

std::wstring JoinKeyPath(const std::wstring& first, const std::wstring& second);
