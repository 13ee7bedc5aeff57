/*
 * Checks the stream helpers over memory streams: creation from a buffer, size, rewinding and
 * copying, reading into a page-allocated buffer, and code-page conversion through the MLang
 * service. MLang needs COM on the thread, so the Streams fixture initialises it around each test.
 */
#include "MultiLanguage.h"
#include "MultiLanguageIds.h"
#include "SmartHeapPtr.h"
#include "StreamHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Streams : public ::testing::Test {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    // Reads the whole stream from its start, whatever its position. Results are not checked, so a
    // short read leaves zeros.
    static std::string Contents(IStream* stream)
    {
        ULONGLONG size = 0;
        GetStreamSize(stream, &size);
        std::string bytes(static_cast<size_t>(size), '\0');
        SeekStreamToStart(stream);
        ULONG read = 0;
        stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
        return bytes;
    }
};

TEST_F(Streams, BufferStreamsHoldTheBytesAtTheirStart)
{
    // A null buffer is accepted only with a size of zero, which gives an empty stream.
    EXPECT_FALSE(CreateMemoryStream(nullptr, 3));
    const ComPtr<IStream> empty = CreateMemoryStream(nullptr, 0);
    ASSERT_TRUE(empty);
    ULONGLONG size = 99;
    EXPECT_EQ(GetStreamSize(empty.get(), &size), S_OK);
    EXPECT_EQ(size, 0u);

    const ComPtr<IStream> bytes = CreateMemoryStream("abcde", 5);
    ASSERT_TRUE(bytes);
    char first[2] = {};
    ULONG read = 0;
    // A new stream reads from its first byte.
    bytes->Read(first, 2, &read);
    EXPECT_EQ(std::string(first, read), "ab");
    EXPECT_EQ(GetStreamSize(bytes.get(), &size), S_OK);
    EXPECT_EQ(size, 5u);
}

TEST_F(Streams, NullArgumentsAreRefused)
{
    ULONGLONG size = 0;
    const ComPtr<IStream> s = CreateMemoryStream("a", 1);
    EXPECT_EQ(GetStreamSize(nullptr, &size), E_FAIL);
    EXPECT_EQ(GetStreamSize(s.get(), nullptr), E_POINTER);
    EXPECT_EQ(SeekStreamToStart(nullptr), E_FAIL);
    EXPECT_EQ(CopyStream(nullptr, s.get()), E_FAIL);
    EXPECT_EQ(CopyStream(s.get(), nullptr), E_FAIL);
    CSmartHeapPtrT<wchar_t, CVirtualAllocator> buffer;
    EXPECT_EQ(buffer.ReadStream(nullptr, true), E_INVALIDARG);
    // A count of -1 cannot be allocated and fails with E_OUTOFMEMORY.
    EXPECT_EQ(buffer.Allocate(-1), E_OUTOFMEMORY);
}

TEST_F(Streams, CopyStreamCopiesTheWholeSource)
{
    const ComPtr<IStream> source = CreateMemoryStream("12345", 5);
    const ComPtr<IStream> destination = CreateMemoryStream(nullptr, 0);
    char skip[3];
    source->Read(skip, 3, nullptr);  // a moved position does not matter
    // The copy starts from the source's beginning, so all five bytes arrive.
    EXPECT_EQ(CopyStream(source.get(), destination.get()), S_OK);
    EXPECT_EQ(Contents(destination.get()), "12345");
}

TEST_F(Streams, ReadStreamTakesWholeUnitsOfZeroFilledPages)
{
    CSmartHeapPtrT<wchar_t, CVirtualAllocator> buffer;
    const ComPtr<IStream> odd = CreateMemoryStream("a\0b", 3);
    ASSERT_EQ(buffer.ReadStream(odd.get(), true), S_OK);
    // Three bytes hold one whole wchar_t, and the odd byte is left out of the count.
    EXPECT_EQ(buffer.count(), 1);
    EXPECT_EQ(buffer.get()[0], L'a');
    EXPECT_EQ(buffer.get()[1], L'\0');  // the rest of the page is zero

    const ComPtr<IStream> empty = CreateMemoryStream(nullptr, 0);
    // An empty stream answers S_FALSE and leaves the buffer empty, dropping what it held before.
    EXPECT_EQ(buffer.ReadStream(empty.get(), false), S_FALSE);
    EXPECT_EQ(buffer.get(), nullptr);
    EXPECT_EQ(buffer.count(), 0);
}

TEST_F(Streams, MLangConvertsUtf8ToUtf16AndCopiesForEqualCodePages)
{
    EXPECT_TRUE(CreateMultiLanguage());
    const ComPtr<IStream> source = CreateMemoryStream("\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", 9);
    const ComPtr<IStream> utf16 = CreateMemoryStream(nullptr, 0);
    DWORD state = 0;
    // Code page 65001 is UTF-8 and 1200 is UTF-16LE: nine bytes become six, three units. Any
    // success code passes.
    EXPECT_GE(ConvertStreamCodePage(&state, 0, nullptr, 65001, 1200, source.get(), utf16.get()), 0);
    EXPECT_EQ(Contents(utf16.get()), std::string("\xC6\x30\xB9\x30\xC8\x30", 6));

    const ComPtr<IStream> copy = CreateMemoryStream(nullptr, 0);
    // With equal code pages the bytes are copied unchanged. Contents rewinds the source, so the
    // earlier read does not matter.
    EXPECT_EQ(ConvertStreamCodePage(&state, 0, nullptr, 932, 932, source.get(), copy.get()), S_OK);
    EXPECT_EQ(Contents(copy.get()), Contents(source.get()));
}

TEST(MultiLanguageIds, NameTheRealService)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        ComPtr<IUnknown> object;
        // Creating the object by the CLSID and querying both interface ids checks the constants
        // against the system's service. The IStream query is the negative check.
        ASSERT_EQ(CoCreateInstance(kClsidCMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   object.put_void()),
                  S_OK);
        EXPECT_TRUE(ComPtr<IMultiLanguage>::QueryFrom(object.get(), kIidIMultiLanguage));
        EXPECT_TRUE(ComPtr<IMultiLanguage2>::QueryFrom(object.get(), kIidIMultiLanguage2));
        EXPECT_FALSE(ComPtr<IStream>::QueryFrom(object.get(), IID_IStream));
    }
    CoUninitialize();
}

}  // namespace
