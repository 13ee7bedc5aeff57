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
