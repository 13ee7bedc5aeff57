/*
 * Tests ReadRegString, WriteRegString and DeleteRegKey against a real HKEY_CURRENT_USER key that a
 * RegistrySandbox fixture sets up for each test. Raw values of chosen types and byte sizes are
 * stored with SetRaw, and each is read back through both a named value and the key's default
 * value. The read tests check that only REG_SZ text that fits the read buffer comes back, cut at
 * its first NUL, while other types, oversized or missing values and missing keys give the caller's
 * default. Writes are checked byte for byte, and deletion is checked to take a whole subtree but
 * leave its siblings.
 */
#include "RegistrySandbox.h"
#include "RegistryStrings.h"

#include <gtest/gtest.h>

using namespace regtest;

namespace {

const std::wstring kKey = L"Software\\QxVerbTests";

class RegistryStrings : public ::testing::Test {
protected:
    // Built afresh for each test, so every case starts from the same state of kKey.
    RegistrySandbox sandbox{{{HKEY_CURRENT_USER, kKey}}};
};

// Gives the raw UTF-16 bytes of text, two per character, optionally followed by one two-byte NUL;
// for example "abc" gives 6 bytes, or 8 when terminated.
std::vector<BYTE> Bytes(const std::wstring& text, bool terminated)
{
    const auto* first = reinterpret_cast<const BYTE*>(text.data());
    std::vector<BYTE> bytes(first, first + text.size() * sizeof(wchar_t));
    if (terminated)
        bytes.insert(bytes.end(), sizeof(wchar_t), 0);
    return bytes;
}

struct ReadCase {
    const char* name;
    DWORD type;
    std::vector<BYTE> stored;
    std::wstring expected;
};

class ReadRegStringOf : public RegistryStrings, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadRegStringOf, GivesTheTextOfAStringAndTheDefaultForAnythingElse)
{
    const ReadCase& c = GetParam();
    // The same bytes go to a named value and to the key's default value (empty name), so both
    // lookups must agree with c.expected.
    ASSERT_TRUE(SetRaw(HKEY_CURRENT_USER, kKey, L"Value", c.type, c.stored.data(),
                       static_cast<DWORD>(c.stored.size())));
    ASSERT_TRUE(
        SetRaw(HKEY_CURRENT_USER, kKey, L"", c.type, c.stored.data(), static_cast<DWORD>(c.stored.size())));
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, kKey, L"Value", L"dflt"), c.expected);
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, kKey, L"", L"dflt"), c.expected);
}

const DWORD kNumber = 7;
const std::wstring kFull(4095, L'q');  // with its terminator exactly 8,192 bytes
// 4096 characters plus the terminator make 8,194 bytes, two more than kFull fills.
const std::wstring kBeyond(4096, L'q');

