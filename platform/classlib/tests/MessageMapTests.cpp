/*
 * Checks how a window's message map chain dispatches messages. DerivedWnd's map is searched before
 * BaseWnd's, and the first matching entry wins. Messages with no entry fall to default processing.
 * Each handler appends to the shared log vector, so a test checks both the return values and the
 * exact order of the calls that ran. Further tests cover how the window's end unbinds and destroys
 * it, how an existing control is subclassed and later unhooked, and how temporary wrappers are
 * made for windows the library did not create.
 */
#include "TestApp.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT kOne = WM_APP + 1, kTwo = WM_APP + 2, kThrow = WM_APP + 3, kOnlyBase = WM_APP + 4;
// Registered at static initialisation. The value is known only at run time, so it needs
// ON_REGISTERED_MESSAGE rather than ON_MESSAGE.
UINT g_registered = RegisterWindowMessageW(L"Quill.ClasslibTests.Registered");
// Zero is what RegisterWindowMessageW returns on failure. The derived map keys an entry on it
// alongside the real one.
UINT g_failedRegistration = 0;

class BaseWnd : public CWnd {
public:
    std::vector<std::wstring> log;

protected:
    int OnCreate(CREATESTRUCTW* cs)
    {
        // Logs the window name passed to CreateEx, then chains to the base so creation carries on.
        log.push_back(L"create " + std::wstring(cs->lpszName));
        return CWnd::OnCreate(cs);
    }
    void OnDestroy() { log.push_back(L"destroy"); }
    LRESULT OnOne(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
    LRESULT OnBaseTwo(WPARAM, LPARAM) { return 2; }
    LRESULT OnOnlyBase(WPARAM, LPARAM) { return 4; }
    void OnBaseCommand() { log.push_back(L"base command"); }
    // Only logs. The objects live on the stack, so nothing is deleted here.
    void PostNcDestroy() override { log.push_back(L"post nc destroy"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(kOne, OnOne)
    ON_MESSAGE(kTwo, OnBaseTwo)
    ON_MESSAGE(kOnlyBase, OnOnlyBase)
    ON_COMMAND(100, OnBaseCommand)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
protected:
    LRESULT OnDerivedTwo(WPARAM, LPARAM) { return 20; }
    LRESULT OnRegistered(WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 3); }
    LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    void OnRange(UINT id) { log.push_back(L"range " + std::to_wstring(id)); }
    void OnButton() { log.push_back(L"button"); }
    // The value written to *result becomes the WM_NOTIFY return value, which is 9 in the test.
    void OnClick(NMHDR* header, LRESULT* result)
    {
        log.push_back(L"notify " + std::to_wstring(header->idFrom));
        *result = 9;
    }
    // Does not call the base handler, so WM_CLOSE leaves the window alive.
    void OnClose() { log.push_back(L"close refused"); }
    DECLARE_MESSAGE_MAP()
};

// The kTwo entry here shadows BaseWnd's entry. The command range is inclusive: 200 to 210.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_MESSAGE(kTwo, OnDerivedTwo)
    ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
    ON_REGISTERED_MESSAGE(g_failedRegistration, OnRegistered)
    ON_MESSAGE(kThrow, OnThrow)
    ON_COMMAND_RANGE(200, 210, OnRange)
    ON_BN_CLICKED(301, OnButton)
    ON_NOTIFY(NM_CLICK, 300, OnClick)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"地図", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    }
    DerivedWnd wnd;
};

TEST_F(MessageMapTest, MessagesReachTheFirstEntryOfTheMapChain)
{
    // A zero here would make the registered case collide with the failed-registration entry.
    ASSERT_NE(g_registered, 0u);
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    } cases[] = {
        {kOne, 5, 6, 11},             // base entry, arguments passed through
        {kTwo, 0, 0, 20},             // the derived entry hides the base's
        {kOnlyBase, 0, 0, 4},         // chained to the base map
        {g_registered, 7, 0, 21},     // registered message number
        {WM_GETTEXTLENGTH, 0, 0, 2},  // no entry: default processing
        {kThrow, 0, 0, 0},            // the exception stays inside the library
        {kOne, 1, 1, 2},              // and the window goes on working
    };
    // Worked values: kOne returns 5+6=11, and g_registered returns 7*3=21. WM_GETTEXTLENGTH
    // returns 2, the two characters of the title "地図".
    for (const auto& c : cases)
        EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), c.expected) << std::hex << c.message;
    // None of the message handlers log, so creation is the only entry.
    EXPECT_EQ(wnd.log, (std::vector<std::wstring>{L"create 地図"}));
}

