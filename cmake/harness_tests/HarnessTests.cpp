#include "TestSupport.h"

#include <gtest/gtest.h>

using testing_support::BinDir;
using testing_support::RunChild;

TEST(Harness, RunsUnderTheJapaneseLocale)
{
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0411);
}

TEST(Harness, ChildProcessesReportOutputAndExitCode)
{
    const auto result = RunChild(L"\"" + BinDir() + L"harness_locale_probe.exe\"");
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, "932 0411\r\n");
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Each temporary folder is a new one, and it goes with all it holds; a file still open
// keeps it, as a library still loaded would.
TEST(Harness, TemporaryFoldersAreNewAndGoWithTheirContents)
{
    std::wstring kept;
    {
        testing_support::TempFolder folder{L"quill note"};
        testing_support::TempFolder other{L"quill note"};
        ASSERT_TRUE(folder.IsCreated());
        ASSERT_TRUE(other.IsCreated());
        EXPECT_NE(folder.Path(), other.Path());
        EXPECT_EQ(folder.Path().back(), L'\\');
        kept = folder.Path();
        testing_support::MakeFolders(folder.Path() + L"a\\b");
        ASSERT_TRUE(testing_support::WriteFileBytes(folder.Path() + L"a\\b\\file.txt", "text"));

        const HANDLE open = CreateFileW((folder.Path() + L"a\\b\\file.txt").c_str(), GENERIC_READ,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(open, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(folder.Remove());
        EXPECT_TRUE(Exists(folder.Path() + L"a\\b\\file.txt"));
        CloseHandle(open);
    }
    EXPECT_FALSE(Exists(kept));
}

TEST(Harness_enUS, EnglishSuitesRunUnderTheEnglishLocale)
{
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0409);
}

// The header's characteristics of a program in the build's bin folder; 0 when unreadable.
WORD ImageCharacteristics(const std::wstring& name)
{
    std::string bytes;
    if (!testing_support::ReadFileBytes(BinDir() + name, bytes) || bytes.size() < sizeof(IMAGE_DOS_HEADER))
        return 0;
    IMAGE_DOS_HEADER dos;
    memcpy(&dos, bytes.data(), sizeof dos);
    const size_t at = static_cast<size_t>(dos.e_lfanew);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || at + 4 + sizeof(IMAGE_FILE_HEADER) > bytes.size())
        return 0;
    IMAGE_FILE_HEADER file;
    memcpy(&file, bytes.data() + at + 4, sizeof file);
    return file.Characteristics;
}

// The shipped 32-bit programs run on 64-bit Windows, where this gives them 4 GB of
// address space instead of 2; 64-bit programs have it anyway.
TEST(Harness, ShippedProgramsAreLargeAddressAware)
{
    for (const wchar_t* program : {L"Quillnote.exe", L"Verbsmith.exe", L"Guidestart.exe"}) {
        const WORD characteristics = ImageCharacteristics(program);
        ASSERT_NE(characteristics, 0) << "unreadable: " << testing::PrintToString(std::wstring(program));
        EXPECT_TRUE(characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE)
            << testing::PrintToString(std::wstring(program));
    }
}
