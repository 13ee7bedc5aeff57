/*
 * Checks the version reader against fixture modules and the built programs. Parameter rows load a
 * module and compare one key's value. Other tests cover the getters, Attach, the path helpers and
 * bad files. The last test reads the programs' translation tables and fixed versions directly
 * through the version API.
 */
#include "ModuleVersionInfo.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::BinDir;

namespace {

struct LoadedModule {
    // The library is loaded from the build's bin folder. A null handle is kept so the test can
    // assert on it and report GetLastError.
    explicit LoadedModule(const wchar_t* name) : handle(LoadLibraryW((BinDir() + name).c_str())) {}
    ~LoadedModule()
    {
        if (handle)
            FreeLibrary(handle);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    HMODULE handle;
};

struct ValueCase {
    const wchar_t* module;
    const wchar_t* key;
    const wchar_t* expected;
};

class FixtureValues : public ::testing::TestWithParam<ValueCase> {};

// Each row loads its module, reads one key and expects the exact text, where "" stands for no
// value.
TEST_P(FixtureValues, ReadsFirstNonEmptyValueOfTheTranslationTable)
{
    const ValueCase& c = GetParam();
    LoadedModule module(c.module);
    ASSERT_NE(module.handle, nullptr) << GetLastError();
    // A temporary reader is enough, since it holds only the file path.
    EXPECT_EQ(ModuleVersionInfo(module.handle).QueryValue(c.key), c.expected);
}

// The vi_two rows rely on the reader's loop moving past a missing or empty value. InternalName
// shows that the first table still wins whenever it holds text.
INSTANTIATE_TEST_SUITE_P(Modules, FixtureValues,
                         ::testing::Values(
                             // One Japanese translation (0411, 932).
                             ValueCase{L"vi_one.dll", L"FileVersion", L"3, 1, 4, 1"},
                             ValueCase{L"vi_one.dll", L"ProductName", L"試験部品"},
                             ValueCase{L"vi_one.dll", L"Comments", L""},
                             // The first table lacks the key or holds it empty: the second answers.
                             ValueCase{L"vi_two.dll", L"ProductName", L"二番目"},
                             ValueCase{L"vi_two.dll", L"FileVersion", L"1, 2"},
                             ValueCase{L"vi_two.dll", L"InternalName", L"first"},
                             // Empty in every table.
                             ValueCase{L"vi_empty.dll", L"LegalCopyright", L""},
                             // A string table without a translation table is never read.
                             ValueCase{L"vi_notrans.dll", L"FileVersion", L""},
                             ValueCase{L"vi_notrans.dll", L"ProductName", L""},
                             // No version resource at all.
                             ValueCase{L"vi_none.dll", L"FileVersion", L""}));

// Reads one module's five values through the getters; only FileVersion and ProductVersion share
// the same text.
TEST(ModuleVersionInfo, GettersReadTheirKeys)
{
    LoadedModule module(L"vi_one.dll");
    ASSERT_NE(module.handle, nullptr);
    ModuleVersionInfo info(module.handle);
    EXPECT_EQ(info.GetFileVersion(), L"3, 1, 4, 1");
    EXPECT_EQ(info.GetProductName(), L"試験部品");
    EXPECT_EQ(info.GetLegalCopyright(), L"(C) 試験");
    EXPECT_EQ(info.GetInternalName(), L"vi_one");
    EXPECT_EQ(info.GetProductVersion(), L"3, 1, 4, 1");
}

TEST(ModuleVersionInfo, AttachSwitchesToAnotherModule)
{
    // Both modules stay loaded while the reader moves from the first to the second. The second's
    // ProductName shows that Attach replaced the path.
    LoadedModule one(L"vi_one.dll"), two(L"vi_two.dll");
    ModuleVersionInfo info(one.handle);
    info.Attach(two.handle);
    EXPECT_EQ(info.GetProductName(), L"二番目");
}

TEST(ModuleFilePath, NamesTheLoadedFile)
{
    LoadedModule module(L"vi_one.dll");
    // Both helpers give the full path of the loaded file, and ReadModuleFilePath overwrites any
    // text already in out.
    EXPECT_EQ(GetModuleFilePath(module.handle), BinDir() + L"vi_one.dll");
    std::wstring out = L"old text";
    ReadModuleFilePath(out, module.handle);
    EXPECT_EQ(out, BinDir() + L"vi_one.dll");
}

TEST(ModuleVersionInfo, BadModulesAndFilesGiveEmptyValues)
{
    // A handle that is no module.
    EXPECT_EQ(GetModuleFilePath(reinterpret_cast<HMODULE>(0x10)), L"");
    EXPECT_EQ(ModuleVersionInfo(reinterpret_cast<HMODULE>(0x10)).GetFileVersion(), L"");
    // A missing file, and a file that is no PE image.
    EXPECT_EQ(ReadVersionValue(BinDir() + L"no-such-module.dll", L"FileVersion"), L"");
    const std::wstring text = BinDir() + L"not-a-module.txt";
    // Creates a real file holding only a few bytes after "MZ", so that a non-image can be shown to
    // read as empty.
    HANDLE file = CreateFileW(text.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "MZ but nothing else", 19, &written, nullptr);
    CloseHandle(file);
    EXPECT_EQ(ReadVersionValue(text, L"FileVersion"), L"");
    // The file is deleted after the check, and a failed EXPECT still reaches this line.
    DeleteFileW(text.c_str());
}

struct ProgramCase {
    const wchar_t* program;
    const wchar_t* key;
    const wchar_t* expected;
};

class ProgramValues : public ::testing::TestWithParam<ProgramCase> {};

// Reads straight from the executable's path with nothing loaded, because ReadVersionValue needs
// only a file.
TEST_P(ProgramValues, ComeFromTheBuiltExecutable)
{
    const ProgramCase& c = GetParam();
    EXPECT_EQ(ReadVersionValue(BinDir() + c.program, c.key), c.expected);
}

// Values of the three built programs; the launcher's versions use dots where the other two use
// commas.
INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramValues,
    ::testing::Values(ProgramCase{L"Quillnote.exe", L"FileVersion", L"1, 0, 2, 14"},
                      ProgramCase{L"Quillnote.exe", L"ProductVersion", L"1, 0, 2, 14"},
                      ProgramCase{L"Quillnote.exe", L"InternalName", L"Quillnote.exe"},
                      ProgramCase{L"Quillnote.exe", L"OriginalFilename", L"Quillnote.exe"},
                      ProgramCase{L"Quillnote.exe", L"ProductName", L"クイルノート"},
                      ProgramCase{L"Verbsmith.exe", L"FileVersion", L"1, 0, 5, 3"},
                      ProgramCase{L"Verbsmith.exe", L"ProductVersion", L"1, 0, 5, 3"},
                      ProgramCase{L"Verbsmith.exe", L"FileDescription", L"Verbsmith"},
                      ProgramCase{L"Verbsmith.exe", L"InternalName", L"Verbsmith"},
                      ProgramCase{L"Verbsmith.exe", L"ProductName", L"Verbsmith"},
                      ProgramCase{L"Verbsmith.exe", L"OriginalFilename", L"Verbsmith.exe"},
                      ProgramCase{L"Guidestart.exe", L"FileVersion", L"2.0.1.2"},
                      ProgramCase{L"Guidestart.exe", L"ProductVersion", L"2.0.1.2"},
                      ProgramCase{L"Guidestart.exe", L"FileDescription", L"Guidestart"},
                      ProgramCase{L"Guidestart.exe", L"ProductName", L"Guidestart"},
                      ProgramCase{L"Guidestart.exe", L"InternalName", L"Guidestart.exe"},
                      ProgramCase{L"Guidestart.exe", L"OriginalFilename", L"Guidestart.exe"}));

// The translation tables and fixed versions themselves: 0411/932 for the two, 0411/1200 for the launcher.
TEST(ProgramVersionResources, TranslationTables)
{
    // expected packs the translation pair as one DWORD, with the language in the low word. Each
    // version DWORD packs two parts, so MAKELONG(14, 2) has 2 high and 14 low, as in a version
    // ending 2, 14.
    const struct {
        const wchar_t* program;
        DWORD expected;
        DWORD versionMS, versionLS;
    } cases[] = {{L"Quillnote.exe", MAKELONG(0x0411, 932), MAKELONG(0, 1), MAKELONG(14, 2)},
                 {L"Verbsmith.exe", MAKELONG(0x0411, 932), MAKELONG(0, 1), MAKELONG(3, 5)},
                 {L"Guidestart.exe", MAKELONG(0x0411, 1200), MAKELONG(0, 2), MAKELONG(2, 1)}};
    for (const auto& c : cases) {
        const std::wstring path = BinDir() + c.program;
        DWORD ignored = 0;
        // A size of zero leaves the vector empty, which the next line reports.
        std::vector<BYTE> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
        ASSERT_FALSE(block.empty()) << c.program;
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
        void* table = nullptr;
        UINT bytes = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &table, &bytes));
        // Exactly four bytes means one language and code page pair, so the reader has only one
        // table to try.
        ASSERT_EQ(bytes, 4u) << c.program;
        EXPECT_EQ(*static_cast<DWORD*>(table), c.expected) << c.program;
        void* fixed = nullptr;
        // The root path, a single backslash, gives the VS_FIXEDFILEINFO block.
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &fixed, &bytes));
        const auto* info = static_cast<VS_FIXEDFILEINFO*>(fixed);
        EXPECT_EQ(info->dwFileVersionMS, c.versionMS) << c.program;
        EXPECT_EQ(info->dwFileVersionLS, c.versionLS) << c.program;
        EXPECT_EQ(info->dwProductVersionMS, c.versionMS) << c.program;
        EXPECT_EQ(info->dwProductVersionLS, c.versionLS) << c.program;
    }
}

}  // namespace
