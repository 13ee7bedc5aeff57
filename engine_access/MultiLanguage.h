// MLang code-page conversion between streams: CreateMultiLanguage, ConvertStreamCodePage.
#pragma once
#include <windows.h>
#include <mlang.h>

#include "ComPtr.h"

// The system's MLang service, or null when it cannot be created.
ComPtr<IMultiLanguage> CreateMultiLanguage();

HRESULT ConvertStreamCodePage(DWORD* state, DWORD flags, wchar_t* fallback, DWORD sourceCodePage,
                              DWORD destinationCodePage, IStream* source, IStream* destination);
