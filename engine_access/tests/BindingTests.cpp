/*
 * Tests the client-module binding layer. It covers CSimpleRefCnt's counting and QueryInterface,
 * CreateClientLib's search of the program folder before the library folder, and its binding of
 * required and optional entry points. It also covers the naming rules of ListClientModules and the
 * trace lines written when loading fails. ScriptedClients installs scripted client DLLs from named
 * templates into temporary folders and records their attach and detach in Log. The trace tests run
 * a separate probe executable through RunUnderDebugger and inspect the output lines it collects.
 */
#include "AnsiText.h"
#include "ClientLibrary.h"
#include "KorvelClientLib.h"
#include "ModuleVersionInfo.h"
#include "ScriptedClients.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace korvel_client;
using testing_support::DebugRun;
using testing_support::RunUnderDebugger;

namespace {

// Counts its destruction, to see when Release deletes.
class Counted : public CSimpleRefCnt {
public:
    // Only a reference to the counter is kept, so the counter must outlive the object.
    explicit Counted(int& deleted) : m_deleted(deleted) {}
    ~Counted() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST(SimpleRefCnt, ReleaseOfTheLastReferenceDeletes)
{
    int deleted = 0;
    auto* object = new Counted(deleted);
    // The count starts at 0, and AddRef returns the new count: the first call gives 1.
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(deleted, 0);
    // Releasing to 0 deletes the object; the pointer dangles after this line.
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(deleted, 1);
}

TEST(SimpleRefCnt, QueryInterfaceAnswersOnlyIUnknown)
{
    int deleted = 0;
    auto* object = new Counted(deleted);
    object->AddRef();
    // A null out pointer is refused with E_POINTER before the interface is looked at.
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // out starts non-null to show that E_NOINTERFACE clears it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(IID_IStream, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, object);
    // A successful QueryInterface adds a reference, 1 + 1 = 2, so two Releases are needed to
    // delete the object.
    EXPECT_EQ(object->RefCount(), 2);
    object->Release();
    object->Release();
    EXPECT_EQ(deleted, 1);
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    // The comparison is ordinal and ignores case, since the path reported for a loaded module may
    // differ in letter case from the one built here.
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

class Binding : public ::testing::Test {
protected:
    // This sentinel is never dereferenced; it shows that a failed call leaves the out parameter
    // untouched.
    CKorvelClientLib* const untouched = reinterpret_cast<CKorvelClientLib*>(0x1234);
    ScriptedClients clients;
    testing_support::TempFolder exe{L"exe"}, lib{L"lib"};
};

TEST_F(Binding, ProgramFolderIsTriedBeforeTheLibraryFolder)
{
    // The same module is installed in both folders; the copy in the program folder must be the one
    // loaded.
    clients.Install(L"Sample", exe.Path(), L"Fast");
    clients.Install(L"Sample", lib.Path(), L"Fast");
    CKorvelClientLib* library = nullptr;
    ASSERT_EQ(CreateClientLib(exe.Path().c_str(), lib.Path().c_str(), "Fast", &library), S_OK);
    // The file name is "KorvelClient2", the module name and ".dll".
    EXPECT_TRUE(SamePath(GetModuleFilePath(library->Module()), exe.Path() + L"KorvelClient2Fast.dll"));
    // A new library starts with the one reference the caller now owns.
    EXPECT_EQ(library->RefCount(), 1);
    EXPECT_EQ(library->ModuleName(), "Fast");
    const TvxEntryPoints& e = library->Entry();
    EXPECT_TRUE(e.CreateClient && e.FreeProperties && e.TranslateHtml && e.ClearLastError &&
                e.CallDictionaryRegistrationDialog);
    library->Release();
    // The log shows one load and one unload, the unload at the final Release.
    EXPECT_EQ(clients.Log(), (std::vector<std::string>{"Fast attach", "Fast detach"}));
}

TEST_F(Binding, LibraryFolderServesWhenTheProgramFolderLacksTheFile)
{
    clients.Install(L"Sample", lib.Path(), L"Slow");
    CKorvelClientLib* library = nullptr;
    ASSERT_EQ(CreateClientLib(exe.Path().c_str(), lib.Path().c_str(), "Slow", &library), S_OK);
    EXPECT_TRUE(SamePath(GetModuleFilePath(library->Module()), lib.Path() + L"KorvelClient2Slow.dll"));
    library->Release();
}

TEST_F(Binding, MissingRequiredEntryPointFreesTheLibraryAndFails)
{
    // This template lacks TVX_FreeProperties, a required entry point; the library is loaded, then
    // freed, and the call fails.
    clients.Install(L"NoFreeProperties", exe.Path(), L"Broken");
    CKorvelClientLib* library = untouched;
    EXPECT_EQ(CreateClientLib(exe.Path().c_str(), lib.Path().c_str(), "Broken", &library), E_FAIL);
    EXPECT_EQ(library, untouched);
    EXPECT_EQ(clients.Log(), (std::vector<std::string>{"Broken attach", "Broken detach"}));

    // Bind called directly also leaves Module null after a failure.
    auto* direct = new CKorvelClientLib;
    direct->AddRef();
    EXPECT_EQ(direct->Bind((exe.Path() + L"KorvelClient2Broken.dll").c_str(), "Broken"), E_FAIL);
    EXPECT_EQ(direct->Module(), nullptr);
    direct->Release();
}

TEST_F(Binding, MissingOptionalEntryPointsStayNull)
{
    clients.Install(L"RequiredOnly", exe.Path(), L"Lean");
    CKorvelClientLib* library = nullptr;
    ASSERT_EQ(CreateClientLib(exe.Path().c_str(), lib.Path().c_str(), "Lean", &library), S_OK);
    const TvxEntryPoints& e = library->Entry();
    EXPECT_TRUE(e.CreateClient && e.DestroyClient && e.GetLastError && e.SetEngine && e.FreeProperties);
    // Missing optional entry points stay null without failing the bind.
    EXPECT_EQ(e.TranslateHtml, nullptr);
    EXPECT_EQ(e.ClearLastError, nullptr);
    EXPECT_EQ(e.CallDictionaryRegistrationDialog, nullptr);
    library->Release();
}

TEST_F(Binding, ModuleInNeitherFolderFails)
{
    CKorvelClientLib* library = untouched;
    EXPECT_EQ(CreateClientLib(exe.Path().c_str(), lib.Path().c_str(), "Gone", &library), E_FAIL);
    EXPECT_EQ(library, untouched);
    // A null out pointer is refused with E_POINTER.
    EXPECT_EQ(CreateClientLib(exe.Path().c_str(), lib.Path().c_str(), "Gone", nullptr), E_POINTER);
}

class Listing : public ::testing::Test {
protected:
    // The files hold one byte; listing looks only at names, not whether a file would load.
    static void Touch(const std::wstring& path) { std::ofstream(path.c_str()) << "x"; }
    static std::vector<std::string> Sorted(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }
    testing_support::TempFolder exe{L"exe"}, lib{L"lib"};
};

TEST_F(Listing, SkipsTheReservedNamesInAnyLetterCase)
{
    // "KorvelClient2.dll" and "KorvelClient2Settings.dll" are skipped in any letter case. Other
    // names keep their case after the prefix, as in "fast2", and "Other.dll" lacks the prefix.
    for (const wchar_t* name : {L"kOrVeLcLiEnT2.DlL", L"KORVELCLIENT2SETTINGS.DLL", L"KorvelClient2Fast.dll",
                                L"KorvelClient2fast2.DLL", L"Other.dll"})
        Touch(exe.Path() + name);
    // The stale entry shows that the list is replaced, not appended to.
    std::vector<std::string> names{"stale"};
    ListClientModules(exe.Path().c_str(), lib.Path().c_str(), names);
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"Fast", "fast2"}));
}

