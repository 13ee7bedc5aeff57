// Guidestart.exe end to end: a copy of the program in a folder of its own with its
// settings file, the registry under test-only names, the sample viewer recording how
// the shell started it, and the UI driver reading and answering the message boxes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "LauncherTestSupport.h"
#include "TestSupport.h"
#include "UiDriver.h"

#include <tlhelp32.h>

using namespace launcher_test;
using ui_driver::MessageBoxContent;

namespace {

// The file name that every lookup searches for and that AViewerRuns matches among running
// processes; both viewer copies carry it.
constexpr wchar_t kViewerName[] = L"SampleViewer.exe";
// Texts the launcher's boxes must show exactly. kQuestion is also the Message value of
// FullSettings, so the question box shows that setting.
constexpr wchar_t kKeyMissing[] = L"iniファイルからのキー取得に失敗しました。";
constexpr wchar_t kNoAbsolutePath[] = L"絶対パスの取得に失敗しました。";
constexpr wchar_t kCannotOpen[] = L"Helpファイルが開けませんでした。";
constexpr wchar_t kQuestion[] = L"マニュアルのビューアが見つかりません。Webサイトを開きますか？";
// Opened through the scheme RegisterUrlScheme registers, so the test's sample viewer receives it
// instead of a browser.
constexpr wchar_t kUrl[] = L"qgtestguide:manual/index";

using Settings = std::vector<std::pair<std::wstring, std::wstring>>;

// All six keys with values. The default document holds no blank, so the launcher passes it
// unquoted.
Settings FullSettings(const std::wstring& openFilePath = L"manual\\guide.pdf")
{
    return {{L"Extension", kExtension},      {L"ExeName", kViewerName}, {L"ShellCommand", kVerb},
            {L"OpenFilePath", openFilePath}, {L"Message", kQuestion},   {L"Url", kUrl}};
}

// A [Setting] header, then one key=value line per entry, each ending in CRLF. WriteSettings adds
// the byte-order mark.
std::wstring SettingsText(const Settings& settings)
{
    std::wstring text = L"[Setting]\r\n";
    for (const auto& [key, value] : settings)
        text += key + L"=" + value + L"\r\n";
    return text;
}

// Ordinal comparison that ignores case, so C:\A and c:\a match; no other normalising is done.
bool SameFile(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// What one run of the launcher showed and how it ended.
struct Outcome {
    std::vector<MessageBoxContent> boxes;
    // Stays false when the launcher outlives the 30-second wait or never started.
    bool ended = false;
    DWORD exitCode = ~0u;
};

// How the viewer was started: the program and the rest of its command line.
struct ViewerStart {
    std::wstring program;
    std::wstring arguments;
};

// For the line `"C:\v\a.exe"  x y` this gives the program C:\v\a.exe and the arguments `x y`.
// Unquoted, the program ends at the first blank or tab. An unclosed quote makes the rest of the
// line the program, with no arguments.
ViewerStart SplitCommandLine(const std::wstring& commandLine)
{
    ViewerStart start;
    size_t rest = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        const size_t close = commandLine.find(L'"', 1);
        start.program = commandLine.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
        rest = close == std::wstring::npos ? commandLine.size() : close + 1;
    } else {
        rest = commandLine.find_first_of(L" \t");
        if (rest == std::wstring::npos)
            rest = commandLine.size();
        start.program = commandLine.substr(0, rest);
    }
    // Blanks between program and arguments are skipped; trailing blanks stay in the arguments.
    while (rest < commandLine.size() && (commandLine[rest] == L' ' || commandLine[rest] == L'\t'))
        ++rest;
    start.arguments = commandLine.substr(rest);
    return start;
}

class GuidestartTest : public ::testing::Test {
protected:
    // Each test gets a copy of the launcher in a fresh folder, so the settings file it reads is
    // the test's own. It also gets two copies of the sample viewer with the same file name, in
    // viewerA and viewerB, so the started path tells which registration won. Test keys left by an
    // earlier run are removed first.
    void SetUp() override
    {
        RemoveTestKeys({kViewerName});
        // A blank in the folder would make every document path quoted, hiding the cases where only
        // the document's own blank forces quotes.
        ASSERT_EQ(m_folder.Path().find(L' '), std::wstring::npos)
            << "the temporary folder must hold no blank";
        m_launcher = m_folder.Path() + L"Guidestart.exe";
        ASSERT_TRUE(
            CopyFileW((testing_support::BinDir() + L"Guidestart.exe").c_str(), m_launcher.c_str(), FALSE));
        for (std::wstring* viewer : {&m_viewerA, &m_viewerB}) {
            const std::wstring sub = m_folder.Path() + (viewer == &m_viewerA ? L"viewerA" : L"viewerB");
            CreateDirectoryW(sub.c_str(), nullptr);
            *viewer = sub + L"\\" + kViewerName;
            ASSERT_TRUE(CopyFileW((testing_support::BinDir() + kViewerName).c_str(), viewer->c_str(), FALSE));
        }
        m_record = m_folder.Path() + L"viewer.record";
        // The sample viewer writes its command line to the file named by this variable.
        SetEnvironmentVariableW(L"SAMPLE_VIEWER_RECORD", m_record.c_str());
    }

