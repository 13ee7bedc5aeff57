/*
 * Checks the registry-backed settings readers and writers against values planted straight under
 * the program key. Each parameterised suite pairs a reader with its value name and default. For
 * every case it deletes the value, plants a `Stored` type and byte string, and compares what the
 * reader returns. The tables show that only a value of the matching type and an acceptable size is
 * used; anything else gives the default. The fixed tests cover the stored type and byte count of
 * written values, overwriting a value of another type, and a child probe whose exit bits report
 * the default face under different reported Windows versions.
 */
#include "SettingsFixture.h"
#include "TestSupport.h"

#include <cstring>
#include <functional>

using testing_support::BinDir;

namespace {

// How a value is stored before a reader runs; `absent` leaves it missing.
struct Stored {
    // The absent form leaves `type` and `bytes` at their defaults; `Apply` never looks at them for
    // it.
    explicit Stored(const char* label) : label(label), absent(true) {}
    Stored(const char* label, DWORD type, std::string bytes)
        : label(label), absent(false), type(type), bytes(std::move(bytes))
    {
    }
    // Streamed after a failed expectation so the failing case can be told apart in the table.
    const char* label;
    bool absent;
    DWORD type = 0;
    std::string bytes;
};

// Because the size is given, embedded zero bytes are kept, so the string works as a raw byte
// buffer.
std::string Bytes(const void* data, size_t size)
{
    return std::string(static_cast<const char*>(data), size);
}

// The four bytes of `value` in memory order, which is what a REG_DWORD holds.
std::string DwordBytes(DWORD value)
{
    return Bytes(&value, sizeof(value));
}

// UTF-16 units of `text`, plus the terminator when `terminated`.
std::string TextBytes(const std::wstring& text, bool terminated = true)
{
    // For example, L"14" terminated gives three units, so 6 bytes with the two-byte wchar_t these
    // UTF-16 tests rely on.
    return Bytes(text.c_str(), (text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
}

// Together with the delete before it in each test loop, an absent case leaves the value missing.
void Apply(const wchar_t* name, const Stored& stored)
{
    if (stored.absent)
        return;
    SetRawValue(HKEY_CURRENT_USER, kProgramKey, name, stored.type, stored.bytes.data(),
                static_cast<DWORD>(stored.bytes.size()));
}

struct DwordReader {
    const wchar_t* name;
    std::function<DWORD()> read;
    DWORD defaultValue;
};

class DwordReaders : public EmptySettings, public ::testing::WithParamInterface<DwordReader> {};

TEST_P(DwordReaders, GiveTheStoredDwordOrTheirDefault)
{
    const DwordReader& reader = GetParam();
    const DWORD d = reader.defaultValue;
    // As an eight-byte value this is 5 in little-endian order, and its first four bytes alone also
    // read as 5. A reader that accepted the size 8 or truncated would give 5, so expecting the
    // default shows it rejects both.
    const DWORD qword[2] = {5, 0};
    const std::vector<std::pair<Stored, DWORD>> cases = {
        {Stored("missing"), d},
        {Stored("zero is stored as is", REG_DWORD, DwordBytes(0)), 0},
        {Stored("no range check", REG_DWORD, DwordBytes(0xFFFFFFFF)), 0xFFFFFFFF},
        {Stored("a number as text", REG_SZ, TextBytes(L"14")), d},
        {Stored("four binary bytes", REG_BINARY, DwordBytes(14)), d},
        {Stored("a qword", REG_QWORD, Bytes(qword, sizeof(qword))), d},
        {Stored("a dword-typed value of eight bytes", REG_DWORD, Bytes(qword, sizeof(qword))), d},
    };
    for (const auto& c : cases) {
        // The delete runs before each case so that the previous case's value cannot show through a
        // missing case.
        DeleteRawValue(HKEY_CURRENT_USER, kProgramKey, reader.name);
        Apply(reader.name, c.first);
        EXPECT_EQ(reader.read(), c.second) << c.first.label;
    }
}

// The size readers' results are cast to DWORD so that all rows fit one `std::function<DWORD()>`.
// Each default must equal the reader's own fallback, since the missing case expects it.
INSTANTIATE_TEST_SUITE_P(
    Table, DwordReaders,
    ::testing::Values(DwordReader{L"SrcFontSize", [] { return static_cast<DWORD>(ReadSrcFontSize()); }, 12},
                      DwordReader{L"SrcFontColor", [] { return ReadSrcFontColor(); }, 0},
                      DwordReader{L"DstFontSize", [] { return static_cast<DWORD>(ReadDstFontSize()); }, 12},
                      DwordReader{L"DstFontColor", [] { return ReadDstFontColor(); }, 0x2AA5},
                      DwordReader{L"SelectedAreaTranslationShortcutKey",
                                  [] { return ReadSelectedAreaTranslationShortcutKey(); }, 0x2004D}));

struct BoolReader {
    const wchar_t* name;
    std::function<bool()> read;
    bool defaultValue;
};

class BoolReaders : public EmptySettings, public ::testing::WithParamInterface<BoolReader> {};

TEST_P(BoolReaders, AreTrueForAnyNonZeroDword)
{
    const BoolReader& reader = GetParam();
    const bool d = reader.defaultValue;
    // Any non-zero REG_DWORD reads as true. Text and binary values fall back to the default, even
    // text "1" or binary 0.
    const std::vector<std::pair<Stored, bool>> cases = {
        {Stored("missing"), d},
        {Stored("0", REG_DWORD, DwordBytes(0)), false},
        {Stored("1", REG_DWORD, DwordBytes(1)), true},
        {Stored("2", REG_DWORD, DwordBytes(2)), true},
        {Stored("0x80000000", REG_DWORD, DwordBytes(0x80000000)), true},
        {Stored("text 0", REG_SZ, TextBytes(L"0")), d},
        {Stored("text 1", REG_SZ, TextBytes(L"1")), d},
        {Stored("binary 0", REG_BINARY, DwordBytes(0)), d},
    };
    for (const auto& c : cases) {
        DeleteRawValue(HKEY_CURRENT_USER, kProgramKey, reader.name);
        Apply(reader.name, c.first);
        EXPECT_EQ(reader.read(), c.second) << c.first.label;
    }
}

// Only the quotation setting defaults to true, so the other rows alone cannot tell a default of
// false from a stored 0.
INSTANTIATE_TEST_SUITE_P(Table, BoolReaders,
                         ::testing::Values(BoolReader{L"IsSrcFontBold", ReadIsSrcFontBold, false},
                                           BoolReader{L"IsSrcFontItalic", ReadIsSrcFontItalic, false},
                                           BoolReader{L"IsDstFontBold", ReadIsDstFontBold, false},
                                           BoolReader{L"IsDstFontItalic", ReadIsDstFontItalic, false},
                                           BoolReader{L"IsIgnoreQuotationText", ReadIsIgnoreQuotationText,
                                                      true}));

struct StringReader {
    const wchar_t* name;
    std::function<CString()> read;
    const wchar_t* defaultText;
};

class StringReaders : public EmptySettings, public ::testing::WithParamInterface<StringReader> {};

TEST_P(StringReaders, GiveTheStoredTextOrTheirDefault)
{
    const StringReader& reader = GetParam();
    const std::wstring d = reader.defaultText;
    // With its NUL, `fits` is 4096 units, which is just enough for a 4096-unit read buffer. `over`
    // is 4097 units, which does not fit and so gives the default.
    const std::wstring fits(4095, L'あ'), over(4096, L'う');
    const std::vector<std::pair<Stored, std::wstring>> cases = {
        {Stored("missing"), d},
        {Stored("text", REG_SZ, TextBytes(L"IPA 明朝")), L"IPA 明朝"},
        {Stored("an empty text is no default", REG_SZ, TextBytes(L"")), L""},
        {Stored("no bytes at all", REG_SZ, {}), L""},
        // The odd byte lands in the zero-filled buffer as the low half of a unit.
        {Stored("an odd byte count", REG_SZ, std::string("a\0b\0c", 5)), L"abc"},
        {Stored("4095 characters and the NUL fill the buffer", REG_SZ, TextBytes(fits)), fits},
        {Stored("4096 characters and the NUL do not fit", REG_SZ, TextBytes(over)), d},
        {Stored("a megabyte", REG_SZ, TextBytes(std::wstring(512 * 1024, L'x'))), d},
        {Stored("a dword", REG_DWORD, DwordBytes(0x41)), d},
        {Stored("utf-16 as binary", REG_BINARY, TextBytes(L"abc")), d},
        {Stored("a multi-string", REG_MULTI_SZ, TextBytes(std::wstring(L"a\0b\0", 4))), d},
        {Stored("a text with a NUL inside", REG_SZ, TextBytes(std::wstring(L"ab\0cd", 5))), L"ab"},
    };
    for (const auto& c : cases) {
        DeleteRawValue(HKEY_CURRENT_USER, kProgramKey, reader.name);
        Apply(reader.name, c.first);
        const CString got = reader.read();
        // The comparison goes through CString. The failure message prints the length and the first
        // unit's code instead of the wide text itself.
        EXPECT_TRUE(got == CString(c.second))
            << c.first.label << ": " << got.GetLength() << " characters, first "
            << (got.IsEmpty() ? 0 : static_cast<int>(got.GetAt(0)));
    }
}

TEST_P(StringReaders, AFullBufferWithoutTerminatorGivesNothingBeyondIt)
{
    const StringReader& reader = GetParam();
    // 4096 units with no terminator: 8192 bytes that exactly fill the buffer, leaving no room for
    // a NUL.
    const std::wstring full(4096, L'い');
    SetRawValue(HKEY_CURRENT_USER, kProgramKey, reader.name, REG_SZ, full.c_str(),
                static_cast<DWORD>(full.size() * sizeof(wchar_t)));
    // Wine refuses it for want of room for a terminator; either way no byte past the buffer.
    const CString got = reader.read();
    // Either result passes. The check only rules out text beyond the 4096 stored units.
    EXPECT_TRUE(got == CString(full) || got == reader.defaultText) << got.GetLength();
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringReaders,
    ::testing::Values(StringReader{L"SrcFontName", ReadSrcFontName, L"メイリオ"},
                      StringReader{L"DstFontName", ReadDstFontName, L"メイリオ"},
                      StringReader{L"IgnoreQuotationText", ReadIgnoreQuotationText, L">"},
                      StringReader{L"WindowPlacement", ReadWindowPlacement, L"1,0,-1,-1,100,100,600,600"},
                      StringReader{L"TranslateEngine", ReadTranslateEngineSetting, L""}));

using SettingsStore = EmptySettings;

TEST_F(SettingsStore, ReadRegistryStringGivesTheDefaultForAMissingKey)
{
    // Both a missing key and a missing value under an existing key give the caller's fallback.
    EXPECT_EQ(
        ReadRegistryString(HKEY_CURRENT_USER, L"Software\\KorvelDariroza\\NoSuchKey", L"x", L"fallback"),
        L"fallback");
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, L"NoSuchValue", L"fallback"), L"fallback");
}

TEST_F(SettingsStore, WrittenStringsIncludeTheirTerminator)
{
    const struct {
        const wchar_t* text;
        DWORD bytes;
    } cases[] = {{L">", 4}, {L"", 2}, {L"ＭＳ Ｐゴシック", 18}};
    for (const auto& c : cases) {
        WriteRegistryString(L"IgnoreQuotationText", c.text);
        DWORD type = 0, bytes = 0;
        // With a null data pointer, RegGetValueW only reports the type and size. RRF_RT_ANY lets
        // it report whatever type is stored.
        ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kProgramKey, L"IgnoreQuotationText", RRF_RT_ANY, &type,
                               nullptr, &bytes),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(bytes, c.bytes) << c.bytes;
        EXPECT_EQ(ReadIgnoreQuotationText(), c.text);
    }
}

