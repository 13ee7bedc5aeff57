// The translation tool bar as the main frame builds it, with the two view commands done
// the way the view does them, under the real mouse and keyboard.
#include "KQAelFile.h"
#include "MenuBar.h"
#include "ProgramFolders.h"
#include "ReBarEx.h"
#include "ScriptedClients.h"
#include "TranslateToolBar.h"
#include "WinkitTestSupport.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <fstream>

namespace winkit_tests {
namespace {

// Stands in for the main frame and its view: the engine button's main part opens the
// engine menu owned by the "view", an engine command checks the engine and relabels.
class PadFrame : public TestFrame {
public:
    // The bar under test; the command handling below acts on it the way the view does, and each
    // test reaches its buttons through it.
    TranslateToolBar toolBar;

    BOOL OnCmdMsg(UINT id, int code, void* extra) override
    {
        // Only a command dispatch whose extra is not kCommandProbe is taken here; that call and
        // every other id go on to TestFrame::OnCmdMsg unchanged.
        if (code == CN_COMMAND && extra != &kCommandProbe) {
            if (id == ID_ENGINE_BUTTON) {
                Record(id);
                // The main part of the engine button opens the same engine menu as the arrow, with
                // the frame's window as its owner.
                toolBar.TrackEngineMenu(m_hWnd);
                return TRUE;
            }
            if (id >= kFirstEngineCommand && id <= kLastEngineCommand) {
                Record(id);
                // The check comes first because the label is read from the current engine, so
                // relabelling before it would show the engine chosen before.
                toolBar.GetEngineMenu().CheckEngine(id);
                CToolBarEx::SetCommandText(toolBar, ID_ENGINE_BUTTON,
                                           toolBar.GetCurrentEngine().GetDisplayText().c_str());
                return TRUE;
            }
        }
        return TestFrame::OnCmdMsg(id, code, extra);
    }

private:
    void Record(UINT id)
    {
        // The driver thread reads the commands through Commands() while the frame's thread records
        // them, hence the lock.
        std::lock_guard<std::mutex> guard(lock);
        commands.push_back(id);
    }
};

class TranslateToolBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // COM is started before the scripted clients are installed. Each script line is an engine
        // with an id, a name and a letter, and two engines are given: E1 and J1.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        clients.SetScript("engine\tE1\t英語 - 標準\tS\nengine\tJ1\t日本語 - 高速\tF\n");
        clients.Install(L"Sample", GetModuleDirectory().str(), L"Pad");
    }
    void TearDown() override
    {
        // The allow-list file is deleted so that a later Build(false) finds none.
        frame.DestroyWindow();
        DeleteFileW(aelPath.c_str());
        CoUninitialize();
    }
    // The steps of the main frame's tool-bar creation.
    void Build(bool withAllowList)
    {
        // Without this allow-list the engine menu's Load fails, as the test without engines
        // expects.
        if (withAllowList)
            std::ofstream(aelPath.c_str(), std::ios::binary | std::ios::trunc) << "*:*\n";
        ASSERT_TRUE(frame.Create(nullptr, 100, 100, 700, 300));
        TranslateToolBar& bar = frame.toolBar;
        ASSERT_TRUE(
            bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, {}, AFX_IDW_TOOLBAR));
        ASSERT_TRUE(bar.LoadToolBarWithMask(IDR_TOOLBAR_TRANSLATE, RGB(192, 192, 192)));
        CToolBarEx::ShowButtonText(bar, true);
        SetWindowLongW(bar.m_hWnd, GWL_STYLE, GetWindowLongW(bar.m_hWnd, GWL_STYLE) | TBSTYLE_TRANSPARENT);
        bar.AddDropDownButton(ID_ENGINE_BUTTON, kFirstEngineCommand, true);
        loaded = SUCCEEDED(bar.GetEngineMenu().Load());
        // When the key "Pad:none" cannot be selected, the first engine command is checked instead;
        // the first test expects that engine, J1, on the button's label.
        if (FAILED(bar.GetEngineMenu().SelectEngine(L"Pad:none")))
            bar.GetEngineMenu().CheckEngine(kFirstEngineCommand);
        CToolBarEx::SetCommandText(bar, ID_ENGINE_BUTTON, bar.GetCurrentEngine().GetDisplayText().c_str());
        frame.handledCommands = {ID_TRANSLATE_ALL, ID_SETTINGS, ID_ENGINE_BUTTON};
        frame.RecalcLayout();
        // Positions are measured only once the frame is in front and the posted layout messages
        // are handled.
        ASSERT_TRUE(Pump([this] { return GetForegroundWindow() == frame.m_hWnd; }));
        PumpPastPosted();
        RECT button{};
        // Item 2 is the engine button, the one the tests read the label of.
        bar.GetItemRect(2, &button);
        // The arrow point is 4 pixels in from the button's right edge and the main part 8 in from
        // its left, both at mid height; a button from 100 to 180 gives x 176 and x 108.
        arrow = {button.right - 4, (button.top + button.bottom) / 2};
        mainPart = {button.left + 8, (button.top + button.bottom) / 2};
        ClientToScreen(bar.m_hWnd, &arrow);
        ClientToScreen(bar.m_hWnd, &mainPart);
        // The rectangle is mapped to the screen as two points, so it compares directly with the
        // popup's window rectangle.
        MapWindowPoints(bar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&button), 2);
        engineButton = button;
    }
    // Driver thread: clicks and tells where the engine menu opened.
    bool OpensEngineMenuUnderTheButton(POINT at)
    {
        Click(at);
        // False when the engine menu is not the open popup within the wait, so the caller's
        // expectation fails instead of hanging.
        if (!WaitFor([&] { return OpenPopupMenu() == frame.toolBar.GetEngineMenu().GetSafeHmenu(); }))
            return false;
        RECT popup{};
        GetWindowRect(OpenPopupWindow(), &popup);
        // The popup's top-left corner must sit at the engine button's bottom-left corner.
        EXPECT_EQ(popup.left, engineButton.left);
        EXPECT_EQ(popup.top, engineButton.bottom);
        return true;
    }

    korvel_client::ScriptedClients clients;
    const std::wstring aelPath = GetAelFilePath(nullptr);
    PadFrame frame;
    bool loaded = false;
    POINT arrow{}, mainPart{};
    RECT engineButton{};
};

