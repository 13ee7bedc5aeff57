// The resident pad: hidden start with only its icon, the icon's menu, showing with the
// stored placement, closing, exit and the end of the logon.
#include "PadRun.h"
#include "WindowPlacementText.h"

#include <gtest/gtest.h>

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class ResidentPad : public PadTest {};

TEST_F(ResidentPad, StartsHiddenAsANormalWindowWithOnlyItsIcon)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(IsWindowVisible(frame));
    EXPECT_EQ(GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(ui_driver::FindTopLevelWindow(pad.Id(), L"", L""), nullptr) << "a window of the pad is visible";
    EXPECT_TRUE(TrayIconExists(frame));
    // Nothing is written at start-up.
    EXPECT_EQ(StoredText(L"WindowPlacement"), L"<none>");
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"<none>");
}

TEST_F(ResidentPad, FirstOpeningWithoutStoredPlacementIsAt100By100Of500By500)
{
    ASSERT_TRUE(Start());
    PostMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(frame) != FALSE; }));
    ASSERT_TRUE(WaitUntil([&] {
        return SameRect(RectOf(frame), RECT{100, 100, 600, 600});
    })) << Text(RectOf(frame));
    EXPECT_EQ(PlacementOf(frame).showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_TRUE(TrayIconExists(frame));
}

struct TrayCase {
    WPARAM iconId;
    LPARAM mouseMessage;
    bool opensMenu;
};

class TrayIconMouse : public PadTest, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(TrayIconMouse, OnlyAButtonReleaseOnTheIconOpensItsMenu)
{
    ASSERT_TRUE(Start());
    const TrayCase& c = GetParam();
    // The menu opens inside the handler: once it has returned, any menu has shown.
    HWND menu = nullptr;
    ASSERT_TRUE(SendWatchingForMenu(pad.Id(), frame, kTrayNotify, c.iconId, c.mouseMessage, menu));
    EXPECT_EQ(menu != nullptr, c.opensMenu);
    EXPECT_FALSE(IsWindowVisible(frame));
}

INSTANTIATE_TEST_SUITE_P(Messages, TrayIconMouse,
                         ::testing::Values(TrayCase{0, WM_RBUTTONUP, true}, TrayCase{0, WM_LBUTTONUP, true},
                                           // Only the low word names the mouse message.
                                           TrayCase{0, MAKELPARAM(WM_LBUTTONUP, 7), true},
                                           TrayCase{0, WM_LBUTTONDBLCLK, false},
                                           TrayCase{0, WM_RBUTTONDOWN, false},
                                           TrayCase{0, WM_MOUSEMOVE, false},
                                           TrayCase{1, WM_RBUTTONUP, false}));

// Choosing the menu's first item from the keyboard shows the window at its stored
// placement when the item is enabled; when it is greyed nothing happens.
TEST_F(ResidentPad, OpenInTheIconMenuIsGreyedWhileTheWindowIsVisible)
{
    ASSERT_TRUE(Start());
    auto chooseOpen = [&](LPARAM mouseMessage) {
        PostMessageW(frame, kTrayNotify, 0, mouseMessage);
        const HWND menu = WaitForPopupMenu(pad.Id(), 30000);
        if (!menu)
            return false;
        PostKey(frame, VK_DOWN);
        PostKey(frame, VK_RETURN);
        return WaitUntil([&] { return !IsWindowVisible(menu); });
    };
    ASSERT_TRUE(chooseOpen(WM_RBUTTONUP));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(frame) != FALSE; })) << "open did not run";
    // The window shows before it is placed: past the queue, open has finished.
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    EXPECT_TRUE(SameRect(RectOf(frame), RECT{100, 100, 600, 600})) << Text(RectOf(frame));

    SetWindowPos(frame, nullptr, 250, 200, 300, 200, SWP_NOZORDER);
    ASSERT_TRUE(chooseOpen(WM_LBUTTONUP));
    // A chosen item posts its command: past the queue, it would have run.
    ASSERT_TRUE(PassPadQueue(pad.Id(), frame));
    EXPECT_TRUE(SameRect(RectOf(frame), RECT{250, 200, 550, 400}))
        << "the greyed item ran: " << Text(RectOf(frame));
}

