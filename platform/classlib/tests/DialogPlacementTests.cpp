// Where modal dialogs and property sheets open: centred on a visible owner, else on
// the work area, kept inside it, and left where their own initialisation put them.
#include "TestApp.h"
#include "TestSupport.h"
#include "UiWatch.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <prsht.h>

#include <ostream>
#include <vector>

namespace {

// DialogWatch is given these captions to find the dialog or sheet it checks.
constexpr wchar_t kDialogCaption[] = L"試験ダイアログ";
constexpr wchar_t kSheetCaption[] = L"試験シート";
// Where a dialog or sheet moves itself in the MovedItself case.
constexpr POINT kOwnPlace{37, 41};

// NearCorner puts the owner so that most of it lies outside the bottom-right of the work area,
// which forces CenterWindow to clamp.
enum class Owner { None, Visible, Hidden, NearCorner };
enum class Expect { OnOwner, OnWorkArea, InsideWorkArea, WhereItMovedItself };

// movesItself makes the dialog's or page's OnInitDialog move the window to kOwnPlace; expect picks
// the check that CheckPlacement makes.
struct PlacementCase {
    const char* name;
    Owner owner;
    bool movesItself;
    Expect expect;
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const PlacementCase& c)
{
    return out << c.name;
}

RECT WorkAreaOf(HWND window)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // The result of GetMonitorInfoW is not checked; on failure rcWork stays all zero.
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

RECT RectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A top-level window to own the dialog, placed for the case; none for Owner::None.
class OwnerWindow {
public:
    explicit OwnerWindow(Owner kind)
    {
        if (kind == Owner::None)
            return;
        const RECT work = WorkAreaOf(nullptr);
        // With a work area of 0..1920 by 0..1040, a normal owner opens at 60,50; NearCorner puts
        // its 500x400 rect at 1800,960, so only 120x80 of it is inside.
        int x = work.left + 60, y = work.top + 50;
        if (kind == Owner::NearCorner) {  // most of it below and right of the work area
            x = work.right - 120;
            y = work.bottom - 80;
        }
        const DWORD visible = kind == Owner::Hidden ? 0 : WS_VISIBLE;
        // A null class name means the library's default class; if creation fails, m_hWnd stays
        // null, Get returns nullptr and the dialog has no owner.
        window.CreateEx(0, nullptr, L"持ち主", WS_OVERLAPPEDWINDOW | visible, x, y, 500, 400, nullptr,
                        nullptr);
    }
    ~OwnerWindow()
    {
        if (window.m_hWnd)
            window.DestroyWindow();
    }
    CWnd* Get() { return window.m_hWnd ? &window : nullptr; }

