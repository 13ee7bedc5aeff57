// UI driver for end-to-end tests: starts a program under test, finds its top-level
// windows, reads and presses dialog controls, answers message boxes, and waits for
// the program to end. Every wait has a timeout, so a test never hangs.
//
// Classes and functions:
//   Program                  a started program (move-only); Start, WaitForExit,
//                            WaitForWindow, WaitForWindowGone, Id; ends the
//                            program if still running when destroyed
//   TopLevelWindows          the top-level windows of a process, by class, now
//   FindTopLevelWindow       a top-level window of a process, by caption and/or
//                            class, now
//   WaitForTopLevelWindow    the same, polled until a timeout
//   GetWindowTextOf          a window's text (WM_GETTEXT, also across processes)
//   GetControlText           the text of a dialog's control by id
//   PressButton              clicks a dialog's button by id (posted WM_COMMAND)
//   MessageBoxContent        caption, text, icon and buttons of a message box
//   ReadMessageBox           fills a MessageBoxContent from a message box window
//   AnswerMessageBox         answers a message box with IDOK, IDYES, IDNO, ...
//   RemoteBlock              memory in another process, for control messages that
//                            read or write through a pointer
//
// Typical use:
//   auto program = ui_driver::Program::Start(exe, L"", folder);
//   HWND box = program.WaitForWindow(L"Guidestart", ui_driver::kDialogClass);
//   ui_driver::MessageBoxContent content;
//   ui_driver::ReadMessageBox(box, content);
//   ui_driver::AnswerMessageBox(box, IDNO);
//   DWORD code = 0;
//   program.WaitForExit(code);
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace ui_driver {

constexpr DWORD kDefaultTimeoutMs = 30000;
// How long the waits sleep between two looks.
constexpr DWORD kPollMs = 50;

// The window class of dialogs and message boxes.
constexpr wchar_t kDialogClass[] = L"#32770";

class Program {
public:
    Program() = default;
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    // Terminates the program when it still runs, so a failed test leaves nothing behind.
    ~Program();

    // Starts `exePath` (quoted on the command line) followed by a blank and
    // `arguments` when they are not empty, in `workingFolder` ("" keeps the test's
    // own). The program inherits the test's environment. IsStarted tells whether
    // it started.
    static Program Start(const std::wstring& exePath, const std::wstring& arguments = L"",
                         const std::wstring& workingFolder = L"");

    bool IsStarted() const { return m_process != nullptr; }
    DWORD Id() const { return m_id; }

    // True with the exit code once the program has ended; false on timeout (the
    // program keeps running) or when it never started.
    bool WaitForExit(DWORD& exitCode, DWORD timeoutMs = kDefaultTimeoutMs) const;

    // A visible top-level window of this program whose caption and class equal the
    // given texts (an empty text matches any), or nullptr after the timeout or once
    // the program has ended.
    HWND WaitForWindow(const std::wstring& caption, const std::wstring& className = L"",
                       DWORD timeoutMs = kDefaultTimeoutMs) const;
    // True once no such window of this program is left; false after the timeout.
    bool WaitForWindowGone(const std::wstring& caption, const std::wstring& className = L"",
                           DWORD timeoutMs = kDefaultTimeoutMs) const;

private:
    void Close();

    HANDLE m_process = nullptr;
    DWORD m_id = 0;
};

// Which windows a search looks at.
enum class Shown { Visible, Any };

// The top-level windows of `processId` of class `className` ("" any), front first.
std::vector<HWND> TopLevelWindows(DWORD processId, const std::wstring& className = L"",
                                  Shown shown = Shown::Visible);
// The first top-level window of `processId` whose caption and class equal the given
// texts (an empty text matches any), or nullptr.
HWND FindTopLevelWindow(DWORD processId, const std::wstring& caption, const std::wstring& className,
                        Shown shown = Shown::Visible);
HWND WaitForTopLevelWindow(DWORD processId, const std::wstring& caption, const std::wstring& className,
                           DWORD timeoutMs = kDefaultTimeoutMs);

// "" when the window does not answer within a second.
std::wstring GetWindowTextOf(HWND window);
// "" when the dialog has no such control.
std::wstring GetControlText(HWND dialog, int controlId);
// Posts the button's BN_CLICKED to the dialog; false when there is no such control.
bool PressButton(HWND dialog, int controlId);

struct MessageBoxContent {
    std::wstring caption;
    std::wstring text;
    bool hasIcon = false;      // an icon is shown (MB_ICONERROR and the like)
    std::vector<int> buttons;  // ids of the visible buttons in creation order, e.g. {IDYES, IDNO}
};

// False when `box` is not a window.
bool ReadMessageBox(HWND box, MessageBoxContent& content);
// Posts the answer (IDOK, IDYES, IDNO, IDCANCEL, ...) the way a click on its button
// would; the box's MessageBox call returns it.
bool AnswerMessageBox(HWND box, int answer);

// A block of memory in the process of `window`, freed with the object: a control of
// another process reads and writes its structures there. Address() is nullptr when the
// process could not be opened or the block not made.
class RemoteBlock {
public:
    RemoteBlock(HWND window, SIZE_T bytes);
    ~RemoteBlock();
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    BYTE* Address() const { return static_cast<BYTE*>(m_address); }
    LPARAM Param() const { return reinterpret_cast<LPARAM>(m_address); }
    bool Write(SIZE_T offset, const void* data, SIZE_T bytes) const;
    bool Read(SIZE_T offset, void* data, SIZE_T bytes) const;

private:
    HANDLE m_process = nullptr;
    void* m_address = nullptr;
};

}  // namespace ui_driver
