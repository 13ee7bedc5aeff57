// ConvertUtf8Answer: a translation library's UTF-8 answer as UTF-16, through two memory
// streams, MLang and a page buffer.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// S_OK with the text up to its first NUL unit; a failing step's HRESULT otherwise.
HRESULT ConvertUtf8Answer(const std::vector<BYTE>& answer, std::wstring& text);
