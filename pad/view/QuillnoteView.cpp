#include "QuillnoteView.h"

#include "BroadcastMessages.h"
#include "HotKeyMessage.h"
#include "SettingsCommand.h"
#include "SettingsStore.h"
#include "TranslateEngineMenu.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(QuillnoteView, CHtmlEditView)

namespace {
// Posted by OnCreate when the system refused the stored hot key.
constexpr UINT kHotKeyRefusedMessage = WM_APP + 0x51;
}  // namespace

BEGIN_MESSAGE_MAP(QuillnoteView, CHtmlEditView)
    ON_WM_CREATE()
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_TRANSLATE_ALL, OnTranslate)
    ON_COMMAND(ID_SETTINGS, OnSettings)
    ON_COMMAND(ID_ENGINE_BUTTON, OnEngineButton)
    ON_COMMAND_RANGE(kFirstEngineCommand, kLastEngineCommand, OnSelectEngine)
    ON_MESSAGE(WM_HOTKEY, OnHotKey)
    ON_MESSAGE(kHotKeyRefusedMessage, OnHotKeyRefused)
    ON_REGISTERED_MESSAGE(g_kqBroadcastCloseAllUserDict, OnBroadcast)
    ON_REGISTERED_MESSAGE(g_kqBroadcastCloseAllUserTmdb, OnBroadcast)
    ON_REGISTERED_MESSAGE(g_kqBroadcastTranSetupChanged, OnBroadcast)
END_MESSAGE_MAP()

// Text that names no face shows in the pad's Japanese face; the editor's RTF is written
// in the Japanese code page.
QuillnoteView::QuillnoteView()
{
    SetSurfaceOptions({L"ＭＳ Ｐゴシック", 932});
}

QuillnoteView::~QuillnoteView() = default;

BOOL QuillnoteView::PreCreateWindow(CREATESTRUCTW& cs)
{
    return CHtmlEditView::PreCreateWindow(cs);
}

void QuillnoteView::OnInitialUpdate()
{
    CHtmlEditView::OnInitialUpdate();
}

int QuillnoteView::OnCreate(CREATESTRUCTW* cs)
{
    if (CHtmlEditView::OnCreate(cs) == -1)
        return -1;
    // A key another program holds leaves the pad without a hot key: the user is told
    // once the pad runs, not in the middle of building its windows.
    const DWORD key = ReadSelectedAreaTranslationShortcutKey();
    if (FAILED(hotKey.Register(m_hWnd, HIWORD(key), LOWORD(key))))
        ::PostMessageW(m_hWnd, kHotKeyRefusedMessage, 0, static_cast<LPARAM>(key));
    return 0;
}

LRESULT QuillnoteView::OnHotKeyRefused(WPARAM, LPARAM lParam)
{
    ShowHotKeyRefused(static_cast<DWORD>(lParam));
    return 0;
}

LRESULT QuillnoteView::OnBroadcast(WPARAM, LPARAM lParam)
{
    if (lParam == reinterpret_cast<LPARAM>(m_hWnd))
        return 2;
    return busy ? kBroadcastBusy : 0;
}

void QuillnoteView::OnSettings()
{
    RunSettingsSheet(hotKey, this, GetParentFrame());
}

HRESULT QuillnoteView::OnShowContextMenu(DWORD, LPPOINT, IUnknown*, IDispatch*)
{
    return S_OK;
}

HRESULT QuillnoteView::OnUpdateUI()
{
    if (static_cast<UINT>(::GetDlgCtrlID(m_hWnd)) == AFX_IDW_PANE_LAST)
        return S_OK;
    CDocument* document = GetDocument();
    if (!document)
        return S_OK;
    // Only ever sets the flag: a clean report leaves it as it is.
    if (IsDirty() == S_OK)
        document->SetModifiedFlag(TRUE);
    // The bars refresh their command states now rather than at the next idle time; one
    // refresh for the change and selection notices of a key, not one each.
    if (CWnd* main = AfxGetMainWnd())
        PostKickIdle(main->m_hWnd);
    return S_OK;
}
