#include "HtmlEditView.h"

#include "HtmlEditDoc.h"
#include "HtmlEditStrings.h"

#include <new>

IMPLEMENT_DYNCREATE(CHtmlEditView, CView)

BEGIN_MESSAGE_MAP(CHtmlEditView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {
constexpr UINT kSurfaceId = 1;
// Below this the view has no room for a line of text (as the surface counts it).
constexpr int kLeastTextWidth = 100;
constexpr int kLeastTextHeight = 8;
}  // namespace

// Many model changes inside one message or command give one render, when the
// outermost one is done. RenderNow throws nothing: it runs in a destructor.
class CHtmlEditView::AutoRender {
public:
    explicit AutoRender(CHtmlEditView& view) : m_view(view) { ++m_view.m_handling; }
    ~AutoRender()
    {
        if (--m_view.m_handling == 0)
            m_view.RenderNow();
    }
    AutoRender(const AutoRender&) = delete;
    AutoRender& operator=(const AutoRender&) = delete;

private:
    CHtmlEditView& m_view;
};

CHtmlEditView::CHtmlEditView() = default;

CHtmlEditView::~CHtmlEditView() = default;

void CHtmlEditView::RenderNow() noexcept
{
    // The surface's own notifications while it renders must not start another render;
    // a change that could not be shown is tried again only once the model changes.
    if (m_rendering || !m_model || !m_surface.GetHwnd() || !IsWindow(m_surface.GetHwnd()) ||
        m_model->ChangeCount() == m_unshownChanges)
        return;
    struct AutoRendering {
        bool& flag;
        explicit AutoRendering(bool& f) : flag(f) { flag = true; }
        ~AutoRendering() { flag = false; }
        AutoRendering(const AutoRendering&) = delete;
        AutoRendering& operator=(const AutoRendering&) = delete;
    } rendering(m_rendering);
    bool outOfMemory = false;
    try {
        m_surface.RenderIfChanged();
        return;
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    } catch (...) {
        OutputDebugStringW(L"The editing view could not show its document\n");
    }
    // The model keeps the document; the surface shows what it showed before.
    m_unshownChanges = m_model->ChangeCount();
    if (!outOfMemory)
        return;
    try {
        CString text;
        if (!text.LoadString(IDS_HTMLEDIT_RENDER_NO_MEMORY))
            text = L"There is not enough memory to show the document.";
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        OutputDebugStringW(L"The editing view ran out of memory to show its document\n");
    }
}

void CHtmlEditView::ShowNoMemoryToPaste()
{
    CString text;
    if (!text.LoadString(IDS_HTMLEDIT_PASTE_NO_MEMORY))
        text = L"There is not enough memory to paste the text.";
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

int CHtmlEditView::OnCreate(CREATESTRUCTW* cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (!m_surface.Create(m_hWnd, kSurfaceId, client))
        return -1;
    m_surface.SetUpdateUIHandler([this] { OnUpdateUI(); });
    m_surface.SetContextMenuHandler(
        [this](POINT point) { return OnShowContextMenu(0, &point, nullptr, nullptr); });
    return 0;
}

void CHtmlEditView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (CDocument* document = GetDocument(); document && document->IsKindOf(RUNTIME_CLASS(CHtmlEditDoc)))
        AttachDocument(static_cast<CHtmlEditDoc*>(document)->GetHtmlDocument());
}

void CHtmlEditView::AttachDocument(htmledit::DocumentRef model)
{
    if (!model)
        return;
    m_model = model;
    m_unshownChanges = ~uint64_t{0};
    m_surface.Attach(model);
    m_cleanChanges = model->ChangeCount();
    m_surface.ClearDirty();
    RenderNow();
}

htmledit::DocumentRef CHtmlEditView::GetHtmlDocument()
{
    if (!m_model)
        return {};
    htmledit::DocumentRef shown = m_surface.GetDocument();
    return shown ? shown : m_model;
}

HRESULT CHtmlEditView::IsDirty()
{
    if (!m_model)
        return E_FAIL;
    return m_surface.IsDirty() || m_model->ChangeCount() != m_cleanChanges ? S_OK : S_FALSE;
}

void CHtmlEditView::ClearDirty()
{
    m_surface.ClearDirty();
    if (m_model)
        m_cleanChanges = m_model->ChangeCount();
}

long CHtmlEditView::GetDHtmlCommandMapping(UINT, BOOL&, UINT&)
{
    return -1;
}

BOOL CHtmlEditView::ExecHandler(UINT)
{
    return FALSE;
}

HRESULT CHtmlEditView::OnShowContextMenu(DWORD, LPPOINT, IUnknown*, IDispatch*)
{
    return S_FALSE;
}

HRESULT CHtmlEditView::OnUpdateUI()
{
    return S_OK;
}

void CHtmlEditView::UpdateCommandUI(CCmdUI* cmdUI, UINT mshtmlCommand, UINT elementType)
{
    if (!cmdUI)
        return;
    bool enabled = false, latched = false;
    if (FAILED(m_surface.QueryStatus(mshtmlCommand, enabled, latched)))
        enabled = latched = false;
    cmdUI->Enable(enabled);
    if (elementType == DHTML_ELEMENT_CHECK)
        cmdUI->SetCheck(latched ? 1 : 0);
}

BOOL CHtmlEditView::OnCmdMsg(UINT id, int code, void* extra)
{
    const bool probe = code == CN_COMMAND && extra == &kCommandProbe;
    if (code == CN_COMMAND || code == CN_UPDATE_COMMAND_UI) {
        BOOL hasHandler = FALSE;
        UINT elementType = DHTML_ELEMENT_PLAIN;
        const long command = GetDHtmlCommandMapping(id, hasHandler, elementType);
        if (command > 0) {
            if (code == CN_UPDATE_COMMAND_UI) {
                UpdateCommandUI(static_cast<CCmdUI*>(extra), static_cast<UINT>(command), elementType);
                return TRUE;
            }
            if (probe)
                return TRUE;
            AutoRender render(*this);
            if (hasHandler)
                ExecHandler(id);
            else if (m_surface.Exec(static_cast<UINT>(command)) == E_OUTOFMEMORY)
                ShowNoMemoryToPaste();
            return TRUE;
        }
    }
    if (code != CN_COMMAND || probe)
        return CView::OnCmdMsg(id, code, extra);
    AutoRender render(*this);
    return CView::OnCmdMsg(id, code, extra);
}

LRESULT CHtmlEditView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY || message == WM_NCDESTROY)
        return CView::WindowProc(message, wParam, lParam);
    AutoRender render(*this);
    return CView::WindowProc(message, wParam, lParam);
}

void CHtmlEditView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A view with no room for a line (a frame passing through no size on its way to its
    // place) leaves the control as it is: a long text laid out at no width and then again
    // at the real one costs seconds. A control that never had a size gets this one.
    RECT now{};
    if (m_surface.GetHwnd() && ::GetClientRect(m_surface.GetHwnd(), &now) &&
        ((cx >= kLeastTextWidth && cy >= kLeastTextHeight) || now.right < kLeastTextWidth ||
         now.bottom < kLeastTextHeight))
        ::SetWindowPos(m_surface.GetHwnd(), nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHtmlEditView::OnSetFocus(HWND)
{
    if (m_surface.GetHwnd())
        ::SetFocus(m_surface.GetHwnd());
}

void CHtmlEditView::OnFilePrint()
{
    CFrameWnd* frame = GetParentFrame();
    m_surface.Print(frame ? frame->m_hWnd : m_hWnd);
}

LRESULT CHtmlEditView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    RenderNow();
    return 0;
}
