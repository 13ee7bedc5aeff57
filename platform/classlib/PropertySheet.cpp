#include "PropertySheet.h"

#include "CallbackGuard.h"

#include "PropertyPage.h"
#include "WinApp.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {
// The sheet being made on this thread: the system's callback carries no value of ours.
thread_local CPropertySheet* t_sheetStarting = nullptr;
}  // namespace

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : m_caption(caption), m_pParentWnd(parent)
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet()
{
    for (CPropertyPage* page : m_pages)
        page->m_pSheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page)
        return;
    page->m_pSheet = this;
    m_pages.push_back(page);
}

void CPropertySheet::EndDialog(int result)
{
    if (!m_running || m_ended)
        return;
    m_ended = true;
    m_endResult = result;
}

int CALLBACK CPropertySheet::SheetCallback(HWND sheet, UINT message, LPARAM lParam)
{
    CPropertySheet* self = t_sheetStarting;
    if (!self)
        return 0;
    // The sheet has its size and is not shown yet; its pages are made after this, so
    // a page that places the sheet in its OnInitDialog has the last word.
    if (message == PSCB_INITIALIZED && sheet)
        CenterWindow(sheet, nullptr);
    if ((self->m_psh.dwFlags & PSH_USECALLBACK) && self->m_psh.pfnCallback)
        return GuardCallback(0, [&] { return self->m_psh.pfnCallback(sheet, message, lParam); });
    return 0;
}

// The sheet is created modeless and run here, so that a page can end it with a result
// of its own and the loop ends cleanly whichever way the sheet closes.
INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd || m_running || m_pages.empty())
        return -1;
    std::vector<PROPSHEETPAGEW> records(m_pages.size());
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->FillPage(records[i]);
    PROPSHEETHEADERW header = m_psh;
    header.dwSize = sizeof(header);
    header.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK;
    header.pfnCallback = SheetCallback;
    header.hwndParent = GetSafeOwner(m_pParentWnd);
    header.hInstance = AfxGetResourceHandle();
    header.pszCaption = m_caption;
    header.nPages = static_cast<UINT>(records.size());
    if (header.nStartPage >= header.nPages)
        header.nStartPage = 0;
    header.ppsp = records.data();

    m_running = true;
    m_ended = false;
    m_applied = false;
    m_endResult = IDCANCEL;
    const bool ownerWasEnabled = header.hwndParent && IsWindowEnabled(header.hwndParent);
    if (ownerWasEnabled)
        EnableWindow(header.hwndParent, FALSE);
    CPropertySheet* const outer = t_sheetStarting;
    t_sheetStarting = this;
    const HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
    t_sheetStarting = outer;
    INT_PTR result = -1;
    if (sheet && sheet != reinterpret_cast<HWND>(-1)) {
        BindSubclassed(sheet);
        result = RunModalLoop(sheet);
    }
    // The owner first, so that it takes the activation back when the sheet goes.
    if (ownerWasEnabled)
        EnableWindow(header.hwndParent, TRUE);
    if (sheet && sheet != reinterpret_cast<HWND>(-1) && IsWindow(sheet)) {
        ShowWindow(SW_HIDE);
        ::DestroyWindow(sheet);
    }
    m_running = false;
    return result;
}

namespace {

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

// Whether the focus is on a control of the sheet that is not shown: one of a page that
// a switch hid.
bool FocusIsHidden(HWND sheet)
{
    const HWND focus = GetFocus();
    return focus && IsChild(sheet, focus) && !IsWindowVisible(focus);
}

// The shown page's first control takes the focus, as the dialog manager gives it.
void FocusShownPage(HWND sheet, HWND page)
{
    HWND control = GetNextDlgTabItem(page, nullptr, FALSE);
    if (!control || !IsChild(page, control))
        control = page;
    SendMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

}  // namespace

INT_PTR CPropertySheet::RunModalLoop(HWND sheet)
{
    // A modeless sheet has no current page once OK was accepted or it was cancelled.
    auto goesOn = [&] {
        return !m_ended && IsWindow(sheet) && PropSheet_GetCurrentPageHwnd(sheet) != nullptr;
    };
    HWND shownPage = PropSheet_GetCurrentPageHwnd(sheet);
    MSG msg;
    while (goesOn()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // The application is ending: let the outer loop see WM_QUIT too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return IDCANCEL;
        }
        // The system's sheet leaves the focus where it was when Ctrl+Tab switches pages:
        // keys would then work the hidden page unseen, and the dialog manager's search
        // for an Alt mnemonic from a hidden control never ends. A key meant for a hidden
        // page goes to the shown one.
        const HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        if (IsKeyMessage(msg.message) && page && (msg.hwnd == sheet || IsChild(sheet, msg.hwnd)) &&
            (FocusIsHidden(sheet) || !IsWindowVisible(msg.hwnd))) {
            FocusShownPage(sheet, page);
            if (const HWND focus = GetFocus())
                msg.hwnd = focus;
        }
        if (!PropSheet_IsDialogMessage(sheet, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Whatever switched the page, its controls take the focus from the hidden one.
        if (const HWND now = PropSheet_GetCurrentPageHwnd(sheet); now && now != shownPage) {
            shownPage = now;
            if (FocusIsHidden(sheet))
                FocusShownPage(sheet, now);
        }
    }
    if (m_ended)
        return m_endResult;
    return m_applied ? IDOK : IDCANCEL;
}
