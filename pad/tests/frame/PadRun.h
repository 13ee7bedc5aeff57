// End-to-end runs of the pad: a copy of Quillnote.exe in a folder of its own (with the
// sample engine module and an allow-list when asked), started and driven through its
// windows, on a program key emptied for the test and restored afterwards.
#pragma once
#include "SettingsFixture.h"
#include "TestSupport.h"
#include "UiDriver.h"

#include <windows.h>

#include <string>

constexpr UINT kTrayNotify = WM_USER + 1;
constexpr UINT kOpenCommand = 32950;
constexpr UINT kExitCommand = 32952;
constexpr wchar_t kTitle[] = L"クイルノート";
constexpr wchar_t kNoEngineText[] = L"クイルノートで利用可能な翻訳エンジンが見つかりませんでした。\r\n利用可"
                                    L"能な翻訳エンジンをインストールして下さい。";

// A folder under the temporary folder holding a copy of the pad; removed at the end.
class PadFolder {
public:
    explicit PadFolder(bool withEngines);
    ~PadFolder();
    PadFolder(const PadFolder&) = delete;
    PadFolder& operator=(const PadFolder&) = delete;

    const std::wstring& Path() const { return m_folder.Path(); }  // ends in a backslash
    std::wstring Exe() const { return Path() + L"Quillnote.exe"; }
    // Writes `bytes` into a file of the folder; its full path.
    std::wstring WriteFile(const std::wstring& name, const std::string& bytes) const;

private:
    testing_support::TempFolder m_folder{L"quillnote_frame"};
};

// The pad's main window of process `pid`, hidden or not, once start-up is done (title
// set, tool-window style gone), or nullptr after the timeout.
HWND WaitForPadFrame(DWORD pid, DWORD timeoutMs = 30000);
// Any top-level window of `pid` titled as the pad, hidden or not.
HWND FindPadWindow(DWORD pid);
// Whether the notification area holds the icon (window, id 0).
bool TrayIconExists(HWND frame);
// The visible pop-up menu of `pid`, waited for up to `timeoutMs`.
HWND WaitForPopupMenu(DWORD pid, DWORD timeoutMs);
using testing_support::WaitUntil;
WINDOWPLACEMENT PlacementOf(HWND window);
RECT RectOf(HWND window);
// A key press posted to the pad's thread (what a menu loop reads).
void PostKey(HWND window, UINT key);
// Posts a button release on the icon after whatever was posted to the pad before and
// waits for the menu that it opens, then closes it: all before it has been handled.
bool PassPadQueue(DWORD pid, HWND frame);
// Sends `message` to the frame from another thread and waits until its handler has
// returned; a pop-up menu of `pid` that shows meanwhile is closed and given in `menu`.
// false when the handler did not return.
bool SendWatchingForMenu(DWORD pid, HWND frame, UINT message, WPARAM wParam, LPARAM lParam, HWND& menu);
std::wstring StoredText(const wchar_t* name);
// The editor's text, read from the editing surface inside the frame.
std::wstring EditorText(HWND frame);

// The fixture: the pad's settings and its recent-file list start empty and are put
// back afterwards; Start runs the copy and waits until it is resident.
class PadTest : public EmptySettings {
protected:
    PadTest();
    ~PadTest() override;

    // Starts the pad and waits for its hidden frame; false when it did not come.
    bool Start(const std::wstring& arguments = L"");
    // Ends the pad through its exit command and waits for the process.
    bool Exit();

    PadFolder folder{true};
    ui_driver::Program pad;
    HWND frame = nullptr;

private:
    SavedKeyAbsence m_recentKey;
    SavedRegistryValue m_recent1, m_recent2, m_recent3;
};