    CWnd window;
};

// Checks where `shown` sits, after its owner's thread has finished setting it up (a
// sent message is only answered from the modal loop).
void CheckPlacement(const PlacementCase& c, HWND shown, HWND owner)
{
    SendMessageW(shown, WM_NULL, 0, 0);
    const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    constexpr LONG kTaskBar = testing_support::kWineTaskBarHeight;
    // Allows one pixel across and down pixels vertically, because the halving in CenterWindow and
    // in centre() can round differently.
    const auto closeTo = [](POINT a, POINT b, LONG down = 1) {
        return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= down;
    };
    const RECT rect = RectOf(shown);
    const RECT work = WorkAreaOf(shown);
    switch (c.expect) {
    case Expect::OnOwner:
        EXPECT_TRUE(closeTo(centre(rect), centre(RectOf(owner))))
            << rect.left << "," << rect.top << " owner " << RectOf(owner).left << "," << RectOf(owner).top;
        break;
    case Expect::OnWorkArea:
        // A tolerance of kTaskBar / 2 + 1 accepts a centre taken against a work area up to
        // kTaskBar taller or shorter than the one read here.
        EXPECT_TRUE(closeTo(centre(rect), centre(work), kTaskBar / 2 + 1)) << rect.left << "," << rect.top;
        break;
    case Expect::InsideWorkArea:
        // CenterWindow's clamp puts the right edge exactly on work.right, while the bottom is
        // allowed kTaskBar of slack.
        EXPECT_EQ(rect.right, work.right);
        EXPECT_LE(std::abs(rect.bottom - work.bottom), kTaskBar) << rect.bottom << " in " << work.bottom;
        break;
    case Expect::WhereItMovedItself:
        // The dialog moved itself in OnInitDialog, so this passes only if no centring ran after
        // that move.
        EXPECT_EQ(rect.left, kOwnPlace.x);
        EXPECT_EQ(rect.top, kOwnPlace.y);
        break;
    }
}

// Each case runs once for a dialog and once for a property sheet; MovedItself uses a visible
// owner, so centring that overrode the move would fail the check.
const PlacementCase kCases[] = {
    {"NoOwner", Owner::None, false, Expect::OnWorkArea},
    {"VisibleOwner", Owner::Visible, false, Expect::OnOwner},
    {"HiddenOwner", Owner::Hidden, false, Expect::OnWorkArea},
    {"OwnerOffTheCorner", Owner::NearCorner, false, Expect::InsideWorkArea},
    {"MovedItself", Owner::Visible, true, Expect::WhereItMovedItself},
};

class PlacedDlg : public CDialog {
public:
    PlacedDlg(CWnd* owner, bool movesItself) : CDialog(IDD_EXCHANGE, owner), m_moves(movesItself) {}

protected:
    BOOL OnInitDialog() override
    {
        // The base OnInitDialog runs first, so a move made here is the last one to set the
        // position.
        CDialog::OnInitDialog();
        if (m_moves)
            SetWindowPos(m_hWnd, nullptr, kOwnPlace.x, kOwnPlace.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }

private:
    bool m_moves;
};

class DialogPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DialogPlacement, OpensWhereTheCaseSays)
{
    const PlacementCase& c = GetParam();
    OwnerWindow owner(c.owner);
    PlacedDlg dlg(owner.Get(), c.movesItself);
    // The check runs when the caption appears; cancel is posted rather than sent, so the callback
    // returns before the dialog ends.
    DialogWatch watch(kDialogCaption, [&](HWND shown) {
        CheckPlacement(c, shown, owner.window.m_hWnd);
        PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_TRUE(watch.Finish());
}

INSTANTIATE_TEST_SUITE_P(Owners, DialogPlacement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A page that may move its sheet while it is set up.
class PlacingPage : public CPropertyPage {
public:
    // Here the page moves the sheet, its parent window, not itself.
    explicit PlacingPage(bool movesSheet) : CPropertyPage(IDD_SHEET_PAGE), m_moves(movesSheet) {}

protected:
    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        if (m_moves)
            SetWindowPos(GetParent(m_hWnd), nullptr, kOwnPlace.x, kOwnPlace.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }

private:
    bool m_moves;
};

// Records the messages the caller's own sheet callback receives, cleared before each sheet opens.
std::vector<UINT> g_callerCallback;

int CALLBACK CallerCallback(HWND, UINT message, LPARAM)
{
    g_callerCallback.push_back(message);
    return 0;
}

class SheetPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SheetPlacement, OpensWhereTheCaseSaysAndTheCallersCallbackStillRuns)
{
    const PlacementCase& c = GetParam();
    OwnerWindow owner(c.owner);
    CPropertySheet sheet(kSheetCaption, owner.Get());
    g_callerCallback.clear();
    // The caller sets its own callback; the final expectation requires it to receive exactly
    // PSCB_PRECREATE then PSCB_INITIALIZED while the sheet is also placed.
    sheet.m_psh.dwFlags |= PSH_USECALLBACK | PSH_NOAPPLYNOW;
    sheet.m_psh.pfnCallback = CallerCallback;
    PlacingPage page(c.movesItself);
    sheet.AddPage(&page);
    DialogWatch watch(kSheetCaption, [&](HWND shown) {
        CheckPlacement(c, shown, owner.window.m_hWnd);
        // Pressing the Cancel button by message makes DoModal return IDCANCEL.
        PostMessageW(shown, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    ASSERT_TRUE(watch.Finish());
    EXPECT_EQ(g_callerCallback, (std::vector<UINT>{PSCB_PRECREATE, PSCB_INITIALIZED}));
}

INSTANTIATE_TEST_SUITE_P(Owners, SheetPlacement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
