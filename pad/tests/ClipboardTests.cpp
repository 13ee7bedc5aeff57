#include "AnsiText.h"
#include "Clipboard.h"
#include "QuoteCharacterMap.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include "ProbeProcess.h"
#include "TestSupport.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <vector>

namespace {

struct Block {
    UINT format;
    std::string bytes;  // exactly what the block holds, terminator or not
};

std::string Utf16Bytes(const std::wstring& text, bool terminated = true)
{
    return std::string(reinterpret_cast<const char*>(text.c_str()),
                       (text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
}

std::string AnsiBytes(const std::string& text, bool terminated = true)
{
    return std::string(text.c_str(), text.size() + (terminated ? 1 : 0));
}

// A 1x1 device-independent bitmap: an image without any text.
std::string DibBytes()
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = 1;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(4, '\x7f');
    return bytes;
}

// Owns the clipboard's content for the test and puts the text it held back afterwards.
class ClipboardTest : public ::testing::Test {
protected:
    ClipboardTest()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PadCoreClipboardTestWindow";
        RegisterClassW(&wc);
        owner =
            CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        hadText = IsClipboardFormatAvailable(CF_UNICODETEXT);
        savedText = GetClipboardUnicodeText();
    }
    ~ClipboardTest() override
    {
        if (hadText)
            Put({{CF_UNICODETEXT, Utf16Bytes(savedText)}});
        else
            Put({});
        DestroyWindow(owner);
    }

    bool Put(const std::vector<Block>& blocks)
    {
        if (!OpenClipboard(owner))
            return false;
        bool ok = EmptyClipboard() != FALSE;
        for (const Block& block : blocks) {
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, block.bytes.size());
            if (!memory) {
                ok = false;
                continue;
            }
            if (void* data = GlobalLock(memory)) {
                std::memcpy(data, block.bytes.data(), block.bytes.size());
                GlobalUnlock(memory);
            }
            if (!SetClipboardData(block.format, memory)) {
                GlobalFree(memory);
                ok = false;
            }
        }
        CloseClipboard();
        return ok;
    }

    HWND owner = nullptr;
    bool hadText = false;
    std::wstring savedText;
};

// Wide text is taken as it is: nothing goes through the ANSI code page on the way, so
// letters it lacks, characters outside the basic plane and every quotation mark the map
// knows arrive intact.
TEST_F(ClipboardTest, WideTextArrivesWithEveryCharacter)
{
    std::wstring quotes;
    for (const auto& [key, value] : QuoteCharacterMap())
        quotes += key;
    ASSERT_EQ(quotes.size(), 29u);
    const std::vector<std::wstring> texts = {
        L"Hello 日本語\r\nｶﾅ",
        L"caf\u00E9 na\u00EFve \u20AC \u00BD \uD55C\uAD6D\uC5B4 \U0001F600",
        L"\u201Cquoted\u201D it\u2019s " + quotes,
        L"日本\u0E01語 \U0001F600 end",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing_support::WideToUtf8(text));
        ASSERT_TRUE(Put({{CF_UNICODETEXT, Utf16Bytes(text)}}));
        EXPECT_EQ(GetClipboardText().str(), text);
        EXPECT_EQ(GetClipboardUnicodeText(), text);
        // The narrow form the system makes of it has lost what the code page lacks.
        EXPECT_EQ(GetClipboardAnsiText(), WideToAnsi(text));
    }
}

TEST_F(ClipboardTest, TheWideFormWinsWhenBothAreThere)
{
    ASSERT_TRUE(Put({{CF_UNICODETEXT, Utf16Bytes(L"wide \u20AC")}, {CF_TEXT, AnsiBytes("narrow")}}));
    EXPECT_EQ(GetClipboardText(), L"wide \u20AC");
    EXPECT_EQ(GetClipboardAnsiText(), "narrow");
}

TEST_F(ClipboardTest, NarrowTextOnlyIsReadInTheAnsiCodePage)
{
    const std::string shiftJis = WideToAnsi(L"日本語テキスト");
    ASSERT_EQ(shiftJis.size(), 14u);
    ASSERT_TRUE(Put({{CF_TEXT, AnsiBytes(shiftJis)}}));
    EXPECT_EQ(GetClipboardAnsiText(), shiftJis);
    EXPECT_EQ(GetClipboardText(), L"日本語テキスト");
}

