// Helpers shared by the test programs: where the built files are, temporary folders,
// child processes, waits on state instead of time, and the thread's CPU time for cost
// checks.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Wine's desktop makes and drops its task bar as programs of other tests come and go, so a
// work area's bottom edge may move by this much between placing a window and checking it:
// a place is checked exactly across and within this height down.
constexpr LONG kWineTaskBarHeight = 32;

// UTF-8 to and from UTF-16, for texts of scripts, logs and messages.
std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);

// The folder of the running test program, ending in a backslash; the programs,
// DLLs and doubles of the build lie there.
std::wstring BinDir();

// A new empty folder under the temporary folder, named `stem`-<process>-<serial>,
// removed with everything in it at the end. A stem may hold blanks.
class TempFolder {
public:
    explicit TempFolder(const std::wstring& stem = L"quilltest");
    // A program that has just ended may hold its files for a moment: removal is tried
    // again for a while.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool IsCreated() const { return m_created; }
    // Ends in a backslash.
    const std::wstring& Path() const { return m_path; }
    // Removes the folder and its contents now; false when something stayed (a file
    // still in use).
    bool Remove();

private:
    std::wstring m_path;
    bool m_created = false;
};

// Removes `folder` and everything in it; false when something stayed.
bool RemoveTree(const std::wstring& folder);
// Creates every missing folder of `folder`.
void MakeFolders(const std::wstring& folder);
// Writes `bytes` as the whole content of the file at `path`; false when it could not.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
// Reads the whole content of the file at `path` into `bytes`; false when it could not.
bool ReadFileBytes(const std::wstring& path, std::string& bytes);

// Whether `subKey` of `root` can be opened for reading.
bool KeyExists(HKEY root, const std::wstring& subKey);

struct ChildResult {
    DWORD exitCode = ~0u;
    std::string output;  // what the child wrote to its standard output and error
};

// Runs `commandLine` and waits up to `timeoutMs` for it to end. A Windows child keeps
// the locale of its Wine session: cases about another locale are test suites named
// `..._enUS`, which CTest runs in a session of their own (quill_add_test ENGLISH).
ChildResult RunChild(const std::wstring& commandLine, DWORD timeoutMs = 60000);

struct DebugRun {
    DWORD exitCode = ~0u;
    std::vector<std::string> output;  // each OutputDebugStringA text as sent
};
// Runs `commandLine` as a debuggee and collects its debugger output until it ends.
DebugRun RunUnderDebugger(const std::wstring& commandLine, DWORD timeoutMs = 60000);

// Starts a Unix program (a path like Z:\usr\bin\xdotool): Wine runs it natively and
// gives no process to wait on. false when it could not be started.
bool StartUnix(std::wstring commandLine);

// Runs `shellCommand` (e.g. "xdotool key ctrl+m") in a Unix shell and waits up to
// `timeoutMs` for it to end: a key press sent this way is in the display's queue, and
// ahead of the next one, when it returns. The command's exit status, or -1 when it
// could not be started or did not end in time.
int RunUnix(const std::string& shellCommand, DWORD timeoutMs = 30000);

// Puts `text` on the clipboard as CF_UNICODETEXT, the only format there; another program
// may hold the clipboard for a moment, so opening it is tried again for a while.
bool PutClipboardText(const std::wstring& text, HWND owner = nullptr);
// Leaves the clipboard empty.
bool EmptyTheClipboard(HWND owner = nullptr);
// The clipboard's CF_UNICODETEXT, or "" when it holds none or cannot be opened.
std::wstring ClipboardText();

// Lets Ctrl and C go, so that a test that failed halfway through a copy leaves no key down.
void ReleaseCopyKeys();

// Pumps the thread's messages until WM_HOTKEY reaches `window` or `timeoutMs` pass;
// true with that message in `hotKey`.
bool WaitForHotKey(HWND window, MSG& hotKey, DWORD timeoutMs = 30000);

// Polls `condition` until it holds; false after `timeoutMs`, which only bounds a hang.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 30000);

// Posts a marker to the calling thread and hands its messages to `dispatch`
// (DispatchMessageW when empty) until the marker comes back: whatever was posted to the
// thread before has then been handled. false after the timeout.
bool PumpPastPosted(const std::function<void(MSG&)>& dispatch = {}, DWORD timeoutMs = 30000);

// CPU time the calling thread has used, in seconds; a loaded machine stretches the wall
// clock but hardly this.
double ThreadCpuSeconds();
// The median of `runs` measurements of the calling thread's CPU time for `work`.
double MedianCpuSeconds(int runs, const std::function<void()>& work);

// Points the running program's import of `function` from `module` (as "user32.dll",
// "OpenClipboard") at `replacement` while it lives, so a test can count or order the
// calls that the code under test makes. Original() is what the import held.
class ImportPatch {
public:
    ImportPatch(const char* module, const char* function, void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool IsApplied() const { return m_slot != nullptr; }
    void* Original() const { return m_original; }

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

}  // namespace testing_support