    void TearDown() override
    {
        // Removal is checked afterwards, so keys that survive it fail the test rather than leak
        // into the next one.
        SetEnvironmentVariableW(L"SAMPLE_VIEWER_RECORD", nullptr);
        RemoveTestKeys({kViewerName});
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kUrlScheme));
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, std::wstring(L"Applications\\") + kViewerName));
    }

    void WriteSettings(const Settings& settings) { WriteUtf16File(SettingsPath(), SettingsText(settings)); }
    std::wstring SettingsPath() const { return m_folder.Path() + L"Guidestart.ini"; }

    // The three places a lookup finds the viewer.
    static void RegisterOpenWithEntry()
    {
        // Unrelated.exe comes first in the MRU order "ab", so the lookup must go past an entry
        // that does not match.
        SetText(HKEY_CURRENT_USER, OpenWithListKey(kExtension), L"a", L"Unrelated.exe");
        // The listed viewer has no command of its own here; without RegisterApplication this route
        // finds nothing.
        SetText(HKEY_CURRENT_USER, OpenWithListKey(kExtension), L"b", kViewerName);
        SetText(HKEY_CURRENT_USER, OpenWithListKey(kExtension), L"MRUList", L"ab");
    }
    static void RegisterApplication(const std::wstring& viewer)
    {
        // The program path is quoted, which ExtractFirstQuotedPart needs in order to find it; "%1"
        // stands for the document.
        SetText(HKEY_CLASSES_ROOT, ApplicationVerbKey(kViewerName, kVerb), L"",
                L"\"" + viewer + L"\" \"%1\"");
    }
    static void RegisterAssociation(const std::wstring& viewer)
    {
        // Extension to file class, then the class's open command naming the given viewer.
        SetText(HKEY_CLASSES_ROOT, kExtension, L"", kFileClass);
        SetText(HKEY_CLASSES_ROOT, std::wstring(kFileClass) + L"\\shell\\open\\command", L"",
                L"\"" + viewer + L"\" \"%1\"");
    }
    // A URL scheme whose open command is the sample viewer, so opening the web
    // address stays on this machine.
    void RegisterUrlScheme() const
    {
        SetText(HKEY_CLASSES_ROOT, kUrlScheme, L"", L"URL:QgTest guide");
        // An empty "URL Protocol" value is what marks the key as a URL scheme for the shell.
        SetText(HKEY_CLASSES_ROOT, kUrlScheme, L"URL Protocol", L"");
        SetText(HKEY_CLASSES_ROOT, std::wstring(kUrlScheme) + L"\\shell\\open\\command", L"",
                L"\"" + m_viewerA + L"\" \"%1\"");
    }

    // Starts `program` in `workingFolder`, answers every message box it shows with
    // `answer` and waits for its end.
    static Outcome Launch(const std::wstring& program, int answer = IDOK,
                          const std::wstring& workingFolder = L"")
    {
        Outcome outcome;
        ui_driver::Program run = ui_driver::Program::Start(program, L"", workingFolder);
        if (!run.IsStarted())
            return outcome;
        // Polls for up to 30 seconds: a 50 ms wait for exit, and between waits a look for a dialog
        // window of the process.
        const ULONGLONG deadline = GetTickCount64() + 30000;
        while (GetTickCount64() < deadline) {
            if (run.WaitForExit(outcome.exitCode, 50)) {
                outcome.ended = true;
                break;
            }
            // Each dialog of the launcher's process is read before it is answered, so text, icon
            // and buttons are recorded in the order shown.
            if (HWND box = ui_driver::FindTopLevelWindow(run.Id(), L"", ui_driver::kDialogClass)) {
                MessageBoxContent content;
                ui_driver::ReadMessageBox(box, content);
                outcome.boxes.push_back(content);
                ui_driver::AnswerMessageBox(box, answer);
                // The same box must not be counted twice while it closes.
                testing_support::WaitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); });
            }
        }
        return outcome;
    }
    // Runs the copied launcher, started in its own folder.
    Outcome Launch(int answer = IDOK) const { return Launch(m_launcher, answer, m_folder.Path()); }

    // The viewer's command line, once it has run (false after the timeout).
    bool WaitForViewer(ViewerStart& start, DWORD timeoutMs = 30000) const
    {
        // Polls every 50 ms. Opening with read sharing only fails while the viewer still holds the
        // file for writing, so a half-written record is not read.
        const ULONGLONG deadline = GetTickCount64() + timeoutMs;
        do {
            HANDLE file = CreateFileW(m_record.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      0, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                // Half the file size is the character count; an odd trailing byte is dropped.
                std::wstring text(GetFileSize(file, nullptr) / sizeof(wchar_t), L'\0');
                DWORD got = 0;
                ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &got, nullptr);
                CloseHandle(file);
                start = SplitCommandLine(text);
                return true;
            }
            Sleep(50);
        } while (GetTickCount64() < deadline);
        return false;
    }

    // Nothing was opened. The launcher has ended: a viewer it started has written its
    // record by the time no viewer runs any more.
    bool NoViewerRan() const
    {
        // Waits for every sample viewer to end before looking for the record.
        testing_support::WaitUntil([] { return !AViewerRuns(); });
        return GetFileAttributesW(m_record.c_str()) == INVALID_FILE_ATTRIBUTES;
    }

    // Any process of a sample viewer, this test's or another's.
    static bool AViewerRuns()
    {
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        // A snapshot that cannot be taken counts as no viewer running.
        if (snapshot == INVALID_HANDLE_VALUE)
            return false;
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof(entry);
        bool found = false;
        for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
             more = Process32NextW(snapshot, &entry))
            found = lstrcmpiW(entry.szExeFile, kViewerName) == 0;
        CloseHandle(snapshot);
        return found;
    }

    // The run ended well after showing one box of the launcher's caption.
    static void ExpectOneBox(const Outcome& outcome, const std::wstring& text, bool hasIcon,
                             const std::vector<int>& buttons)
    {
        EXPECT_TRUE(outcome.ended);
        // The launcher ends with code 0 after error boxes too.
        EXPECT_EQ(outcome.exitCode, 0u);
        // ASSERT stops here, so boxes[0] is only read when exactly one box was shown.
        ASSERT_EQ(outcome.boxes.size(), 1u);
        EXPECT_EQ(outcome.boxes[0].caption, L"Guidestart");
        EXPECT_EQ(outcome.boxes[0].text, text);
        EXPECT_EQ(outcome.boxes[0].hasIcon, hasIcon);
        EXPECT_EQ(outcome.boxes[0].buttons, buttons);
    }
    static void ExpectErrorBox(const Outcome& outcome, const std::wstring& text)
    {
        // Error boxes carry an icon and OK only; questions have Yes and No and no icon.
        ExpectOneBox(outcome, text, true, {IDOK});
    }
    static void ExpectQuestion(const Outcome& outcome, const std::wstring& text)
    {
        ExpectOneBox(outcome, text, false, {IDYES, IDNO});
    }

    testing_support::TempFolder m_folder;
    std::wstring m_launcher, m_viewerA, m_viewerB, m_record;
};