TEST_F(MessageMapTest, CommandsNotificationsAndCrackedMessages)
{
    HWND hwnd = wnd.m_hWnd;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);  // menu
    // Notification code 1 (accelerator) still reaches the command handler, here the range handler
    // with id 205.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(205, 1), 0);  // accelerator
    // 211 is one past the range and has no entry, so nothing is logged.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(211, 0), 0);  // outside the range
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(301, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
    // ON_BN_CLICKED matches only BN_CLICKED, so this BN_SETFOCUS is not logged.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(301, BN_SETFOCUS), reinterpret_cast<LPARAM>(hwnd));
    NMHDR click{hwnd, 300, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&click)), 9);
    NMHDR other{hwnd, 300, static_cast<UINT>(NM_DBLCLK)};
    // Same id but a different code: no entry matches, and the result is 0.
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&other)), 0);
    wnd.SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(wnd.log, (std::vector<std::wstring>{L"create 地図", L"base command", L"range 205", L"button",
                                                  L"notify 300", L"close refused"}));
}

TEST_F(MessageMapTest, DestructionUnbindsBeforePostNcDestroy)
{
    HWND hwnd = wnd.m_hWnd;
    // CreateEx binds the handle to the object permanently.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // DestroyWindow leaves the object with no handle and the handle with no object, and calls
    // OnDestroy before PostNcDestroy.
    EXPECT_EQ(wnd.log, (std::vector<std::wstring>{L"create 地図", L"destroy", L"post nc destroy"}));
}

TEST(CWndLifetime, TheObjectDestroysTheWindowItCreated)
{
    HWND hwnd = nullptr;
    {
        BaseWnd wnd;
        // WS_POPUP with no parent, so only the object's end can destroy it.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"短命", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

class Control : public CWnd {
public:
    int presubclassed = 0;

protected:
    // Counts the calls made with the handle already attached.
    void PreSubclassWindow() override { presubclassed += m_hWnd != nullptr; }
    LRESULT OnOne(WPARAM, LPARAM) { return 77; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Control, CWnd)
    ON_MESSAGE(kOne, OnOne)
END_MESSAGE_MAP()

TEST(CWndSubclass, AnExistingControlReachesTheMapAndKeepsItsOwnProcedure)
{
    // Created directly through the API, so no library object is bound to it yet.
    HWND button = CreateWindowExW(0, L"BUTTON", L"ボタン", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(button, nullptr);
    {
        Control control;
        ASSERT_TRUE(control.SubclassWindow(button));
        EXPECT_EQ(control.presubclassed, 1);
        EXPECT_EQ(CWnd::FromHandlePermanent(button), &control);
        EXPECT_EQ(SendMessageW(button, kOne, 0, 0), 77);
        CString text;
        control.GetWindowText(text);
        EXPECT_EQ(text.str(), L"ボタン");
        Control second;
        // A handle already bound to one object cannot be subclassed by another.
        EXPECT_FALSE(second.SubclassWindow(button));  // bound once only
        EXPECT_EQ(control.UnsubclassWindow(), button);
        // Once unhooked, kOne goes to the button's own procedure, which returns 0.
        EXPECT_EQ(SendMessageW(button, kOne, 0, 0), 0);
        // Re-bound so the end of scope, rather than UnsubclassWindow, does the unhooking checked
        // below.
        EXPECT_TRUE(control.SubclassWindow(button));
    }
    // The object's end unhooks the control but leaves it alive.
    EXPECT_TRUE(IsWindow(button));
    EXPECT_EQ(CWnd::FromHandlePermanent(button), nullptr);
    EXPECT_EQ(SendMessageW(button, kOne, 0, 0), 0);
    DestroyWindow(button);
}

TEST(CWndSubclass, CreatingASystemClassSubclassesIt)
{
    Control control;
    // A system class such as STATIC is subclassed too, so its messages still pass through
    // Control's map.
    ASSERT_TRUE(control.CreateEx(0, L"STATIC", L"静的", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr));
    EXPECT_EQ(SendMessageW(control.m_hWnd, kOne, 0, 0), 77);
    EXPECT_EQ(CWnd::FromHandle(control.m_hWnd), &control);
}

TEST(CWndTemporary, UnboundWindowsGetAWrapper)
{
    HWND plain = CreateWindowExW(0, L"STATIC", L"仮", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    // The window has no permanent object, so FromHandle makes a temporary wrapper.
    CWnd* wrapper = CWnd::FromHandle(plain);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hWnd, plain);
    // Repeated lookups return the same wrapper until DeleteTempMap.
    EXPECT_EQ(CWnd::FromHandle(plain), wrapper);
    CString text;
    wrapper->GetWindowText(text);
    EXPECT_EQ(text.str(), L"仮");
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // Frees the temporary wrappers. The window itself is destroyed afterwards by the API.
    CWnd::DeleteTempMap();
    DestroyWindow(plain);
}

}  // namespace
