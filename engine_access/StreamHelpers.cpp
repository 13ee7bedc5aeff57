/*
 * Builds memory streams backed by an HGLOBAL from byte buffers and handles common IStream chores:
 * rewinding, reading the size through Stat, and copying one whole stream into another.
 * CreateMemoryStream wraps the raw, caller-owned pointer from CreateStreamOnBuffer in a ComPtr.
 * CopyStream uses GetStreamSize and SeekStreamToStart before IStream::CopyTo.
 */
#include "StreamHelpers.h"

IStream* CreateStreamOnBuffer(const void* data, ULONG byteCount)
{
    // Null data is accepted only with a zero count, which gives an empty stream.
    if (!data && byteCount > 0)
        return nullptr;
    ComPtr<IStream> stream;
    // With a null HGLOBAL and TRUE, the stream allocates its own memory and frees it when the last
    // reference goes.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) || !stream)
        return nullptr;
    if (byteCount > 0) {
        if (FAILED(stream->Write(data, byteCount, nullptr)))
            return nullptr;
        // Write leaves the position at the end, so the stream is rewound for whoever reads it
        // next.
        SeekStreamToStart(stream.get());
    }
    // detach hands this reference to the caller without releasing it.
    return stream.detach();
}

ComPtr<IStream> CreateMemoryStream(const void* data, ULONG byteCount)
{
    ComPtr<IStream> stream;
    stream.attach(CreateStreamOnBuffer(data, byteCount));
    return stream;
}

HRESULT SeekStreamToStart(IStream* stream)
{
    if (!stream)
        return E_FAIL;
    try {
        ComPtr<IStream> hold(stream);
        LARGE_INTEGER zero{};
        return stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT GetStreamSize(IStream* stream, ULONGLONG* size)
{
    if (!stream)
        return E_FAIL;
    if (!size)
        return E_POINTER;
    try {
        ComPtr<IStream> hold(stream);
        *size = 0;
        STATSTG stat{};
        const HRESULT hr = stream->Stat(&stat, STATFLAG_NONAME);
        if (FAILED(hr))
            return hr;
        *size = stat.cbSize.QuadPart;
        return hr;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT CopyStream(IStream* source, IStream* destination)
{
    if (!source || !destination)
        return E_FAIL;
    ComPtr<IStream> holdSource(source), holdDestination(destination);
    ULONGLONG size = 0;
    HRESULT hr = GetStreamSize(source, &size);
    if (FAILED(hr))
        return hr;
    // Both streams are rewound, so CopyTo reads from the source's first byte and writes the
    // destination from its start, for the full size.
    if (FAILED(hr = SeekStreamToStart(source)) || FAILED(hr = SeekStreamToStart(destination)))
        return hr;
    ULARGE_INTEGER count;
    count.QuadPart = size;
    return source->CopyTo(destination, count, nullptr, nullptr);
}