TEST_F(GuidestartTest, WithoutSettingsFileEveryKeyIsMissing)
{
    // The viewer is registered, so only the missing settings file can stop it.
    RegisterApplication(m_viewerA);
    // A settings file in the working folder is not the one beside the program.
    testing_support::TempFolder elsewhere;
    WriteUtf16File(elsewhere.Path() + L"Guidestart.ini", SettingsText(FullSettings()));
    // Run from the other folder, the launcher finds no settings file beside itself.
    ExpectErrorBox(Launch(m_launcher, IDOK, elsewhere.Path()), kKeyMissing);
    EXPECT_TRUE(NoViewerRan());
}

// The parameter is the key to leave out or empty.
class GuidestartKeyTest : public GuidestartTest, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(GuidestartKeyTest, MissingOrEmptyKeyEndsBeforeAnyLookup)
{
    // The viewer would be found: each key is required all the same.
    RegisterApplication(m_viewerA);
    // First the key is left out, then written with an empty value; both must give the same box.
    for (const bool keepEmpty : {false, true}) {
        Settings settings;
        // The other keys keep their values, so the error comes from this key alone.
        for (auto entry : FullSettings()) {
            if (entry.first != GetParam())
                settings.push_back(entry);
            else if (keepEmpty)
                settings.push_back({entry.first, L""});
        }
        WriteSettings(settings);
        ExpectErrorBox(Launch(), kKeyMissing);
    }
    EXPECT_TRUE(NoViewerRan());
}