TEST_F(ResidentPad, ClosingHidesStoresAndOpenGivesTheNormalRectangleBackEvenWhenMaximised)
{
    ASSERT_TRUE(Start());
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    SetWindowPos(frame, nullptr, 120, 80, 420, 300, SWP_NOZORDER);
    ShowWindow(frame, SW_MAXIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(frame) != FALSE; }));

    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(frame));
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_TRUE(TrayIconExists(frame));
    const WINDOWPLACEMENT stored = ParseWindowPlacement(StoredText(L"WindowPlacement").c_str());
    EXPECT_EQ(stored.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_TRUE(SameRect(stored.rcNormalPosition, RECT{120, 80, 540, 380})) << Text(stored.rcNormalPosition);
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"Sample:JE-STD");

    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_FALSE(IsZoomed(frame));
    EXPECT_TRUE(SameRect(RectOf(frame), RECT{120, 80, 540, 380})) << Text(RectOf(frame));
}

TEST_F(ResidentPad, ExitFromTheIconMenuStoresNothing)
{
    StoreText(L"WindowPlacement", L"1,0,-1,-1,200,150,700,550");
    ASSERT_TRUE(Start());
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    EXPECT_TRUE(SameRect(RectOf(frame), RECT{200, 150, 700, 550})) << Text(RectOf(frame));
    SetWindowPos(frame, nullptr, 10, 20, 300, 300, SWP_NOZORDER);

    PostMessageW(frame, kTrayNotify, 0, WM_RBUTTONUP);
    ASSERT_NE(WaitForPopupMenu(pad.Id(), 30000), nullptr);
    const HWND window = frame;
    PostKey(frame, 'X');
    DWORD code = ~0u;
    ASSERT_TRUE(pad.WaitForExit(code, 30000));
    frame = nullptr;
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(StoredText(L"WindowPlacement"), L"1,0,-1,-1,200,150,700,550");
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"<none>");
}

TEST_F(ResidentPad, TheEndOfTheLogonStoresDestroysRemovesTheIconAndAgrees)
{
    ASSERT_TRUE(Start());
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    SetWindowPos(frame, nullptr, 30, 40, 400, 350, SWP_NOZORDER);
    const HWND window = frame;
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(frame, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(TrayIconExists(window));
    DWORD code = ~0u;
    EXPECT_TRUE(pad.WaitForExit(code, 30000));
    frame = nullptr;
    const WINDOWPLACEMENT stored = ParseWindowPlacement(StoredText(L"WindowPlacement").c_str());
    EXPECT_EQ(stored.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_TRUE(SameRect(stored.rcNormalPosition, RECT{30, 40, 430, 390})) << Text(stored.rcNormalPosition);
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"Sample:JE-STD");
}

struct NeverShownCase {
    const char* name;
    UINT message;           // WM_CLOSE or WM_QUERYENDSESSION
    const wchar_t* stored;  // nullptr: none
    RECT opens;
};

class NeverShown : public PadTest, public ::testing::WithParamInterface<NeverShownCase> {};

// The pad is closed, or the logon ends, before its window was ever opened: the placement
// stored before stays (or none), and the window opens there, not as the stub that a
// frame never shown measures.
TEST_P(NeverShown, ClosingKeepsThePlacementStoredBefore)
{
    const NeverShownCase& c = GetParam();
    if (c.stored)
        StoreText(L"WindowPlacement", c.stored);
    ASSERT_TRUE(Start());
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(frame, c.message, 0, 0, SMTO_NORMAL, 10000, &answer));
    if (c.message == WM_QUERYENDSESSION) {
        DWORD code = ~0u;
        ASSERT_TRUE(pad.WaitForExit(code, 30000));
        frame = nullptr;
    }
    EXPECT_EQ(StoredText(L"WindowPlacement"), c.stored ? c.stored : L"<none>");
    EXPECT_EQ(StoredText(L"TranslateEngine"), L"Sample:JE-STD") << "the engine is stored all the same";

    if (!frame) {
        ASSERT_TRUE(Start());
    }
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    EXPECT_TRUE(SameRect(RectOf(frame), c.opens)) << Text(RectOf(frame));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, NeverShown,
    ::testing::Values(NeverShownCase{"Close", WM_CLOSE, nullptr, RECT{100, 100, 600, 600}},
                      NeverShownCase{"LogonEnd", WM_QUERYENDSESSION, nullptr, RECT{100, 100, 600, 600}},
                      NeverShownCase{"LogonEndWithOneStored", WM_QUERYENDSESSION,
                                     L"1,0,-1,-1,200,150,700,550", RECT{200, 150, 700, 550}}),
    [](const ::testing::TestParamInfo<NeverShownCase>& info) { return std::string(info.param.name); });