TEST_F(Listing, ProgramFolderHidesTheLibraryFolder)
{
    // Any module in the program folder hides the library folder completely, so "Slow" is not
    // listed.
    Touch(exe.Path() + L"KorvelClient2Fast.dll");
    Touch(lib.Path() + L"KorvelClient2Slow.dll");
    std::vector<std::string> names;
    ListClientModules(exe.Path().c_str(), lib.Path().c_str(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"Fast"}));
}

TEST_F(Listing, LibraryFolderWhenTheProgramFolderHasOnlyReservedNames)
{
    Touch(exe.Path() + L"KorvelClient2.dll");
    Touch(lib.Path() + L"KorvelClient2Slow.dll");
    // A non-ASCII module name comes back converted with WideToAnsi.
    Touch(lib.Path() + L"KorvelClient2日本.dll");
    std::vector<std::string> names;
    ListClientModules(exe.Path().c_str(), lib.Path().c_str(), names);
    EXPECT_EQ(Sorted(names), Sorted({"Slow", WideToAnsi(L"日本")}));
}

TEST_F(Listing, NoModulesAnywhereGiveAnEmptyList)
{
    std::vector<std::string> names{"stale"};
    ListClientModules(exe.Path().c_str(), lib.Path().c_str(), names);
    EXPECT_TRUE(names.empty());
    // FindClientModules returns false when its pattern matches no file.
    EXPECT_FALSE(FindClientModules((exe.Path() + L"KorvelClient2*.dll").c_str(), names));
}

