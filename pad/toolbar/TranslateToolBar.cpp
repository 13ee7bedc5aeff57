#include "TranslateToolBar.h"

#include "resource.h"

BEGIN_MESSAGE_MAP(TranslateToolBar, CToolBarEx)
    ON_NOTIFY_REFLECT(TBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

namespace {
// The engine button's place in the layout of tool-bar resource 135.
constexpr int kEngineButtonIndex = 2;
}  // namespace

TranslateToolBar::~TranslateToolBar()
{
    m_engineMenu.DestroyMenu();
}

BOOL TranslateToolBar::TrackEngineMenu(HWND owner)
{
    RECT rect{};
    GetItemRect(kEngineButtonIndex, &rect);
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    TPMPARAMS params{};
    params.cbSize = sizeof(params);
    params.rcExclude = rect;
    return m_engineMenu.GetSafeHmenu() &&
           m_engineMenu.TrackPopupMenuEx(TPM_VERTICAL, rect.left, rect.bottom, owner, &params);
}

void TranslateToolBar::OnDropDown(NMHDR* notification, LRESULT* result)
{
    *result = TBDDRET_DEFAULT;
    if (reinterpret_cast<NMTOOLBARW*>(notification)->iItem != ID_ENGINE_BUTTON)
        return;
    // Owned by the bar: the chosen engine command goes on to the owner, up to the frame.
    TrackEngineMenu(m_hWnd);
}