TEST_F(ClipboardTest, NoTextGivesEmpty)
{
    const std::vector<std::vector<Block>> contents = {{}, {{CF_DIB, DibBytes()}}};
    for (const auto& content : contents) {
        ASSERT_TRUE(Put(content));
        EXPECT_EQ(GetClipboardText(), L"");
        EXPECT_EQ(GetClipboardAnsiText(), "");
        EXPECT_EQ(GetClipboardUnicodeText(), L"");
    }
}

TEST_F(ClipboardTest, ABlockWithoutTerminatorGivesNothingBeyondIt)
{
    // Wine writes a terminator over the block's last character on the way; Windows
    // hands the block over as it is. Either way nothing past the block is read.
    ASSERT_TRUE(Put({{CF_TEXT, AnsiBytes("abcd", false)}}));
    const std::string narrow = GetClipboardAnsiText();
    EXPECT_TRUE(narrow == "abcd" || narrow == "abc") << narrow;
    EXPECT_EQ(GetClipboardText(), AnsiToWide(narrow).c_str());

    ASSERT_TRUE(Put({{CF_UNICODETEXT, Utf16Bytes(L"wxyz", false)}}));
    const std::wstring wide = GetClipboardUnicodeText();
    EXPECT_TRUE(wide == L"wxyz" || wide == L"wxy");
    EXPECT_EQ(GetClipboardText(), wide.c_str());

    // An odd size: the last byte is no whole unit.
    ASSERT_TRUE(Put({{CF_UNICODETEXT, Utf16Bytes(L"wxyz", false) + "!"}}));
    const std::wstring odd = GetClipboardUnicodeText();
    EXPECT_TRUE(odd == L"wxyz" || odd == L"wxy");
}

// Real global memory holding `bytes`, locked for the length of the object.
class LockedBlock {
public:
    explicit LockedBlock(const std::string& bytes) : memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()))
    {
        data = memory ? GlobalLock(memory) : nullptr;
        if (data)
            std::memcpy(data, bytes.data(), bytes.size());
        size = memory ? GlobalSize(memory) : 0;
    }
    ~LockedBlock()
    {
        if (data)
            GlobalUnlock(memory);
        if (memory)
            GlobalFree(memory);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    HGLOBAL memory;
    void* data = nullptr;
    SIZE_T size = 0;
};

TEST(ClipboardBlock, NarrowTextEndsAtTheFirstNulOrTheBlock)
{
    const struct {
        std::string bytes, text;
    } cases[] = {
        {std::string("ab\0cd", 5), "ab"},
        {"abcd", "abcd"},
        {std::string("\0abc", 4), ""},
        {"a", "a"},
    };
    for (const auto& c : cases) {
        LockedBlock block(c.bytes);
        ASSERT_NE(block.data, nullptr);
        ASSERT_EQ(block.size, c.bytes.size());
        EXPECT_EQ(AnsiTextOfBlock(block.data, block.size), c.text);
    }
}

TEST(ClipboardBlock, UnicodeTextEndsAtTheFirstNulOrTheLastWholeUnit)
{
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {Utf16Bytes(std::wstring(L"ab\0cd", 5), false), L"ab"},
        {Utf16Bytes(L"abcd", false), L"abcd"},
        {Utf16Bytes(L"abcd", false) + "!", L"abcd"},
        {Utf16Bytes(std::wstring(L"\0abc", 4), false), L""},
        {"!", L""},
        // A NUL byte that is only half of a unit ends nothing.
        {std::string("a\0\0b", 4), L"a\x6200"},
    };
    for (const auto& c : cases) {
        LockedBlock block(c.bytes);
        ASSERT_NE(block.data, nullptr);
        ASSERT_EQ(block.size, c.bytes.size());
        EXPECT_EQ(UnicodeTextOfBlock(block.data, block.size), c.text);
    }
}

