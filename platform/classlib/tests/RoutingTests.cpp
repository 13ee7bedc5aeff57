// Command routing as frames will do it: view -> document -> frame -> application.
#include "TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the handlers of every target. Each test clears it before sending.
std::vector<std::wstring> g_log;

class Document : public CCmdTarget {
    void OnDocCommand() { g_log.push_back(L"document"); }
    void OnShared() { g_log.push_back(L"document shared"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Document, CCmdTarget)
    ON_COMMAND(401, OnDocCommand)
    ON_COMMAND(405, OnShared)
END_MESSAGE_MAP()

class View : public CWnd {
public:
    // Stores the pointer the update handler was given, so the test can compare it.
    CCmdUI* updated = nullptr;

private:
    void OnViewCommand() { g_log.push_back(L"view"); }
    void OnUpdateViewCommand(CCmdUI* cmdUI) { updated = cmdUI; }
    void OnShared() { g_log.push_back(L"view shared"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(View, CWnd)
    ON_COMMAND(400, OnViewCommand)
    ON_UPDATE_COMMAND_UI(400, OnUpdateViewCommand)
    ON_COMMAND(405, OnShared)
END_MESSAGE_MAP()

class Frame : public CWnd {
public:
    View view;
    Document document;

    // Targets are tried in this order: view, document, the frame's own map, then the application.
    // The || chain stops at the first target that returns TRUE.
    BOOL OnCmdMsg(UINT id, int code, void* extra) override
    {
        return view.OnCmdMsg(id, code, extra) || document.OnCmdMsg(id, code, extra) ||
               CWnd::OnCmdMsg(id, code, extra) || AfxGetApp()->OnCmdMsg(id, code, extra);
    }

private:
    void OnFrameCommand() { g_log.push_back(L"frame"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CWnd)
    ON_COMMAND(402, OnFrameCommand)
END_MESSAGE_MAP()

TEST(CommandRouting, EachCommandReachesTheFirstTargetThatHandlesIt)
{
    Frame frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"枠", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    g_log.clear();
    // Read as a baseline, because the counter belongs to the shared App() object.
    const int appCommandsBefore = App().appCommands;
    // 405 is in both the view and the document. The view comes first, so only "view shared" is
    // logged. 404 has no handler anywhere and logs nothing.
    for (UINT id : {400u, 401u, 402u, 405u, 404u})
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(kAppCommand, 1), 0);  // accelerator
    EXPECT_EQ(g_log, (std::vector<std::wstring>{L"view", L"document", L"frame", L"view shared"}));
    // Only the accelerator command, kAppCommand, reached the application's map.
    EXPECT_EQ(App().appCommands, appCommandsBefore + 1);
}

TEST(CommandRouting, UpdateHandlersAreFoundApartFromCommandHandlers)
{
    Frame frame;
    // Never dereferenced. The view's update handler only stores it.
    auto* cmdUI = reinterpret_cast<CCmdUI*>(&frame);  // only passed through
    EXPECT_TRUE(frame.OnCmdMsg(400, CN_UPDATE_COMMAND_UI, cmdUI));
    EXPECT_EQ(frame.view.updated, cmdUI);
    // 401 has a command handler but no update handler, so the update lookup fails.
    EXPECT_FALSE(frame.OnCmdMsg(401, CN_UPDATE_COMMAND_UI, cmdUI));
    EXPECT_FALSE(frame.OnCmdMsg(404, CN_COMMAND, nullptr));
}

}  // namespace