TEST_F(TranslateToolBarTest, TheFirstEngineLabelsTheButtonAndOnlyThatButtonHasALabel)
{
    Build(true);
    ASSERT_TRUE(loaded);
    TranslateToolBar& bar = frame.toolBar;
    EXPECT_EQ(bar.GetButtonText(2), L"日本語 - 高速  [F]");
    for (int i : {0, 1, 3})
        EXPECT_EQ(bar.GetButtonText(i), L"") << i;
    TBBUTTON button{};
    bar.GetButton(2, &button);
    EXPECT_TRUE(button.fsStyle & TBSTYLE_DROPDOWN);
    EXPECT_TRUE(button.fsStyle & BTNS_AUTOSIZE);
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, ID_TRANSLATE_ALL));
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_VIEW_MODE)) << "no handler: shown disabled";
    RunDriven(frame.m_hWnd, [] { Screenshot("winkit_translate_toolbar"); });
}

TEST_F(TranslateToolBarTest, ArrowAndMainPartOpenTheSameMenuUnderTheButton)
{
    Build(true);
    RunDriven(frame.m_hWnd, [&] {
        EXPECT_TRUE(OpensEngineMenuUnderTheButton(arrow)) << "the arrow";
        Xdotool("key Escape");
        // The second click waits until the first menu has closed, or it would land on that menu.
        WaitFor([] { return OpenPopupWindow() == nullptr; });
        EXPECT_TRUE(OpensEngineMenuUnderTheButton(mainPart)) << "the main part";
        Xdotool("key Escape");
    });
    EXPECT_EQ(frame.Commands(), (std::vector<UINT>{ID_ENGINE_BUTTON}))
        << "only the main part sends the command";
}