TEST_F(ClipboardTest, TextBeginningWithNulGivesEmpty)
{
    ASSERT_TRUE(Put({{CF_UNICODETEXT, Utf16Bytes(std::wstring(L"\0abc", 4))}}));
    EXPECT_EQ(GetClipboardUnicodeText(), L"");
    EXPECT_EQ(GetClipboardText(), L"");
    ASSERT_TRUE(Put({{CF_TEXT, AnsiBytes(std::string("\0abc", 4))}}));
    EXPECT_EQ(GetClipboardAnsiText(), "");
    EXPECT_EQ(GetClipboardText(), L"");
}

TEST_F(ClipboardTest, BrokenNarrowTextDoesNotSpillOver)
{
    // A Shift-JIS lead byte with nothing after it.
    ASSERT_TRUE(Put({{CF_TEXT, AnsiBytes("ab\x82")}}));
    EXPECT_EQ(GetClipboardAnsiText(), "ab\x82");
    const std::wstring got = GetClipboardText().str();
    EXPECT_EQ(got.substr(0, 2), L"ab");
    EXPECT_LE(got.size(), 3u);
}

TEST_F(ClipboardTest, ALargeTextArrivesWhole)
{
    std::wstring text;
    for (int i = 0; text.size() < 4 * 1024 * 1024; ++i)
        text += L"> line " + std::to_wstring(i) + L" 日本語\r\n";
    ASSERT_TRUE(Put({{CF_UNICODETEXT, Utf16Bytes(text)}}));
    EXPECT_TRUE(GetClipboardText() == CString(text));
}

std::atomic<int> g_openAttempts{0};
decltype(&OpenClipboard) g_realOpenClipboard = nullptr;

BOOL WINAPI CountedOpenClipboard(HWND owner)
{
    ++g_openAttempts;
    return g_realOpenClipboard(owner);
}

TEST_F(ClipboardTest, AClipboardHeldOpenByAnotherProgramGivesEmptyAtOnce)
{
    ASSERT_TRUE(Put({{CF_UNICODETEXT, Utf16Bytes(L"held")}}));
    {
        HoldingProbe holder(L"hold-clipboard", L"");
        ASSERT_TRUE(holder.holding());
        // "At once": each read tries to open the clipboard once and gives up, with no
        // retries that would wait for the other program.
        testing_support::ImportPatch count("user32.dll", "OpenClipboard",
                                           reinterpret_cast<void*>(CountedOpenClipboard));
        ASSERT_TRUE(count.IsApplied());
        g_realOpenClipboard = reinterpret_cast<decltype(&OpenClipboard)>(count.Original());
        struct {
            const char* read;
            std::function<bool()> givesEmpty;
        } reads[] = {
            {"text", [] { return GetClipboardText() == L""; }},
            {"narrow text", [] { return GetClipboardAnsiText().empty(); }},
            {"UTF-16 text", [] { return GetClipboardUnicodeText().empty(); }},
        };
        for (const auto& r : reads) {
            SCOPED_TRACE(r.read);
            g_openAttempts = 0;
            EXPECT_TRUE(r.givesEmpty());
            EXPECT_EQ(g_openAttempts, 1);
        }
    }
    // Every reader closed what it opened: the text can be read again.
    EXPECT_EQ(GetClipboardText(), L"held");
    EXPECT_TRUE(OpenClipboard(owner));
    CloseClipboard();
}

TEST(AnsiText, ConvertsThroughTheThreadCodePage)
{
    EXPECT_EQ(GetACP(), 932u) << "the tests run under ja_JP.UTF-8";
    EXPECT_EQ(WideToAnsi(L"日本a"), "\x93\xfa\x96\x7b"
                                    "a");
    EXPECT_EQ(AnsiToWide("\x93\xfa\x96\x7b"
                         "a"),
              L"日本a");
    EXPECT_EQ(AnsiToWide(""), L"");
    EXPECT_EQ(WideToAnsi(L""), "");
    // Embedded NULs pass through: the length, not a terminator, bounds the text.
    EXPECT_EQ(AnsiToWide(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
}

}  // namespace
