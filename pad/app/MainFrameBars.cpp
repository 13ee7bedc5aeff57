// The main frame's bars: the menu bar and the translation tool bar as two rows of a
// rebar, and the status bar.
#include "MainFrame.h"

#include "SettingsStore.h"
#include "resource.h"

namespace {
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP;
constexpr DWORD kReBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER |
                              CBRS_ALIGN_TOP | CBRS_BORDER_ANY | CBRS_FLOAT_MULTI | CBRS_HIDE_INPLACE;
constexpr UINT kBandStyle = RBBS_BREAK | RBBS_FIXEDBMP;
constexpr UINT kFullBandWidth = 0x7FFFFFFF;
constexpr COLORREF kToolBarMask = RGB(0xC0, 0xC0, 0xC0);
constexpr wchar_t kNoEngineMessage[] = L"クイルノートで利用可能な翻訳エンジンが見つかりませんでした。\r\n利用"
                                       L"可能な翻訳エンジンをインストールして下さい。";

constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// A band as wide as the frame, at least as large as the bar's first button.
void AddBarBand(CReBarEx& rebar, CToolBar& bar)
{
    RECT button{};
    bar.GetItemRect(0, &button);
    rebar.AddBand(&bar, nullptr, kBandStyle, static_cast<UINT>(button.right - button.left + 4),
                  static_cast<UINT>(button.bottom - button.top), kFullBandWidth);
}
}  // namespace

HRESULT MainFrame::CreateBars()
{
    HRESULT hr = CreateMenuBar();
    if (FAILED(hr))
        return hr;
    hr = CreateToolBar();
    if (FAILED(hr))
        return hr;
    if (!m_wndReBar.Create(this, RBS_BANDBORDERS, kReBarStyle, AFX_IDW_REBAR))
        return E_FAIL;
    AddBarBand(m_wndReBar, m_wndMenuBar);
    AddBarBand(m_wndReBar, m_wndToolBar);
    return CreateStatusBar();
}

HRESULT MainFrame::CreateMenuBar()
{
    if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, kBarStyle, RECT{}, AFX_IDW_TOOLBAR))
        return E_FAIL;
    return m_wndMenuBar.LoadMenuResource(IDR_MAINFRAME) ? S_OK : E_FAIL;
}

HRESULT MainFrame::CreateToolBar()
{
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kBarStyle, RECT{}, AFX_IDW_TOOLBAR))
        return E_FAIL;
    if (!m_wndToolBar.LoadToolBarWithMask(IDR_TOOLBAR_TRANSLATE, kToolBarMask))
        return E_FAIL;
    CToolBarEx::ShowButtonText(m_wndToolBar, true);
    SetWindowLongW(m_wndToolBar.m_hWnd, GWL_STYLE,
                   GetWindowLongW(m_wndToolBar.m_hWnd, GWL_STYLE) | TBSTYLE_TRANSPARENT);
    m_wndToolBar.AddDropDownButton(ID_ENGINE_BUTTON, kFirstEngineCommand, true);

    TranslateEngineMenu& engines = m_wndToolBar.GetEngineMenu();
    // Without an engine the pad still runs; the user is told once, here.
    if (FAILED(engines.Load()))
        AfxMessageBox(kNoEngineMessage, MB_OK | MB_ICONEXCLAMATION);
    if (FAILED(engines.SelectEngine(ReadTranslateEngineSetting())))
        engines.CheckEngine(kFirstEngineCommand);
    CToolBarEx::SetCommandText(m_wndToolBar, ID_ENGINE_BUTTON, GetCurrentEngine().GetDisplayText().c_str());
    return S_OK;
}

HRESULT MainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return E_FAIL;
    if (!m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return E_FAIL;
    SetWindowLongW(m_wndStatusBar.m_hWnd, GWL_STYLE,
                   GetWindowLongW(m_wndStatusBar.m_hWnd, GWL_STYLE) & ~static_cast<LONG>(SBARS_SIZEGRIP));
    m_wndStatusBar.SendMessage(SB_SETMINHEIGHT, 20);
    UINT id = 0, style = 0;
    int width = 0;
    m_wndStatusBar.GetPaneInfo(1, id, style, width);
    m_wndStatusBar.SetPaneInfo(1, id, style, 80);
    return S_OK;
}
