/*
 * Tests CToolBarEx on a flat toolbar in a TestFrame. The tests cover loading a masked image list,
 * rejecting malformed toolbar resources, the linked list of drop-down records, label styles, and
 * replacing button text. They also check the drop-down menu, both opened by a real click and
 * triggered by a TBN_DROPDOWN notification sent through the frame. Button returns a copy of one
 * button's TBBUTTON. Most tests load resource 310, whose button 1 is a separator and whose button
 * 2 carries command 40202.
 */
#include "ToolBarEx.h"
#include "WinkitTestSupport.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace winkit_tests {
namespace {

class ToolBarExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Create());
        ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    }
    void TearDown() override { frame.DestroyWindow(); }
    TBBUTTON Button(int index)
    {
        TBBUTTON button{};
        bar.GetButton(index, &button);
        return button;
    }
    // Sends TBN_DROPDOWN for `command` as the control would, through the frame.
    void NotifyDropDown(int command)
    {
        NMTOOLBARW notification{};
        notification.hdr.hwndFrom = bar.m_hWnd;
        // The notification has hwndFrom set to the bar and carries AFX_IDW_TOOLBAR in both idFrom
        // and wParam, matching what the control itself would send.
        notification.hdr.idFrom = AFX_IDW_TOOLBAR;
        notification.hdr.code = TBN_DROPDOWN;
        notification.iItem = command;
        frame.SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&notification));
    }

    TestFrame frame;
    CToolBarEx bar;
};

TEST_F(ToolBarExTest, LoadsTheTranslationBarWithAMaskedImageList)
{
    // RGB(192, 192, 192) is the mask colour; the loaded bitmap must give four 16×15 images.
    ASSERT_TRUE(bar.LoadToolBarWithMask(IDR_TOOLBAR_TRANSLATE, RGB(192, 192, 192)));
    ASSERT_EQ(bar.GetCount(), 4);
    const UINT ids[] = {ID_TRANSLATE_ALL, ID_SETTINGS, ID_ENGINE_BUTTON, ID_VIEW_MODE};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar.GetItemID(i), ids[i]);
    auto list = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 15);
    // The light grey of the bitmap's corner is drawn transparent.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 15);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all{0, 0, 16, 15};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(list, 0, dc, 0, 0, ILD_TRANSPARENT);
    // The corner pixel is in the mask colour, so the white background shows through, while pixel
    // (1, 1) belongs to the image.
    EXPECT_EQ(GetPixel(dc, 0, 0) & 0xFFFFFF, RGB(255, 255, 255));
    EXPECT_NE(GetPixel(dc, 1, 1) & 0xFFFFFF, RGB(255, 255, 255)) << "the image itself is drawn";
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST_F(ToolBarExTest, ResourcesThatDoNotMatchFailTheLoadAndChangeNothing)
{
    // No bitmap, fewer ids than counted, an unknown version, no resource at all.
    for (UINT id : {300u, 301u, 302u, 999u}) {
        // Each failed load must leave the bar with no buttons, so nothing is half-added.
        EXPECT_FALSE(bar.LoadToolBarWithMask(id, RGB(192, 192, 192))) << id;
        EXPECT_EQ(bar.GetCount(), 0) << id;
    }
}

TEST_F(ToolBarExTest, DropDownRecordsReplaceByCommandIdNewestFirst)
{
    ASSERT_TRUE(bar.LoadToolBar(310));
    // The extended style is set beforehand so that the next check can show a false third argument
    // leaves it alone.
    bar.SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    EXPECT_TRUE(bar.AddDropDownButton(40202, 210, false));
    EXPECT_EQ(bar.SendMessage(TB_GETEXTENDEDSTYLE), TBSTYLE_EX_MIXEDBUTTONS) << "no arrows asked for";
    EXPECT_TRUE(bar.AddDropDownButton(40203, 211, true));
    // Trace: 40202/210 is added, then 40203/211 goes in front, then 40202 is replaced in place by
    // 212. The list reads 40203/211 followed by 40202/212, two records and not three.
    EXPECT_TRUE(bar.AddDropDownButton(40202, 212, true));
    std::vector<std::pair<int, int>> records;
    for (const DropDownButton* at = bar.GetDropDownList(); at; at = at->next)
        records.emplace_back(at->commandId, at->menuId);
    EXPECT_EQ(records, (std::vector<std::pair<int, int>>{{40203, 211}, {40202, 212}}));
    // The earlier TBSTYLE_EX_MIXEDBUTTONS bit is gone; asking for arrows leaves only the arrow
    // style.
    EXPECT_EQ(bar.SendMessage(TB_GETEXTENDEDSTYLE), TBSTYLE_EX_DRAWDDARROWS) << "exactly the arrow style";
    // Buttons 2 and 3 get the drop-down style, while button 0, which has no record, does not.
    EXPECT_TRUE(Button(2).fsStyle & TBSTYLE_DROPDOWN);
    EXPECT_TRUE(Button(3).fsStyle & TBSTYLE_DROPDOWN);
    EXPECT_FALSE(Button(0).fsStyle & TBSTYLE_DROPDOWN);
}