INSTANTIATE_TEST_SUITE_P(EachKey, GuidestartKeyTest,
                         ::testing::Values(L"Extension", L"ExeName", L"ShellCommand", L"OpenFilePath",
                                           L"Message", L"Url"));

// One set of registrations, the document written as OpenFilePath, the viewer expected and whether
// the document arrives quoted.
struct FoundCase {
    const char* name;
    bool openWith, association, application;
    bool expectViewerB;  // viewerB is registered as the application, viewerA by association
    const wchar_t* document;
    bool quoted;
};

// Lets gtest print a case by its name.
void PrintTo(const FoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class GuidestartFoundTest : public GuidestartTest, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(GuidestartFoundTest, StartsTheFirstViewerFoundOnTheDocument)
{
    const FoundCase& c = GetParam();
    if (c.openWith)
        RegisterOpenWithEntry();
    if (c.association)
        RegisterAssociation(m_viewerA);
    if (c.application)
        RegisterApplication(m_viewerB);
    WriteSettings(FullSettings(c.document));

    const Outcome outcome = Launch();
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0u);
    // The message is streamed only on failure, so boxes[0] is read only when a box was shown.
    EXPECT_TRUE(outcome.boxes.empty()) << outcome.boxes[0].text;

    ViewerStart start;
    ASSERT_TRUE(WaitForViewer(start));
    EXPECT_TRUE(SameFile(start.program, c.expectViewerB ? m_viewerB : m_viewerA)) << start.program;
    // The document need not exist; it is passed quoted only when it holds a blank.
    const std::wstring document = m_folder.Path() + c.document;
    EXPECT_EQ(start.arguments, c.quoted ? L"\"" + document + L"\"" : document);
}

