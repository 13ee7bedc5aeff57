/*
 * Converts a UTF-8 answer to UTF-16 in three steps. The bytes are copied into one memory stream,
 * MLang's stream conversion writes code page 1200 into a second stream, and that output is read
 * back through a page buffer. Both streams must be rewound before the conversion runs.
 */
#include "AnswerConversion.h"

#include "MultiLanguage.h"
#include "SmartHeapPtr.h"
#include "StreamHelpers.h"

#include <climits>

HRESULT ConvertUtf8Answer(const std::vector<BYTE>& answer, std::wstring& text)
{
    text.clear();
    if (answer.empty())
        return S_OK;
    // The stream Write takes a ULONG byte count, so a larger answer cannot be passed whole.
    if (answer.size() > ULONG_MAX)
        return E_FAIL;

    const ComPtr<IStream> source = CreateMemoryStream(nullptr, 0);
    if (!source)
        return E_FAIL;
    HRESULT hr = source->Write(answer.data(), static_cast<ULONG>(answer.size()), nullptr);
    if (FAILED(hr))
        return hr;
    const ComPtr<IStream> destination = CreateMemoryStream(nullptr, 0);
    if (!destination)
        return E_FAIL;
    if (FAILED(hr = SeekStreamToStart(source.get())) || FAILED(hr = SeekStreamToStart(destination.get())))
        return hr;

    DWORD state = 0;
    hr = ConvertStreamCodePage(&state, 0, nullptr, CP_UTF8, 1200, source.get(), destination.get());
    if (FAILED(hr))
        return hr;

    CSmartHeapPtrT<wchar_t, CVirtualAllocator> buffer;
    hr = buffer.ReadStream(destination.get(), true);
    if (FAILED(hr))
        return hr;
    if (buffer.get()) {
        const wchar_t* begin = buffer.get();
        const wchar_t* end = begin + buffer.count();
        const wchar_t* stop = begin;
        // The text ends at the first NUL unit or at the buffer's end, whichever comes first.
        while (stop != end && *stop != L'\0')
            ++stop;
        text.assign(begin, stop);
    }
    return S_OK;
}
