/*
 * Checks GetModuleFilePath against GetModuleFileNameW for the running program and for
 * kernel32.dll. Checks GetDriveAndDirectory on paths with backslashes, slashes, a share, no
 * separator, and more than MAX_PATH characters.
 */
#include "ModulePath.h"

#include <gtest/gtest.h>

namespace {

TEST(GetModuleFilePath, GivesTheModulesFullName)
{
    wchar_t own[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, own, MAX_PATH), 0u);
    // A null handle stands for the running program, as it does for GetModuleFileNameW.
    EXPECT_EQ(GetModuleFilePath(nullptr), own);
    EXPECT_EQ(GetModuleFilePath(GetModuleHandleW(nullptr)), own);
    wchar_t kernel[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(L"kernel32.dll"), kernel, MAX_PATH);
    EXPECT_EQ(GetModuleFilePath(GetModuleHandleW(L"kernel32.dll")), kernel);
    // Not a module.
    EXPECT_EQ(GetModuleFilePath(reinterpret_cast<HMODULE>(static_cast<INT_PTR>(0x10))), L"");
}

struct FolderCase {
    const wchar_t* path;
    const wchar_t* folder;
};

class DriveAndDirectory : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DriveAndDirectory, KeepsDriveAndDirectoryEndingInABackslash)
{
    EXPECT_EQ(GetDriveAndDirectory(GetParam().path), GetParam().folder);
}

// The result keeps everything up to and including the last backslash or slash. A path without its
// trailing backslash therefore loses its last directory, and a bare name gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Paths, DriveAndDirectory,
    ::testing::Values(FolderCase{L"C:\\Tools\\Verb\\Verbsmith.exe", L"C:\\Tools\\Verb\\"},
                      FolderCase{L"C:\\Verbsmith.exe", L"C:\\"},
                      FolderCase{L"C:\\Program Files\\K D\\v.exe", L"C:\\Program Files\\K D\\"},
                      FolderCase{L"C:/Tools/Verb/v.exe", L"C:/Tools/Verb/"},
                      FolderCase{L"\\\\server\\share\\v.exe", L"\\\\server\\share\\"},
                      FolderCase{L"C:\\Tools\\Verb\\", L"C:\\Tools\\Verb\\"},
                      FolderCase{L"C:\\Tools\\Verb", L"C:\\Tools\\"}, FolderCase{L"Verbsmith.exe", L""},
                      FolderCase{L"", L""}));

TEST(GetDriveAndDirectory, LongDirectoriesComeBackWhole)
{
    EXPECT_EQ(GetDriveAndDirectory(nullptr), L"");
    // A directory of over 300 characters, past MAX_PATH, must come back whole rather than cut to a
    // fixed buffer size.
    const std::wstring directory = L"C:\\" + std::wstring(300, L'd') + L"\\";
    EXPECT_EQ(GetDriveAndDirectory((directory + L"Verbsmith.exe").c_str()), directory);
}

}  // namespace