struct StoredPlacementCase {
    const wchar_t* text;
    bool rectKnown;  // false: only that the window opens normally
    RECT shown;
};

class StoredPlacement : public PadTest, public ::testing::WithParamInterface<StoredPlacementCase> {};

// Whatever the stored placement holds, the pad opens and keeps running; one that does not
// parse whole, or whose rectangle is empty or on no monitor, opens as on the first start.
TEST_P(StoredPlacement, OpensTheWindowWhereTheUserCanUseIt)
{
    const StoredPlacementCase& c = GetParam();
    StoreText(L"WindowPlacement", c.text);
    ASSERT_TRUE(Start());
    SendMessageW(frame, WM_COMMAND, kOpenCommand, 0);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_FALSE(IsIconic(frame));
    EXPECT_FALSE(IsZoomed(frame));
    if (c.rectKnown) {
        EXPECT_TRUE(SameRect(RectOf(frame), c.shown)) << Text(RectOf(frame));
    }
    SendMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(frame));
    EXPECT_TRUE(Exit());
}

constexpr RECT kDefaultRect{100, 100, 600, 600};

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredPlacement,
    ::testing::Values(StoredPlacementCase{L"garbage", true, kDefaultRect},
                      StoredPlacementCase{L"", true, kDefaultRect},
                      StoredPlacementCase{L"3,2", true, kDefaultRect},
                      StoredPlacementCase{L"1,0,-1,-1,200,150,700", true, kDefaultRect},
                      StoredPlacementCase{L"1,0,-1,-1,200,150,700,x", true, kDefaultRect},
                      StoredPlacementCase{L"1,0,-1,-1,5000,5000,5400,5400", true, kDefaultRect},
                      StoredPlacementCase{L"1,0,-1,-1,-900,-700,-500,-300", true, kDefaultRect},
                      StoredPlacementCase{L"0,0,0,0,600,600,100,100", true, kDefaultRect},
                      StoredPlacementCase{L"1,0,-1,-1,300,200,300,500", true, kDefaultRect},
                      // Smaller than the frame's minimum: the caption of a frame never shown.
                      StoredPlacementCase{L"1,0,-1,-1,0,0,116,27", true, kDefaultRect},
                      StoredPlacementCase{L"1,0,-1,-1,200,150,359,550", true, kDefaultRect},
                      StoredPlacementCase{L"1,0,-1,-1,200,150,360,270", true, RECT{200, 150, 360, 270}},
                      // Partly on the screen is the user's own doing, and kept.
                      StoredPlacementCase{L"1,0,-1,-1,900,600,1300,1000", true, RECT{900, 600, 1300, 1000}},
                      StoredPlacementCase{L"1,0,-1,-1,200,150,700,550", true, RECT{200, 150, 700, 550}},
                      StoredPlacementCase{
                          L"2,0,-1,-1,-2147483648,-2147483648,2147483647,2147483647", false, {}}));

}  // namespace