// OpenWithList: the list names the viewer and its command points to viewerB, which wins over the
// association's viewerA. DefaultAssociation: the association wins over the application command,
// giving viewerA. ApplicationsKey: only the command is left, giving viewerB. The cases with a
// blank in the document expect quotes.
INSTANTIATE_TEST_SUITE_P(
    Lookups, GuidestartFoundTest,
    ::testing::Values(FoundCase{"OpenWithList", true, true, true, true, L"manual files\\guide.pdf", true},
                      FoundCase{"DefaultAssociation", false, true, true, false, L"manual\\guide.pdf", false},
                      FoundCase{"DefaultAssociationBlank", false, true, false, false, L"my guide.pdf", true},
                      FoundCase{"ApplicationsKey", false, false, true, true, L"guide.pdf", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuidestartTest, ViewerNotFoundAnsweredNoOpensNothing)
{
    // The scheme is registered, so only the answer No keeps the address from opening.
    RegisterUrlScheme();
    RegisterOpenWithEntry();  // listed, but no command for the verb
    WriteSettings(FullSettings());
    ExpectQuestion(Launch(IDNO), kQuestion);
    EXPECT_TRUE(NoViewerRan());
}

TEST_F(GuidestartTest, ViewerNotFoundAnsweredYesOpensTheAddress)
{
    RegisterUrlScheme();
    // Other.exe's path does not contain the viewer's name, so the association is rejected and the
    // question follows.
    RegisterAssociation(m_folder.Path() + L"Other.exe");  // another program's association
    WriteSettings(FullSettings());
    ExpectQuestion(Launch(IDYES), kQuestion);
    ViewerStart start;
    ASSERT_TRUE(WaitForViewer(start));
    // Yes opens kUrl through the test scheme, whose command starts viewerA with the address.
    EXPECT_TRUE(SameFile(start.program, m_viewerA)) << start.program;
    EXPECT_NE(start.arguments.find(kUrl), std::wstring::npos) << start.arguments;
}

// The shell takes an address of up to 983 characters; a longer one is not handed to it,
// and the user is told that the settings file's key is no good. (The program the address
// starts gets a command line of at most 1,023 characters: the one opened here is shorter.)
TEST_F(GuidestartTest, AnAddressLongerThanTheShellTakesIsAKeyThatCannotBeUsed)
{
    RegisterUrlScheme();
    const std::wstring scheme = std::wstring(kUrlScheme) + L":";
    const struct {
        size_t length;
        bool opened;
    } cases[] = {{900, true}, {984, false}, {1023, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "address of " << c.length << " characters");
        // Deletes the record of the previous case so that it cannot count for this one.
        DeleteFileW(m_record.c_str());
        // Lengths count the whole address, scheme and colon included; the 'a's pad it to exactly
        // that length.
        const std::wstring url = scheme + std::wstring(c.length - scheme.size(), L'a');
        Settings settings = FullSettings();
        settings.back().second = url;
        WriteSettings(settings);
        const Outcome outcome = Launch(IDYES);
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.exitCode, 0u);
        // An address that is refused brings a second box, the key error, after the question.
        EXPECT_EQ(outcome.boxes.size(), c.opened ? 1u : 2u);
        // Skips indexing the boxes when their count is off.
        if (outcome.boxes.size() != (c.opened ? 1u : 2u))
            continue;
        EXPECT_EQ(outcome.boxes[0].text, kQuestion);
        if (c.opened) {
            ViewerStart start;
            ASSERT_TRUE(WaitForViewer(start));
            EXPECT_NE(start.arguments.find(url), std::wstring::npos) << "the address was cut";
        } else {
            EXPECT_EQ(outcome.boxes[1].text, kKeyMissing);
            EXPECT_TRUE(outcome.boxes[1].hasIcon);
            EXPECT_TRUE(NoViewerRan());
        }
    }
}

TEST_F(GuidestartTest, AddressThatCannotBeOpenedShowsNothing)
{
    // Opening the unregistered address fails without any further box, and the launcher still ends
    // with code 0.
    WriteSettings(FullSettings());  // the test scheme is not registered
    ExpectQuestion(Launch(IDYES), kQuestion);
}

TEST_F(GuidestartTest, ShellFailingToStartTheViewer)
{
    // The command names a viewer in a folder that does not exist, so the shell fails to start it.
    RegisterApplication(m_folder.Path() + L"missing\\SampleViewer.exe");
    WriteSettings(FullSettings());
    ExpectErrorBox(Launch(), kCannotOpen);
}

TEST_F(GuidestartTest, DocumentPathThatCannotBeFormed)
{
    RegisterApplication(m_viewerA);
    // A 1023-character OpenFilePath, the most a value holds, cannot be joined within MAX_PATH.
    WriteSettings(FullSettings(std::wstring(1023, L'd')));
    ExpectErrorBox(Launch(), kNoAbsolutePath);
    EXPECT_TRUE(NoViewerRan());
}

TEST_F(GuidestartTest, LauncherInADriveRoot)
{
    AutoWineDrive drive(m_folder.Path());
    // The drive maps m_folder, so the launcher's folder is the drive's root.
    ASSERT_NE(drive.letter(), 0) << "no drive letter could be mapped";
    const std::wstring root = std::wstring(1, drive.letter()) + L":\\";
    RegisterApplication(m_viewerA);
    WriteSettings(FullSettings());
    // Its settings file is found under "X:\\Guidestart.ini".
    const Outcome outcome = Launch(root + L"Guidestart.exe", IDOK, m_folder.Path());
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0u);
    EXPECT_TRUE(outcome.boxes.empty()) << outcome.boxes[0].text;
    ViewerStart start;
    ASSERT_TRUE(WaitForViewer(start));
    // Joining at a root gives X:\manual\guide.pdf with a single backslash, unquoted.
    EXPECT_EQ(start.arguments, root + L"manual\\guide.pdf");
}

