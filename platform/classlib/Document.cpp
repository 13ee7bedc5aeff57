/*
 * Holds a document's lifetime and its save workflow. Views join through AddView and leave through
 * RemoveView. When the list empties and m_bAutoDelete is set, OnChangedViewList closes the
 * document: this destroys its frames and can delete the object itself. For saving, SaveModified
 * asks the user, DoFileSave picks the stored path or asks for one, and DoSave calls
 * OnSaveDocument, then updates the path and clears the modified flag. The close, save and save-as
 * commands lead into these.
 */
#include "Document.h"

#include "AfxMessageBox.h"
#include "DocTemplate.h"
#include "FileDialog.h"
#include "FrameWnd.h"
#include "StandardIds.h"
#include "View.h"
#include "WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views that outlive the document must not reach it.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    // Unregistering keeps a single-document template from holding a pointer to a deleted document.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCWSTR title)
{
    m_strTitle = title;
    // Each view's frame is retitled; a frame holding two views is retitled twice.
    for (CView* view : m_views)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCWSTR path, BOOL addToRecentList)
{
    m_strPathName = path;
    if (addToRecentList)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
    // ReverseFind gives -1 when there is no backslash, so +1 keeps the whole string.
    // "C:\\a\\b.txt" becomes "b.txt".
    CString name = m_strPathName.Mid(m_strPathName.ReverseFind(L'\\') + 1);
    SetTitle(name);
}

void CDocument::AddView(CView* view)
{
    // Null and duplicate views are ignored, so each view appears once.
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    const auto at = std::find(m_views.begin(), m_views.end(), view);
    if (at == m_views.end())
        return;
    m_views.erase(at);
    // The back-pointer is cleared before OnChangedViewList, which may delete this document.
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

// A document nobody shows any more is closed; this may delete it.
void CDocument::OnChangedViewList()
{
    if (m_views.empty() && m_bAutoDelete)
        OnCloseDocument();
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The base cannot load anything: opening fails unless a derived class overrides this.
BOOL CDocument::OnOpenDocument(LPCWSTR)
{
    return FALSE;
}

BOOL CDocument::OnSaveDocument(LPCWSTR)
{
    return FALSE;
}

void CDocument::OnCloseDocument()
{
    // Destroying the frames takes the views with them; keep this object alive until
    // they are gone, then go once.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_views.empty()) {
        CView* view = m_views.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        else if (view->m_hWnd)
            view->DestroyWindow();
        // A view that did not go with its window (never created) is only let go.
        if (!m_views.empty() && m_views.front() == view)
            RemoveView(view);
    }
    // DeleteContents runs while the object is still alive, and only then does the document delete
    // itself.
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // The stored path is preferred, then the title, then the AFX_IDS_UNTITLED string.
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name.LoadString(AFX_IDS_UNTITLED);
    CString prompt;
    prompt.FormatMessage(L"%1 への変更を保存しますか?", name);
    // Any answer other than yes or no, including cancel, counts as cancel.
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::DoSave(LPCWSTR path, BOOL replace)
{
    // A null or empty path opens the save dialog, proposing the current path or title.
    CString target = path ? path : L"";
    if (target.IsEmpty()) {
        target = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (!AfxDoPromptFileName(target, TRUE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(target))
        return FALSE;
    // With replace FALSE, a copy is written and the document keeps its path and title.
    if (replace)
        SetPathName(target);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A missing file gives INVALID_FILE_ATTRIBUTES and is saved straight to the stored path.
    const DWORD attributes = GetFileAttributesW(m_strPathName);
    // No path yet, or a read-only file: ask where to save.
    if (m_strPathName.IsEmpty() ||
        (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