TEST_F(ToolBarExTest, LabelsOnAndOff)
{
    ASSERT_TRUE(bar.LoadToolBar(310));
    CToolBarEx::ShowButtonText(bar, true);
    EXPECT_TRUE(GetWindowLongW(bar.m_hWnd, GWL_STYLE) & TBSTYLE_LIST);
    for (int i : {0, 2, 3})
        EXPECT_TRUE(Button(i).fsStyle & BTNS_AUTOSIZE) << i;
    // Index 1 is the separator; it gets no autosize style.
    EXPECT_FALSE(Button(1).fsStyle & BTNS_AUTOSIZE) << "separators stay as they are";
    EXPECT_EQ(bar.GetItemID(2), 40202u) << "buttons keep their place";

    CToolBarEx::ShowButtonText(bar, false);
    EXPECT_FALSE(GetWindowLongW(bar.m_hWnd, GWL_STYLE) & TBSTYLE_LIST);
    for (int i : {0, 2, 3})
        EXPECT_FALSE(Button(i).fsStyle & BTNS_AUTOSIZE) << i;
}

TEST_F(ToolBarExTest, ReplacingAndRemovingAButtonLabel)
{
    ASSERT_TRUE(bar.LoadToolBar(310));
    CToolBarEx::ShowButtonText(bar, true);
    EXPECT_TRUE(CToolBarEx::SetCommandText(bar, 40202, L"英語 - 標準 \t[S]"));
    // The tab before "[S]" is shown as a blank, so the label ends with two spaces before it.
    EXPECT_EQ(bar.GetButtonText(2), L"英語 - 標準  [S]") << "the tab shows as a blank";
    EXPECT_TRUE(CToolBarEx::ReplaceButtonText(bar, 2, L"二番目"));
    EXPECT_EQ(bar.GetButtonText(2), L"二番目");
    const TBBUTTON before = Button(2);
    // Empty text leaves the button with no string (iString -1), but its image and command are
    // kept.
    EXPECT_TRUE(CToolBarEx::ReplaceButtonText(bar, 2, L""));
    EXPECT_EQ(bar.GetButtonText(2), L"");
    EXPECT_EQ(Button(2).iString, -1);
    EXPECT_EQ(Button(2).iBitmap, before.iBitmap) << "the image stays";
    EXPECT_EQ(Button(2).idCommand, before.idCommand);
    // A null text is accepted as well.
    EXPECT_TRUE(CToolBarEx::ReplaceButtonText(bar, 0, nullptr));

    // An index of -1 and an unknown command both fail, and the button count stays 4.
    EXPECT_FALSE(CToolBarEx::ReplaceButtonText(bar, -1, L"x"));
    EXPECT_FALSE(CToolBarEx::SetCommandText(bar, 12345, L"x"));
    EXPECT_EQ(bar.GetCount(), 4);
    // Every label ends empty: button 2's text was cleared and no other button was given any.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar.GetButtonText(i), L"") << i;
}

TEST_F(ToolBarExTest, TheArrowOpensTheRecordedMenuUnderTheButtonOwnedByTheMainWindow)
{
    ASSERT_TRUE(bar.LoadToolBar(310));
    bar.AddDropDownButton(40202, 210, true);
    // The frame records handled command 40202's menu choices so they can be compared with
    // Commands() afterwards.
    frame.handledCommands = {40202};
    // Layout runs and posted messages are pumped so that the button rect is final before screen
    // points are taken.
    frame.RecalcLayout();
    PumpPastPosted();
    RECT button{};
    bar.GetItemRect(2, &button);
    // A point 4 pixels inside the right edge, halfway down, lands on the drop-down arrow part of
    // the button.
    POINT arrow{button.right - 4, (button.top + button.bottom) / 2};
    ClientToScreen(bar.m_hWnd, &arrow);
    // The button rect is converted to screen coordinates to compare with the popup's position.
    MapWindowPoints(bar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&button), 2);
    RunDriven(frame.m_hWnd, [&] {
        Click(arrow);
        // The popup counts as open when the first item of the open popup menu is 40011, the first
        // item of menu 210.
        ASSERT_TRUE(WaitFor([] { return OpenPopupMenu() && GetMenuItemID(OpenPopupMenu(), 0) == 40011; }));
        RECT popup{};
        GetWindowRect(OpenPopupWindow(), &popup);
        EXPECT_EQ(popup.left, button.left);
        EXPECT_EQ(popup.top, button.bottom) << "right under the button";
        const LRESULT state = SendMessageW(bar.m_hWnd, TB_GETSTATE, 40202, 0);
        // The button shows as checked while its menu is open.
        EXPECT_EQ(state, TBSTATE_CHECKED | TBSTATE_ENABLED) << "pushed while open";
        // Down then Return picks the menu's first item, 40011, which the frame then records as a
        // command.
        Xdotool("key Down Return");
        WaitFor([] { return OpenPopupWindow() == nullptr; });
    });
    EXPECT_EQ(frame.Commands(), (std::vector<UINT>{40011}));
    EXPECT_EQ(bar.SendMessage(TB_GETSTATE, 40202), TBSTATE_ENABLED) << "the state is back";
}

TEST_F(ToolBarExTest, NoRecordOrNoMenuShowsNothingAndRestoresTheState)
{
    ASSERT_TRUE(bar.LoadToolBar(310));
    // Command 40201 has no record, 40203 has menu id 0, and menu 211 has no submenu; none of these
    // may open a popup.
    bar.AddDropDownButton(40203, 0, true);
    bar.AddDropDownButton(40202, 211, true);  // a menu without a submenu
    for (int command : {40201, 40202, 40203}) {
        NotifyDropDown(command);
        EXPECT_EQ(OpenPopupWindow(), nullptr);
        // Whatever the case, the button's state must end as plain enabled.
        EXPECT_EQ(bar.SendMessage(TB_GETSTATE, command), TBSTATE_ENABLED) << command;
    }
}

}  // namespace
}  // namespace winkit_tests