TEST_F(SettingsStore, WrittenDwordsReadBack)
{
    WriteRegistryDword(L"DstFontColor", 0x00FF00FF);
    WriteRegistryDword(L"IsIgnoreQuotationText", 0);
    WriteRegistryDword(L"SelectedAreaTranslationShortcutKey", 0x0003002D);
    EXPECT_EQ(ReadDstFontColor(), 0x00FF00FFu);
    EXPECT_FALSE(ReadIsIgnoreQuotationText());
    EXPECT_EQ(ReadSelectedAreaTranslationShortcutKey(), 0x0003002Du);
    DWORD type = 0, bytes = 0;
    // The return code is not checked here; if the call fails, `type` stays 0 and the type
    // expectation fails instead.
    RegGetValueW(HKEY_CURRENT_USER, kProgramKey, L"DstFontColor", RRF_RT_ANY, &type, nullptr, &bytes);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(bytes, 4u);
}

TEST_F(SettingsStore, WriteThenReadOverwritesAValueOfAnotherType)
{
    // A DWORD planted under a string setting's name; the string write that follows must replace
    // it, type and all.
    StoreDword(L"SrcFontName", 7);
    WriteRegistryString(L"SrcFontName", L"IPAPGothic");
    EXPECT_EQ(ReadSrcFontName(), L"IPAPGothic");
    StoreText(L"SrcFontSize", L"14");
    WriteRegistryDword(L"SrcFontSize", 14);
    EXPECT_EQ(ReadSrcFontSize(), 14);
}

