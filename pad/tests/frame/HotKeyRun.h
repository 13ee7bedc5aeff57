// The global hot key driven for real: another program (SampleSelection.exe) holds a
// selected text, the key is pressed on the display with xdotool, and the pad's answer is
// read from its editor. Tests that press keys on the display run alone.
#pragma once
#include "PadRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

constexpr wchar_t kSelectionTitle[] = L"選択サンプル";

inline BOOL CALLBACK FindSurface(HWND window, LPARAM found)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpiW(name, L"RICHEDIT50W") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The pad's editor, the frame's RichEdit child (a long text may get a new one).
inline HWND SurfaceOf(HWND frame)
{
    HWND surface = nullptr;
    EnumChildWindows(frame, FindSurface, reinterpret_cast<LPARAM>(&surface));
    return surface;
}

inline std::vector<std::string> LinesOf(const std::wstring& path)
{
    std::vector<std::string> lines;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lines;
    std::string bytes(64 * 1024, '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    for (size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

inline bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class PadHotKey : public PadTest {
protected:
    // The pad inherits the log: the engine module notes every call, the HTML it is sent too.
    PadHotKey() { SetEnvironmentVariableW(L"KORVEL_CLIENT_LOG", CallLog().c_str()); }
    ~PadHotKey() override
    {
        SetEnvironmentVariableW(L"KORVEL_CLIENT_LOG", nullptr);
        testing_support::ReleaseCopyKeys();
    }

    std::wstring CallLog() const { return folder.Path() + L"calls.txt"; }
    // The engine module's translation calls, in order.
    std::vector<std::string> Translations() const
    {
        std::vector<std::string> calls;
        for (const std::string& line : LinesOf(CallLog()))
            if (line.find(" TVX_TranslateHtml ") != std::string::npos)
                calls.push_back(line);
        return calls;
    }

    // Starts the sample program holding `utf8` selected and waits until it is in front.
    // With `keyLog`, the program notes there the Ctrl and C key messages it receives and
    // when it loses the activation.
    bool HoldSelection(const std::string& utf8, const std::wstring& keyLog = L"")
    {
        const std::wstring file = folder.WriteFile(L"selection.txt", utf8);
        std::wstring arguments = L"\"" + file + L"\"";
        if (!keyLog.empty())
            arguments += L" \"" + keyLog + L"\"";
        other = ui_driver::Program::Start(testing_support::BinDir() + L"SampleSelection.exe", arguments);
        const HWND window = other.WaitForWindow(kSelectionTitle, L"", 30000);
        if (!window || !WaitUntil([&] { return GetForegroundWindow() == window; }))
            return false;
        // The edit answers once the program is in its message loop with all of the text selected.
        const HWND edit = FindWindowExW(window, nullptr, L"EDIT", nullptr);
        DWORD_PTR selection = 0, length = 0;
        return edit && SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_NORMAL, 30000, &selection) &&
               SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 30000, &length) &&
               LOWORD(selection) == 0 && HIWORD(selection) == length;
    }

    bool PressHotKey() { return Xdotool(L"key ctrl+m"); }
    static bool Xdotool(const std::wstring& arguments)
    {
        return testing_support::RunUnix("xdotool " + testing_support::WideToUtf8(arguments)) == 0;
    }

    // Another program holds `selection`, the clipboard some other text, and `presses` are
    // pressed: returns what the editor shows once it holds `answer` (by default the
    // selection's translation), or what it shows when it gave up. The pad reads the clipboard
    // a fixed half second after its copy keys and then comes forward, and a machine loaded
    // past its cores can be slower than that: the pad then translates the old text. When the
    // program lost the activation before it read the copy keys, or the selection reaches the
    // clipboard after all, the pad did its part in time, and the whole attempt is made once
    // more; anything else fails at once.
    std::wstring TranslateSelection(const std::wstring& selection, std::wstring answer = L"",
                                    const std::wstring& presses = L"key ctrl+m")
    {
        if (answer.empty())
            answer = L"【訳】" + selection;
        const std::wstring keyLog = KeyLog();
        std::wstring shown;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const std::wstring old = L"stale text " + std::to_wstring(attempt);
            other = ui_driver::Program();  // the last attempt's program goes first
            DeleteFileW(keyLog.c_str());
            DeleteFileW(CallLog().c_str());
            if (!testing_support::PutClipboardText(old) ||
                !HoldSelection(testing_support::WideToUtf8(selection), keyLog) || !Xdotool(presses)) {
                std::printf("the attempt could not be set up\n");
                return L"";
            }
            WaitUntil(
                [&] {
                    shown = ui_driver::GetWindowTextOf(SurfaceOf(frame));
                    return shown.find(answer) != std::wstring::npos ||
                           shown.find(L"【訳】" + old) != std::wstring::npos;
                },
                30000);
            if (shown.find(answer) != std::wstring::npos)
                return shown;
            std::vector<std::string> keys;
            WaitUntil([&] { return Has(keys = LinesOf(keyLog), "inactive"); }, 10000);
            const auto cameForward = std::find(keys.begin(), keys.end(), "inactive");
            if (cameForward != keys.end() && std::find(keys.begin(), cameForward, "down 67") == cameForward) {
                std::printf("the pad came forward before the program read its copy keys; the attempt is made "
                            "again\n");
                continue;
            }
            if (!WaitUntil([&] { return testing_support::ClipboardText() == selection; }, 10000))
                break;
            std::printf("the copy came after the pad's half second; the attempt is made again\n");
        }
        std::printf("the frame is %s; the clipboard holds %s; the program's key messages: %s\n",
                    IsWindowVisible(frame) ? "shown" : "hidden",
                    testing::PrintToString(testing_support::ClipboardText()).c_str(),
                    testing::PrintToString(LinesOf(keyLog)).c_str());
        return shown;
    }

    std::wstring KeyLog() const { return folder.Path() + L"keys.txt"; }

    ui_driver::Program other;
};
