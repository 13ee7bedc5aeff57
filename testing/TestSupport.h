// Helpers shared by the test programs: where the built files are, and child processes.
#pragma once
#include <windows.h>

#include <string>

namespace testing_support {

// UTF-8 to and from UTF-16, for texts of scripts, logs and messages.
std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);

// The folder of the running test program, ending in a backslash; the programs,
// DLLs and doubles of the build lie there.
std::wstring BinDir();

struct ChildResult {
    DWORD exitCode = ~0u;
    std::string output;  // what the child wrote to its standard output and error
};

// Runs `commandLine` and waits up to `timeoutMs` for it to end. A Windows child keeps
// the locale of its Wine session: cases about another locale are test suites named
// `..._enUS`, which CTest runs in a session of their own (quill_add_test ENGLISH).
ChildResult RunChild(const std::wstring& commandLine, DWORD timeoutMs = 60000);

// Starts a Unix program (a path like Z:\usr\bin\xdotool): Wine runs it natively and
// gives no process to wait on. false when it could not be started.
bool StartUnix(std::wstring commandLine);

// Lets Ctrl and C go, so that a test that failed halfway through a copy leaves no key down.
void ReleaseCopyKeys();

// Pumps the thread's messages until WM_HOTKEY reaches `window` or `timeoutMs` pass;
// true with that message in `hotKey`.
bool WaitForHotKey(HWND window, MSG& hotKey, DWORD timeoutMs = 5000);

}  // namespace testing_support
