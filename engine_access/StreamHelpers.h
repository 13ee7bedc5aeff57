// Memory-stream helpers: CreateStreamOnBuffer, CreateMemoryStream, SeekStreamToStart,
// GetStreamSize, CopyStream.
#pragma once
#include <windows.h>
#include <objidl.h>

#include "ComPtr.h"

// A new memory stream holding the bytes, at its start; null on failure. The caller owns it.
IStream* CreateStreamOnBuffer(const void* data, ULONG byteCount);
ComPtr<IStream> CreateMemoryStream(const void* data, ULONG byteCount);

HRESULT SeekStreamToStart(IStream* stream);
HRESULT GetStreamSize(IStream* stream, ULONGLONG* size);
HRESULT CopyStream(IStream* source, IStream* destination);