std::string ShiftJis(const std::wstring& text)
{
    // Code page 932. The first call measures and the second converts; characters without a mapping
    // become the code page's default character.
    const int size = WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

TEST_F(GuidestartTest, SettingsFilesOfAnyShapeEndInAMessage)
{
    // 2048 bytes from a fixed formula, so every run writes the same file.
    std::string binary;
    for (int i = 0; i < 2048; ++i)
        binary.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
    std::wstring noSection = SettingsText(FullSettings());
    // Drops the [Setting] line and its CRLF, leaving the keys without a section.
    noSection.erase(0, noSection.find(L"\r\n") + 2);
    // 1024 characters ending in X, so the cut to 1023 drops exactly the X.
    const std::wstring message1024 = std::wstring(1000, L'長') + std::wstring(23, L'm') + L"X";
    Settings longValues;
    for (const auto& [key, value] : FullSettings())
        longValues.push_back({key, key == L"Message" ? message1024 : std::wstring(5000, L'v')});

    // The Shift_JIS case expects kQuestion intact, which holds only where the ANSI code page is
    // 932. The long-values case writes a byte-order mark and UTF-16 with two bytes per wchar_t.
    struct Case {
        const char* name;
        std::string bytes;
        int answer;
        std::wstring text;
    } const cases[] = {
        {"no section", ShiftJis(noSection), IDOK, kKeyMissing},
        {"binary", binary, IDOK, kKeyMissing},
        {"empty", "", IDOK, kKeyMissing},
        // Values are cut to 1023 characters; the others then find nothing.
        {"long values",
         "\xFF\xFE" + std::string(reinterpret_cast<const char*>(SettingsText(longValues).data()),
                                  SettingsText(longValues).size() * 2),
         IDNO, message1024.substr(0, 1023)},
        // The profile functions read a file without byte-order mark in the ANSI code page.
        {"Shift_JIS", ShiftJis(SettingsText(FullSettings())), IDNO, kQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the whole file. No registration is made, so no case can find a
        // viewer.
        testing_support::WriteFileBytes(SettingsPath(), c.bytes);
        const Outcome outcome = Launch(c.answer);
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.exitCode, 0u);
        ASSERT_EQ(outcome.boxes.size(), 1u);
        EXPECT_EQ(outcome.boxes[0].caption, L"Guidestart");
        EXPECT_EQ(outcome.boxes[0].text, c.text);
    }
    // Checked once, after all five cases.
    EXPECT_TRUE(NoViewerRan());
}

}  // namespace