std::wstring Probe()
{
    // The path is quoted because the binary folder may contain spaces.
    return L"\"" + testing_support::BinDir() + L"engine_trace_probe.exe\"";
}

std::vector<std::string> LoadTraces(const DebugRun& run)
{
    std::vector<std::string> lines;
    for (const std::string& line : run.output)
        if (line.rfind("Failed to load library", 0) == 0)
            lines.push_back(line);
    return lines;
}

class Trace : public ::testing::Test {
protected:
    ScriptedClients clients;
    // A folder name outside ASCII checks that traces convert paths with WideToAnsi.
    testing_support::TempFolder dir{L"跡"};
};

TEST_F(Trace, LoadFailureNamesPathErrorAndSystemText)
{
    const std::wstring path = dir.Path() + L"KorvelClient2無.dll";
    const DebugRun run = RunUnderDebugger(Probe() + L" bind \"" + path + L"\"");
    // The probe exits with the HRESULT E_FAIL reinterpreted as a DWORD.
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(E_FAIL));
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_MOD_NOT_FOUND, 0, text, sizeof(text), nullptr);
    std::string expected = "Failed to load library '" + WideToAnsi(path) + "': 126, " + text;
    // A line break is added only when the system text lacks one, so the expected line ends in
    // exactly one.
    if (expected.back() != '\n')
        expected += '\n';
    EXPECT_EQ(LoadTraces(run), (std::vector<std::string>{expected}));
}

TEST_F(Trace, MissingFunctionNamesTheEntryPoint)
{
    clients.Install(L"NoFreeProperties", dir.Path(), L"Broken");
    const std::wstring path = dir.Path() + L"KorvelClient2Broken.dll";
    const DebugRun run = RunUnderDebugger(Probe() + L" bind \"" + path + L"\"");
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(E_FAIL));
    EXPECT_EQ(LoadTraces(run),
              (std::vector<std::string>{"Failed to load library '" + WideToAnsi(path) +
                                        "': function 'TVX_FreeProperties' doesn't exist\n"}));
}

TEST_F(Trace, ModuleFoundNowhereIsTracedWithTheLibraryFolderPath)
{
    testing_support::TempFolder lib{L"lib"};
    const DebugRun run =
        RunUnderDebugger(Probe() + L" create \"" + dir.Path() + L"\\\" \"" + lib.Path() + L"\\\" Gone");
    ASSERT_EQ(LoadTraces(run).size(), 1u);
    EXPECT_EQ(LoadTraces(run)[0].rfind(
                  "Failed to load library '" + WideToAnsi(lib.Path()) + "KorvelClient2Gone.dll': 126, ", 0),
              0u);
}

TEST(TraceLine, EndsInExactlyOneLineBreakAndHoldsAtMost999Characters)
{
    struct Case {
        const wchar_t* command;
        std::wstring text;
        std::string expected;
    };
    // The 2000-character text must come out as 999 characters and one line break, and the trace-nl
    // case must also end in a single line break.
    const Case cases[] = {{L"trace", L"plain", "plain\n"},
                          {L"trace-nl", L"ends", "ends\n"},
                          {L"trace", std::wstring(2000, L'x'), std::string(999, 'x') + "\n"}};
    for (const Case& c : cases) {
        const DebugRun run = RunUnderDebugger(Probe() + L" " + c.command + L" \"" + c.text + L"\"");
        // The whole output is searched, since the run can write other lines too.
        EXPECT_NE(std::find(run.output.begin(), run.output.end(), c.expected), run.output.end())
            << testing_support::WideToUtf8(c.text.substr(0, 20));
    }
}

}  // namespace
