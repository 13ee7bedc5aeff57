// Start-up of the pad: one resident instance, a second start that shows it, and a
// file named on the command line.
#include "PadRun.h"
#include "QuillnoteApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PadStartup : public PadTest {};

TEST_F(PadStartup, ASecondStartShowsTheRunningPadAsANormalWindowAndEnds)
{
    ASSERT_TRUE(Start());
    // Stored while maximised: the second start shows it normal all the same.
    StoreText(L"WindowPlacement", L"3,0,-1,-1,150,120,550,470");
    auto second = ui_driver::Program::Start(folder.Exe(), L"", folder.Path());
    ASSERT_TRUE(second.IsStarted());
    DWORD code = ~0u;
    EXPECT_TRUE(second.WaitForExit(code, 30000));
    EXPECT_EQ(code, 0u);
    // The second start posts its open to the first: past the first one's queue, it ran.
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    EXPECT_TRUE(IsWindowVisible(frame));
    const RECT r = RectOf(frame);
    EXPECT_TRUE(r.left == 150 && r.top == 120 && r.right == 550 && r.bottom == 470)
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_FALSE(IsZoomed(frame));
    EXPECT_FALSE(IsIconic(frame));
}

// The mutex taken as a first start takes it, which then gives it up without a frame.
TEST_F(PadStartup, WithTheMutexTakenAndNoPadWindowASecondStartShowsNothing)
{
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, kInstanceMutexName);
    ASSERT_NE(mutex, nullptr);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "a pad is running";
    auto second = ui_driver::Program::Start(folder.Exe(), L"", folder.Path());
    ASSERT_TRUE(second.IsStarted());
    ReleaseMutex(mutex);
    bool sawWindow = false;
    DWORD code = ~0u;
    const bool ended = WaitUntil(
        [&] {
            sawWindow = sawWindow || FindPadWindow(second.Id()) != nullptr ||
                        ui_driver::FindTopLevelWindow(second.Id(), L"", L"") != nullptr;
            return second.WaitForExit(code, 0);
        },
        30000);
    CloseHandle(mutex);
    EXPECT_TRUE(ended);
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(sawWindow);
}

TEST_F(PadStartup, AFileOnTheCommandLineIsOpenedIntoTheEditorAndRemembered)
{
    const std::wstring path = folder.WriteFile(
        L"mail.html", "<html><body><p>\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 mail body</p></body></html>");
    ASSERT_TRUE(Start(L"\"" + path + L"\""));
    EXPECT_FALSE(IsWindowVisible(frame));
    PostMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    EXPECT_TRUE(
        WaitUntil([&] { return EditorText(frame).find(L"テスト mail body") != std::wstring::npos; }, 10000))
        << testing_support::WideToUtf8(EditorText(frame));
    ASSERT_TRUE(Exit());
    // The platform keeps the opened file in the recent-file list of the program key.
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, L"Software\\KorvelDariroza\\Quillnote\\Recent File List",
                                 L"File1", L"")
                  .CompareNoCase(path.c_str()),
              0);
}

TEST_F(PadStartup, WithoutAFileTheEditorIsEmptyAndNoRecentFileIsStored)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(EditorText(frame), L"");
    ASSERT_TRUE(Exit());
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, L"Software\\KorvelDariroza\\Quillnote\\Recent File List",
                                 L"File1", L"<none>"),
              L"<none>");
}

// A file that cannot be opened: the platform says so and the start ends.
TEST_F(PadStartup, AFileThatCannotBeOpenedIsReportedAndTheStartEnds)
{
    const std::string binary("\x00\x01\x02\xFF\xFE\x00\x00\x10", 8);
    const std::wstring cases[] = {folder.Path() + L"missing.html", folder.WriteFile(L"binary.html", binary)};
    for (const std::wstring& path : cases) {
        SCOPED_TRACE(testing::Message() << "file " << std::string(path.begin(), path.end()));
        auto run = ui_driver::Program::Start(folder.Exe(), L"\"" + path + L"\"", folder.Path());
        ASSERT_TRUE(run.IsStarted());
        const HWND box = run.WaitForWindow(kTitle, ui_driver::kDialogClass, 30000);
        ASSERT_NE(box, nullptr);
        ui_driver::AnswerMessageBox(box, IDOK);
        DWORD code = ~0u;
        EXPECT_TRUE(run.WaitForExit(code, 30000));
        EXPECT_EQ(FindPadWindow(run.Id()), nullptr);
    }
}

}  // namespace
