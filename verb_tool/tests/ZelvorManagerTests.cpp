/*
 * Checks ZelvorManager and ZelvorLoader against sample libraries whose outcome is tabulated in
 * Rules, using a log reader that records each library's events. Those events are attach, instance
 * creation, the extensions query, release and detach. Each test copies samples into a
 * LibraryFolder, loads the manager from its path and compares extensions and instances with what
 * the rules predict. Expectations are built in the folder's SearchOrder rather than the order
 * given, because the results follow the order the file system lists the files. Finally the
 * per-library event log is compared with the exact sequence expected.
 */
#include "LibraryFolder.h"
#include "ZelvorLoader.h"
#include "ZelvorLog.h"
#include "ZelvorManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using zelvor_log::Event;

namespace {

// What each sample library leaves behind: whether it makes an instance, and the
// extensions recorded for it (none when the library is turned away).
struct SampleRule {
    // Sample file name as copied into the folder.
    const wchar_t* file;
    // Whether loading the sample yields an instance at all.
    bool makesInstance;
    // Extensions the manager should keep, in order; nullopt means the library is turned away and
    // contributes neither extensions nor an instance.
    std::optional<std::vector<std::wstring>> recorded;
};

std::wstring FullAnswerLowered()
{
    // Makes kFtlExtensionsCapacity - 1 letters cycling a to z: the longest answer that still
    // leaves room for a terminator. With a capacity of 128 this is 127 letters: a to z four times
    // (104), then a to w.
    std::wstring text;
    for (int i = 0; i < kFtlExtensionsCapacity - 1; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

const std::vector<SampleRule>& Rules()
{
    // Empty pieces, leading dots and duplicates are recorded as they come. Samples that answer
    // nothing, refuse or leave the answer unterminated still make an instance, but none is kept.
    static const std::vector<SampleRule> rules = {
        {L"ZelvorAlpha.dll", true, std::vector<std::wstring>{L"doc", L"txt"}},
        {L"ZelvorBravo.dll", true, std::vector<std::wstring>{L"txt", L"html"}},
        {L"ZelvorCharlie.dll", true, std::vector<std::wstring>{L"", L"rtf", L"", L"pdf"}},
        {L"ZelvorDotted.dll", true, std::vector<std::wstring>{L".xls", L".ppt"}},
        {L"ZelvorTwice.dll", true, std::vector<std::wstring>{L"doc", L"doc"}},
        {L"ZelvorSemicolon.dll", true, std::vector<std::wstring>{L""}},
        {L"ZelvorFull.dll", true, std::vector<std::wstring>{FullAnswerLowered()}},
        {L"ZelvorEmpty.dll", true, std::nullopt},
        {L"ZelvorRefusing.dll", true, std::nullopt},
        {L"ZelvorUnterminated.dll", true, std::nullopt},
        {L"ZelvorNullInstance.dll", false, std::nullopt},
        {L"ZelvorNoExport.dll", false, std::nullopt},
    };
    return rules;
}

const SampleRule& RuleOf(const std::wstring& file)
{
    // The file must be one of the names in Rules; the result of find_if is used without a
    // fallback.
    const auto& rules = Rules();
    return *std::find_if(rules.begin(), rules.end(), [&](const SampleRule& r) { return file == r.file; });
}

std::vector<Event> LoadedAndUnloaded(bool makesInstance)
{
    // Libraries that make no instance are only attached and detached; the others go through all
    // five events in this order.
    if (!makesInstance)
        return {Event::Attached, Event::Detached};
    return {Event::Attached, Event::Created, Event::Asked, Event::Released, Event::Detached};
}

class ManagerTest : public ::testing::Test {
protected:
    // A log that failed to open fails the test in SetUp, before the body runs.
    void SetUp() override { ASSERT_TRUE(log.IsOpen()); }
    zelvor_log::ZelvorLogReader log;
};

struct LoadCase {
    const char* name;
    std::vector<std::wstring> libraries;
};

class ManagerLoads : public ManagerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ManagerLoads, RecordsWhatEachLibraryAnswersAndReleasesEveryLibrary)
{
    LibraryFolder folder(GetParam().libraries);
    ASSERT_TRUE(folder.IsReady());

    // Expected extensions are concatenated in search order, and only libraries with a recorded
    // list count as kept.
    std::vector<std::wstring> expected;
    size_t kept = 0;
    for (const std::wstring& file : folder.SearchOrder()) {
        if (const auto& recorded = RuleOf(file).recorded) {
            expected.insert(expected.end(), recorded->begin(), recorded->end());
            ++kept;
        }
    }

    ZelvorManager manager;
    // Load gives true exactly when at least one library was kept.
    EXPECT_EQ(manager.Load(folder.Path().c_str()), kept > 0);
    // The stale entry shows that GetExtensions replaces the vector's contents rather than
    // appending. The next check confirms that it returns the very vector it was given.
    std::vector<std::wstring> extensions{L"stale"};
    EXPECT_EQ(manager.GetExtensions(extensions), expected);
    EXPECT_EQ(&manager.GetExtensions(extensions), &extensions);
    std::vector<FTLInstance*> instances;
    manager.GetInstances(instances);
    EXPECT_EQ(instances.size(), kept);

    manager.Unload();
    EXPECT_TRUE(manager.GetExtensions(extensions).empty());
    manager.GetInstances(instances);
    EXPECT_TRUE(instances.empty());
    // Every library, kept or turned away, must be detached and no longer mapped in this process
    // after Unload.
    for (const std::wstring& file : GetParam().libraries) {
        EXPECT_EQ(log.EventsOf(file), LoadedAndUnloaded(RuleOf(file).makesInstance)) << file.c_str();
        EXPECT_EQ(GetModuleHandleW((folder.Path() + file).c_str()), nullptr) << file.c_str();
    }
    // Each extensions query must have been made with the full buffer capacity.
    for (const zelvor_log::Call& call : log.Calls()) {
        if (call.event == Event::Asked) {
            EXPECT_EQ(call.value, kFtlExtensionsCapacity);
        }
    }
    EXPECT_TRUE(folder.Remove());
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ManagerLoads,
    ::testing::Values(
        LoadCase{"TwoExtensions", {L"ZelvorAlpha.dll"}},
        LoadCase{"CapitalsAndClosingSemicolon", {L"ZelvorBravo.dll"}},
        LoadCase{"LeadingAndDoubledSemicolons", {L"ZelvorCharlie.dll"}},
        LoadCase{"DotsStay", {L"ZelvorDotted.dll"}}, LoadCase{"DuplicatesStay", {L"ZelvorTwice.dll"}},
        LoadCase{"LoneSemicolonIsOneEmptyPiece", {L"ZelvorSemicolon.dll"}},
        LoadCase{"AnswerFillingTheBuffer", {L"ZelvorFull.dll"}},
        LoadCase{"EmptyAnswer", {L"ZelvorEmpty.dll"}},
        LoadCase{"FailureWithTextWritten", {L"ZelvorRefusing.dll"}},
        LoadCase{"AnswerWithoutTerminator", {L"ZelvorUnterminated.dll"}},
        LoadCase{"NullInstance", {L"ZelvorNullInstance.dll"}}, LoadCase{"NoExport", {L"ZelvorNoExport.dll"}},
        LoadCase{"FailuresDoNotStopTheScan",
                 {L"ZelvorAlpha.dll", L"ZelvorRefusing.dll", L"ZelvorNoExport.dll", L"ZelvorBravo.dll",
                  L"ZelvorNullInstance.dll", L"ZelvorCharlie.dll", L"ZelvorUnterminated.dll"}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// The instance of the n-th kept library, by the order the file system lists them.
FTLInstance* InstanceOf(const ZelvorManager& manager, const LibraryFolder& folder, const std::wstring& file)
{
    // The instance is picked by the file's position in search order. That matches only while every
    // library in the folder is kept; a position past the end, including a file not found, gives
    // nullptr.
    std::vector<FTLInstance*> instances;
    manager.GetInstances(instances);
    const auto order = folder.SearchOrder();
    const auto at = std::find(order.begin(), order.end(), file) - order.begin();
    return static_cast<size_t>(at) < instances.size() ? instances[at] : nullptr;
}

TEST_F(ManagerTest, FindByExtensionGivesTheLaterLibraryAndIgnoresCase)
{
    LibraryFolder folder({L"ZelvorAlpha.dll", L"ZelvorBravo.dll"});
    ASSERT_TRUE(folder.IsReady());
    ZelvorManager manager;
    ASSERT_TRUE(manager.Load(folder.Path().c_str()));
    FTLInstance* alpha = InstanceOf(manager, folder, L"ZelvorAlpha.dll");
    FTLInstance* bravo = InstanceOf(manager, folder, L"ZelvorBravo.dll");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(bravo, nullptr);
    ASSERT_NE(alpha, bravo);
    // Both libraries list txt. Which one the lookup returns depends on which comes later in search
    // order, so the expected instance is computed here.
    const bool bravoLater = folder.SearchOrder().back() == L"ZelvorBravo.dll";

    EXPECT_EQ(manager.FindByExtension(L"txt"), bravoLater ? bravo : alpha);
    EXPECT_EQ(manager.FindByExtension(L"TXT"), manager.FindByExtension(L"txt"));
    EXPECT_EQ(manager.FindByExtension(L"Doc"), alpha);
    EXPECT_EQ(manager.FindByExtension(L"HTML"), bravo);
    // Case is ignored but a leading dot is not. Empty and null lookups find nothing here, since
    // neither library recorded an empty piece.
    EXPECT_EQ(manager.FindByExtension(L"pdf"), nullptr);
    EXPECT_EQ(manager.FindByExtension(L""), nullptr);
    EXPECT_EQ(manager.FindByExtension(L".doc"), nullptr);
    EXPECT_EQ(manager.FindByExtension(nullptr), nullptr);
}

TEST_F(ManagerTest, EmptyPiecesAndLongExtensionsAreLookedUpAsRecorded)
{
    LibraryFolder folder({L"ZelvorCharlie.dll", L"ZelvorFull.dll"});
    ASSERT_TRUE(folder.IsReady());
    ZelvorManager manager;
    ASSERT_TRUE(manager.Load(folder.Path().c_str()));
    FTLInstance* charlie = InstanceOf(manager, folder, L"ZelvorCharlie.dll");
    FTLInstance* full = InstanceOf(manager, folder, L"ZelvorFull.dll");

    // Charlie recorded empty pieces, so an empty lookup finds it here, unlike in the previous
    // test.
    EXPECT_EQ(manager.FindByExtension(L""), charlie);
    EXPECT_EQ(manager.FindByExtension(L"PDF"), charlie);
    // Only the first 127 characters count, lower-cased.
    std::wstring longer = FullAnswerLowered();
    CharUpperW(longer.data());
    // The upper-cased full text with a tail still matches, since the tail lies beyond the counted
    // characters; one character short does not match.
    EXPECT_EQ(manager.FindByExtension((longer + L"TAIL").c_str()), full);
    EXPECT_EQ(manager.FindByExtension(longer.substr(0, longer.size() - 1).c_str()), nullptr);
}

TEST_F(ManagerTest, LoadingTwiceStartsAfresh)
{
    LibraryFolder folder({L"ZelvorAlpha.dll", L"ZelvorTwice.dll"});
    ASSERT_TRUE(folder.IsReady());
    ZelvorManager manager;
    std::vector<std::wstring> once, twice;
    ASSERT_TRUE(manager.Load(folder.Path().c_str()));
    manager.GetExtensions(once);
    ASSERT_TRUE(manager.Load(folder.Path().c_str()));
    manager.GetExtensions(twice);
    EXPECT_EQ(twice, once);
    // Alpha gives doc and txt and Twice gives doc twice, so four entries, with the duplicate kept.
    EXPECT_EQ(twice.size(), 4u);
    std::vector<FTLInstance*> instances;
    manager.GetInstances(instances);
    EXPECT_EQ(instances.size(), 2u);

    // The first round was released and freed before the second began.
    const std::vector<Event> reloaded = {Event::Attached, Event::Created,  Event::Asked,   Event::Released,
                                         Event::Detached, Event::Attached, Event::Created, Event::Asked};
    // The second round is still loaded, so its Released and Detached are not yet in the log.
    EXPECT_EQ(log.EventsOf(L"ZelvorAlpha.dll"), reloaded);
    EXPECT_EQ(log.EventsOf(L"ZelvorTwice.dll"), reloaded);
}

TEST_F(ManagerTest, SkipsDirectoriesAndFilesThatAreNoLibraries)
{
    LibraryFolder folder({L"ZelvorAlpha.dll"});
    // A directory named like a DLL, a text file and an empty file are all passed over, leaving
    // only the one real library.
    folder.AddDirectory(L"ZelvorFolder.dll");
    folder.AddFile(L"ZelvorText.dll", "not a library");
    folder.AddFile(L"Zelvor.dll", "");
    ASSERT_TRUE(folder.IsReady());
    ZelvorManager manager;
    ASSERT_TRUE(manager.Load(folder.Path().c_str()));
    std::vector<std::wstring> extensions;
    EXPECT_EQ(manager.GetExtensions(extensions), (std::vector<std::wstring>{L"doc", L"txt"}));
    std::vector<FTLInstance*> instances;
    manager.GetInstances(instances);
    EXPECT_EQ(instances.size(), 1u);
}

TEST_F(ManagerTest, FoldersWithoutLibrariesGiveFalseAndEmptyLists)
{
    LibraryFolder empty({});
    ASSERT_TRUE(empty.IsReady());
    LibraryFolder other({L"ZelvorAlpha.dll"});
    ASSERT_TRUE(other.IsReady());
    const std::wstring missing = empty.Path() + L"missing\\";

    ZelvorManager manager;
    // Each of these folder arguments comes after a successful load: an empty folder, a missing
    // one, an empty string and null. Each must drop what was loaded and give false.
    for (const wchar_t* folder :
         {empty.Path().c_str(), missing.c_str(), L"", static_cast<const wchar_t*>(nullptr)}) {
        // Whatever was loaded before goes first.
        ASSERT_TRUE(manager.Load(other.Path().c_str()));
        EXPECT_FALSE(manager.Load(folder));
        std::vector<std::wstring> extensions{L"stale"};
        EXPECT_TRUE(manager.GetExtensions(extensions).empty());
        std::vector<FTLInstance*> instances;
        manager.GetInstances(instances);
        EXPECT_TRUE(instances.empty());
        EXPECT_EQ(manager.FindByExtension(L"doc"), nullptr);
    }
    // Alpha's last event is a detach, so the failed loads freed the library loaded before them.
    EXPECT_EQ(log.EventsOf(L"ZelvorAlpha.dll").back(), Event::Detached);
}

TEST_F(ManagerTest, DestructorReleasesAndFreesEveryLibrary)
{
    LibraryFolder folder({L"ZelvorAlpha.dll", L"ZelvorBravo.dll"});
    ASSERT_TRUE(folder.IsReady());
    {
        ZelvorManager manager;
        ASSERT_TRUE(manager.Load(folder.Path().c_str()));
    }
    for (const wchar_t* file : {L"ZelvorAlpha.dll", L"ZelvorBravo.dll"})
        EXPECT_EQ(log.EventsOf(file), LoadedAndUnloaded(true)) << file;
    EXPECT_TRUE(folder.Remove());
}

TEST_F(ManagerTest, LoaderHoldsOneLibraryAndItsInstance)
{
    LibraryFolder folder({L"ZelvorAlpha.dll", L"ZelvorNullInstance.dll", L"ZelvorNoExport.dll"});
    ASSERT_TRUE(folder.IsReady());
    const std::wstring alpha = folder.Path() + L"ZelvorAlpha.dll";

    ZelvorLoader loader;
    EXPECT_EQ(loader.IsLoaded(), 0);
    const std::vector<std::wstring> failing = {folder.Path() + L"ZelvorNullInstance.dll",
                                               folder.Path() + L"ZelvorNoExport.dll",
                                               folder.Path() + L"ZelvorMissing.dll", folder.Path()};
    EXPECT_FALSE(loader.Load(nullptr));
    EXPECT_FALSE(loader.Load(L""));
    for (const std::wstring& bad : failing) {
        EXPECT_FALSE(loader.Load(bad.c_str())) << bad.c_str();
        EXPECT_EQ(loader.IsLoaded(), 0);
        EXPECT_EQ(loader.GetInstance(), nullptr);
    }
    // The failing samples were attached and detached again, with no instance left behind.
    EXPECT_EQ(log.EventsOf(L"ZelvorNullInstance.dll"), LoadedAndUnloaded(false));
    EXPECT_EQ(log.EventsOf(L"ZelvorNoExport.dll"), LoadedAndUnloaded(false));

    ASSERT_TRUE(loader.Load(alpha.c_str()));
    EXPECT_EQ(loader.IsLoaded(), 1);
    EXPECT_NE(loader.GetInstance(), nullptr);
    // Loading again releases the first instance before its library goes.
    ASSERT_TRUE(loader.Load(alpha.c_str()));
    loader.Unload();
    EXPECT_EQ(loader.IsLoaded(), 0);
    EXPECT_EQ(loader.GetInstance(), nullptr);
    // A second Unload on an empty loader adds no events, as the exact log below shows; no Asked
    // appears, because the loader alone never queries extensions.
    loader.Unload();
    EXPECT_EQ(log.EventsOf(L"ZelvorAlpha.dll"),
              (std::vector<Event>{Event::Attached, Event::Created, Event::Released, Event::Detached,
                                  Event::Attached, Event::Created, Event::Released, Event::Detached}));
    EXPECT_TRUE(folder.Remove());
}

}  // namespace