INSTANTIATE_TEST_SUITE_P(
    Values, ReadRegStringOf,
    ::testing::Values(ReadCase{"Text", REG_SZ, Bytes(L"ダイレクト翻訳", true), L"ダイレクト翻訳"},
                      ReadCase{"EmptyTextIsNoDefault", REG_SZ, Bytes(L"", true), L""},
                      ReadCase{"NoBytesAtAll", REG_SZ, {}, L""},
                      ReadCase{"WithoutTerminator", REG_SZ, Bytes(L"abc", false), L"abc"},
                      ReadCase{"UpToTheFirstNul", REG_SZ, Bytes(std::wstring(L"ab\0cd", 5), true), L"ab"},
                      ReadCase{"FillsTheBuffer", REG_SZ, Bytes(kFull, true), kFull},
                      ReadCase{"LargerThanTheBuffer", REG_SZ, Bytes(kBeyond, true), L"dflt"},
                      ReadCase{"Number", REG_DWORD,
                               std::vector<BYTE>(reinterpret_cast<const BYTE*>(&kNumber),
                                                 reinterpret_cast<const BYTE*>(&kNumber) + 4),
                               L"dflt"},
                      ReadCase{"BinaryText", REG_BINARY, Bytes(L"abc", true), L"dflt"},
                      ReadCase{"MultiString", REG_MULTI_SZ, Bytes(std::wstring(L"a\0b\0", 4), true), L"dflt"},
                      ReadCase{"NoType", REG_NONE, Bytes(L"abc", true), L"dflt"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A value that fills the whole buffer without a terminator is left open: Wine's shell
// helper answers it either whole or as a failure, never with text beyond the value.
TEST_F(RegistryStrings, ValueFillingTheBufferWithoutTerminatorIsWholeOrTheDefault)
{
    // Unterminated, kBeyond is exactly 8,192 bytes, the same size as kFull with its terminator.
    const std::vector<BYTE> stored = Bytes(kBeyond, false);
    ASSERT_TRUE(
        SetRaw(HKEY_CURRENT_USER, kKey, L"Value", REG_SZ, stored.data(), static_cast<DWORD>(stored.size())));
    const std::wstring read = ReadRegString(HKEY_CURRENT_USER, kKey, L"Value", L"dflt");
    EXPECT_TRUE(read == kBeyond || read == L"dflt") << read.size();
}

TEST_F(RegistryStrings, MissingValuesAndKeysGiveTheDefault)
{
    // Runs before anything is written, so the key holds no default value yet.
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, kKey, L"", L"dflt"), L"dflt");
    ASSERT_TRUE(SetText(HKEY_CURRENT_USER, kKey, L"Other", L"x"));
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, kKey, L"Value", L"dflt"), L"dflt");
    // An empty default comes back as given, which keeps a missing value apart from the "dflt"
    // cases.
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, kKey, L"", L""), L"");
    // Only the key is missing here; the value name exists under the parent.
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, kKey + L"\\Missing", L"Other", L"dflt"), L"dflt");
}

TEST_F(RegistryStrings, WrittenTextReadsBackAndEndsInOneNul)
{
    // Two levels below kKey that do not exist before the first write.
    const std::wstring deep = kKey + L"\\one\\two";
    for (const std::wstring& text : {std::wstring(L"ダイレクト翻訳(&Z)"), std::wstring(L""),
                                     std::wstring(L"\"C:\\Program Files\\KD\\Dreskel.exe\" /d \"%1\"")}) {
        for (const wchar_t* name : {L"", L"Named"}) {
            // Missing keys on the way are created.
            ASSERT_EQ(WriteRegString(HKEY_CURRENT_USER, deep, name, text), ERROR_SUCCESS);
            EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, deep, name, L"dflt"), text);
            const RawValue raw = GetRaw(HKEY_CURRENT_USER, deep, name);
            EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ));
            // The stored size includes exactly one terminator; the empty text is stored as two
            // zero bytes.
            EXPECT_EQ(raw.bytes, Bytes(text, true));
        }
    }
}

TEST_F(RegistryStrings, FailuresComeBackAsTheShellsStatus)
{
    // A handle value that names no open key; only a non-success status is required, not any
    // particular code.
    const HKEY bogus = reinterpret_cast<HKEY>(static_cast<INT_PTR>(0x7654));
    EXPECT_NE(WriteRegString(bogus, kKey, L"", L"x"), ERROR_SUCCESS);
    // Deleting a key that is not there must report failure rather than success.
    EXPECT_NE(DeleteRegKey(HKEY_CURRENT_USER, kKey + L"\\Missing"), ERROR_SUCCESS);
}

TEST_F(RegistryStrings, DeleteRemovesTheWholeTree)
{
    ASSERT_TRUE(SetText(HKEY_CURRENT_USER, kKey + L"\\verb\\command", L"", L"x"));
    ASSERT_TRUE(SetText(HKEY_CURRENT_USER, kKey + L"\\verb", L"Named", L"y"));
    // A sibling of the deleted key, to show deletion stays within the named subtree.
    ASSERT_TRUE(SetText(HKEY_CURRENT_USER, kKey + L"\\sibling", L"", L"z"));
    EXPECT_EQ(DeleteRegKey(HKEY_CURRENT_USER, kKey + L"\\verb"), ERROR_SUCCESS);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kKey + L"\\verb"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kKey + L"\\sibling"));
}

}  // namespace