TEST_F(TranslateToolBarTest, ChoosingAnEngineChecksItAndRelabelsTheButton)
{
    Build(true);
    RunDriven(frame.m_hWnd, [&] {
        ASSERT_TRUE(OpensEngineMenuUnderTheButton(arrow));
        // The second group, its only engine.
        Xdotool("key Down Down Right");
        EXPECT_TRUE(WaitFor([] { return OpenPopupCount() == 2; })) << "the group's submenu";
        Screenshot("winkit_engine_menu");
        Xdotool("key Return");
        // The driver thread stays until the chosen command is recorded, so the checks after it see
        // it.
        WaitFor([&] { return frame.Commands().size() == 1; });
    });
    // Posted messages are handled first, so the check and the relabel are done before they are
    // read.
    PumpPastPosted();
    EXPECT_EQ(frame.Commands(), (std::vector<UINT>{kFirstEngineCommand + 1}));
    TranslateEngineMenu& menu = frame.toolBar.GetEngineMenu();
    EXPECT_EQ(menu.GetCheckedEngineId(), static_cast<int>(kFirstEngineCommand + 1));
    EXPECT_FALSE(menu.GetMenuState(kFirstEngineCommand, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(frame.toolBar.GetButtonText(2), L"英語 - 標準  [S]")
        << "the whole display text, its tab as a blank";
    EXPECT_EQ(frame.toolBar.GetCurrentEngine().GetKey(), L"Pad:E1");
}

TEST_F(TranslateToolBarTest, WithoutEnginesTheMenuShowsNothingAndTheLabelStaysEmpty)
{
    Build(false);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(frame.toolBar.GetButtonText(2), L"");
    // With no engines loaded, tracking the menu reports false and shows nothing.
    EXPECT_FALSE(frame.toolBar.TrackEngineMenu(frame.m_hWnd));
    NMTOOLBARW notification{};
    // A drop-down notification for the engine button, as the arrow would send it, goes to the
    // frame; no popup may open.
    notification.hdr = {frame.toolBar.m_hWnd, AFX_IDW_TOOLBAR, static_cast<UINT>(TBN_DROPDOWN)};
    notification.iItem = ID_ENGINE_BUTTON;
    frame.SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&notification));
    EXPECT_EQ(OpenPopupWindow(), nullptr);
}

TEST_F(TranslateToolBarTest, MenuBarAndToolBarTakeARowEachOfTheRebarAboveTheStatusBar)
{
    Build(true);
    // The other bars of the main frame, beside the tool bar.
    struct {
        CMenuBar menuBar;
        CReBarEx rebar;
        CStatusBar status;
    } host;
    ASSERT_TRUE(host.menuBar.CreateEx(&frame, TBSTYLE_FLAT, 0x50002000, {}, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(host.menuBar.LoadMenuResource(IDR_MAINFRAME));
    ASSERT_TRUE(host.rebar.Create(&frame, RBS_BANDBORDERS, 0x56802F48, AFX_IDW_REBAR));
    for (CToolBar* band : {static_cast<CToolBar*>(&host.menuBar), static_cast<CToolBar*>(&frame.toolBar)}) {
        RECT first{};
        band->GetItemRect(0, &first);
        // Each band is as wide as its first item plus 4, and the break flag starts it on a row of
        // its own, so the two bands give two rows.
        host.rebar.AddBand(band, nullptr, RBBS_BREAK | RBBS_FIXEDBMP, first.right - first.left + 4,
                           first.bottom - first.top, 0x7FFFFFFF);
    }
    ASSERT_TRUE(host.status.Create(&frame, 0x50008200, AFX_IDW_STATUS_BAR));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    host.status.SetIndicators(indicators, 4);
    // The size grip is removed from the status bar.
    SetWindowLongW(host.status.m_hWnd, GWL_STYLE,
                   GetWindowLongW(host.status.m_hWnd, GWL_STYLE) & ~SBARS_SIZEGRIP);
    host.status.SendMessage(SB_SETMINHEIGHT, 20);
    // Frame messages pass through the menu bar, so Alt+E reaches its menu.
    frame.filter = [&](MSG* msg) { return host.menuBar.FilterFrameMessage(msg); };
    frame.RecalcLayout();
    PumpPastPosted();
    EXPECT_EQ(host.rebar.SendMessage(RB_GETROWCOUNT), 2);
    RECT rebar{}, status{}, client{};
    GetWindowRect(host.rebar.m_hWnd, &rebar);
    GetWindowRect(host.status.m_hWnd, &status);
    MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&rebar), 2);
    MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&status), 2);
    GetClientRect(frame.m_hWnd, &client);
    EXPECT_EQ(rebar.top, 0);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_GE(status.bottom - status.top, 20);
    RunDriven(frame.m_hWnd, [&] {
        Xdotool("key alt+e");
        EXPECT_TRUE(WaitFor([] { return OpenPopupMenu() && GetMenuItemID(OpenPopupMenu(), 0) == 57643; }));
        Screenshot("winkit_main_bars");
        Xdotool("key Escape Escape");
    });
    // The filter is cleared before host goes out of scope, since the lambda holds host by
    // reference.
    frame.filter = nullptr;
}

}  // namespace
}  // namespace winkit_tests