TEST(WindowsVersion, WineReportsSixOrLaterByDefault)
{
    EXPECT_TRUE(IsWindowsNt6OrLater());
}

TEST(ProgramFilePath, NamesTheRunningProgram)
{
    // The comparison ignores case, so only the letters of the path, not their case, must match.
    EXPECT_EQ(GetProgramFilePath().CompareNoCase((BinDir() + L"pad_settings_tests.exe").c_str()), 0);
}

// The probe's exit code: bit 0 NT 6 or later; bits 1, 2 source face メイリオ or
// ＭＳ Ｐゴシック; bits 3, 4 translation face likewise.
DWORD RunVersionProbe()
{
    // Quoting the path keeps a blank in the build folder from splitting the command line.
    return testing_support::RunChild(L"\"" + BinDir() + L"pad_core_probe.exe\" version").exitCode;
}

TEST_F(SettingsStore, DefaultFaceNameFollowsTheReportedWindowsVersion)
{
    // This per-application Wine key sets the Windows version reported to the probe alone, not to
    // this test process.
    const std::wstring appKey = L"Software\\Wine\\AppDefaults\\pad_core_probe.exe";
    // The guards restore the key's absence and the Version value when the test ends, so other runs
    // are unaffected.
    SavedKeyAbsence keyGuard(HKEY_CURRENT_USER, appKey);
    SavedRegistryValue versionGuard(HKEY_CURRENT_USER, appKey, L"Version");

    DeleteRawValue(HKEY_CURRENT_USER, appKey.c_str(), L"Version");
    // With no Version set, Wine's default gives 1 | 2 | 8 = 11: NT 6 or later, and the first face
    // for both source and translation.
    EXPECT_EQ(RunVersionProbe(), 1u | 2u | 8u);

    const std::wstring winxp = L"winxp";
    SetRawValue(HKEY_CURRENT_USER, appKey.c_str(), L"Version", REG_SZ, winxp.c_str(),
                static_cast<DWORD>((winxp.size() + 1) * sizeof(wchar_t)));
    // Reported as XP, the result is 4 | 16 = 20: bit 0 is clear and both faces switch to the
    // second name.
    EXPECT_EQ(RunVersionProbe(), 4u | 16u);

    // A stored face name wins over either default.
    StoreText(L"SrcFontName", L"IPAPGothic");
    // The stored source name is neither default, so bits 1 and 2 clear. The translation face still
    // follows the version, leaving 16.
    EXPECT_EQ(RunVersionProbe(), 16u);
}

}  // namespace
