/*
 * Tests CReBarEx inside a TestFrame. Each test calls Build, which creates a rebar and a flat
 * toolbar loaded from resource 310, adds the toolbar as a band sized from its first button, and
 * pumps posted messages so the frame's layout has run. The first test reads band data back with
 * RB_GETBANDINFOW and checks where the frame placed the rebar. The second repaints the rebar and
 * samples screen pixels to tell an etched border from no border. SetUp must create the frame
 * before any Build, and TearDown destroys the frame.
 */
#include "ReBarEx.h"
#include "WinkitTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace winkit_tests {
namespace {

// The style every rebar gets; Build ORs in the CBRS_BORDER_* bits under test.
constexpr DWORD kRebarStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | CBRS_ALIGN_TOP;

class ReBarTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(frame.Create()); }
    void TearDown() override { frame.DestroyWindow(); }
    void Build(DWORD barStyle)
    {
        // Build can run several times in one test (the border cases loop), so the caller must
        // destroy the rebar and the bar before building again.
        ASSERT_TRUE(rebar.Create(&frame, RBS_BANDBORDERS, kRebarStyle | barStyle, AFX_IDW_REBAR));
        ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
        ASSERT_TRUE(bar.LoadToolBar(310));
        RECT first{};
        bar.GetItemRect(0, &first);
        // The width passed is the first button's width plus 4 pixels (a 23-pixel button gives 27),
        // and the height is the button's own height.
        EXPECT_TRUE(rebar.AddBand(&bar, nullptr, RBBS_BREAK | RBBS_FIXEDBMP, first.right - first.left + 4,
                                  first.bottom - first.top, 0x7FFFFFFF));
        // Layout and painting arrive as posted messages, so they are pumped before anything is
        // measured.
        PumpPastPosted();
    }
    // The colour of a pixel of the rebar window, counted from its top-left corner.
    COLORREF WindowPixel(int x, int y)
    {
        // RDW_FRAME repaints the non-client border as well, and RDW_UPDATENOW paints at once, so
        // the screen shows the new border before it is sampled.
        RedrawWindow(rebar.m_hWnd, nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPastPosted();
        RECT window{};
        GetWindowRect(rebar.m_hWnd, &window);
        // The pixel is read from the screen DC, so the rebar must be visible and uncovered for the
        // colour to be its own.
        HDC screen = GetDC(nullptr);
        const COLORREF colour = GetPixel(screen, window.left + x, window.top + y);
        ReleaseDC(nullptr, screen);
        // The high byte is masked off so the result compares directly with GetSysColor(...) &
        // 0xFFFFFF.
        return colour & 0xFFFFFF;
    }

    TestFrame frame;
    CReBarEx rebar;
    CToolBar bar;
};

TEST_F(ReBarTest, AddBandAppendsTheBarAndTheFrameLaysOutAgain)
{
    Build(CBRS_BORDER_ANY);
    ASSERT_EQ(rebar.SendMessage(RB_GETBANDCOUNT), 1);
    REBARBANDINFOW band{};
    // cbSize ends just past cxHeader, so the request keeps the same layout whatever fields the
    // headers add after it.
    band.cbSize = offsetof(REBARBANDINFOW, cxHeader) + sizeof(UINT);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE;
    rebar.SendMessage(RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band));
    EXPECT_EQ(band.hwndChild, bar.m_hWnd);
    EXPECT_EQ(band.fStyle & (RBBS_BREAK | RBBS_FIXEDBMP), UINT(RBBS_BREAK | RBBS_FIXEDBMP));
    EXPECT_EQ(GetParent(bar.m_hWnd), rebar.m_hWnd);

    wchar_t text[32] = {};
    CToolBar second;
    ASSERT_TRUE(second.CreateEx(&frame));
    // A second band with a one-character wide label checks that the text comes back unchanged
    // through RB_GETBANDINFOW.
    EXPECT_TRUE(rebar.AddBand(&second, L"帯", RBBS_BREAK, 10, 10, 100));
    band.fMask = RBBIM_TEXT;
    band.lpText = text;
    band.cch = 32;
    rebar.SendMessage(RB_GETBANDINFOW, 1, reinterpret_cast<LPARAM>(&band));
    EXPECT_STREQ(text, L"帯");

    PumpPastPosted();
    RECT placed{}, client{};
    GetWindowRect(rebar.m_hWnd, &placed);
    // Two points are the rect's corners, converted from screen coordinates to the frame's client
    // coordinates.
    MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
    GetClientRect(frame.m_hWnd, &client);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right - placed.left, client.right) << "the rebar spans the frame";
    RECT inner{};
    GetClientRect(rebar.m_hWnd, &inner);
    // The rebar's client height must equal the sum of its rows as reported by RB_GETBARHEIGHT.
    EXPECT_EQ(inner.bottom, rebar.SendMessage(RB_GETBARHEIGHT)) << "and is as high as its rows";
}

TEST_F(ReBarTest, ABorderBitGivesAnEtchedFrameAndNoBitNone)
{
    struct Case {
        DWORD barStyle;
        bool etched;
    } cases[] = {{CBRS_BORDER_ANY, true}, {CBRS_BORDER_TOP, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barStyle);
        Build(c.barStyle);
        // Row 0 is the outer line of an etched top edge and row 1 the inner line; (0, 6) samples
        // the left edge below the corner.
        const COLORREF outer = WindowPixel(10, 0), inner = WindowPixel(10, 1);
        const COLORREF outerLeft = WindowPixel(0, 6);
        if (c.etched) {
            EXPECT_EQ(outer, GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
            EXPECT_EQ(inner, GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF);
            EXPECT_EQ(outerLeft, GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
        } else {
            EXPECT_NE(outer, GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
            // With no border bit the top two rows show the same colour.
            EXPECT_EQ(outer, inner) << "no two-tone edge";
            EXPECT_NE(outerLeft, GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
        }
        if (c.barStyle == CBRS_BORDER_ANY)
            Screenshot("winkit_rebar_etched");
        // Both windows are destroyed so the next case's Build can create fresh ones.
        rebar.DestroyWindow();
        bar.DestroyWindow();
    }
}

}  // namespace
}  // namespace winkit_tests
