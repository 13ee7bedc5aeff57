/*
 * Builds documents and frames from the run-time classes the template names; the single-document
 * variant keeps one document, which later opens reuse. The constructor caches the resource's
 * document string, and GetDocString splits it on line feeds for titles and file filters.
 * CreateNewDocument registers each new document through the virtual AddDocument. CreateNewFrame
 * hands the document, the view class and the template to the frame in a CCreateContext, so the
 * view is made while the frame window is created. OpenDocumentFile chains these steps: make or
 * reuse the document, make its frame, load or initialise it, then run the frame's initial update.
 */
#include "DocTemplate.h"

#include "CreateContext.h"
#include "Document.h"
#include "FrameWnd.h"
#include "StandardIds.h"
#include "View.h"
#include "WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
    m_strDocStrings.LoadString(resourceId);
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    int start = 0;
    // Skips `index` line feeds to reach the field. With "Title\nName\nNew" and docName (1), the
    // first pass finds '\n' at 5 and start becomes 6. Asking for filterExt (4) finds no third line
    // feed and returns FALSE.
    for (int field = 0; field < index; ++field) {
        start = m_strDocStrings.Find(L'\n', start);
        if (start < 0)
            return FALSE;
        ++start;
    }
    // The last field has no closing line feed, so it runs to the end of the string. In the
    // example, end is 10 and Mid(6, 4) gives "Name".
    int end = m_strDocStrings.Find(L'\n', start);
    if (end < 0)
        end = m_strDocStrings.GetLength();
    text = m_strDocStrings.Mid(start, end - start);
    // An empty field between two line feeds also gives FALSE, the same as a missing one.
    return !text.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* document)
{
    // The base class only records the back-pointer; keeping track of documents is left to derived
    // templates.
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    // Only detaches a document that points at this template, so one registered elsewhere is not
    // cut loose.
    if (document->m_pDocTemplate == this)
        document->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    // The class is checked before the cast below, so the static_cast is valid; a null from
    // CreateObject returns null with nothing registered.
    if (!m_pDocClass || !m_pDocClass->IsDerivedFrom(RUNTIME_CLASS(CDocument)))
        return nullptr;
    auto* document = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (document)
        AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    if (!m_pFrameClass || !m_pFrameClass->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)))
        return nullptr;
    // The context goes through LoadFrame and Create to the frame's WM_CREATE, where OnCreateClient
    // makes the view of m_pViewClass and joins it to `document`.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* frame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!frame)
        return nullptr;
    // FWS_ADDTOTITLE makes the frame's title show the document's title before its own.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        delete frame;  // never created: it did not delete itself
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString title;
    // Fallback order: the docName field, then the AFX_IDS_UNTITLED string, then the fixed literal
    // below when that string is empty too.
    if (!GetDocString(title, docName))
        title.LoadString(AFX_IDS_UNTITLED);
    if (title.IsEmpty())
        title = L"無題";
    document->SetTitle(title);
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // A document that nothing shows any more goes with its template; one still shown
    // by a view is only let go.
    if (CDocument* document = m_pOnlyDoc) {
        // Detaching first clears m_pOnlyDoc and the document's back-pointer, so the document's
        // destructor does not call back into this template while it is being destroyed.
        RemoveDocument(document);
        if (!document->GetFirstView())
            delete document;
    }
}

void CSingleDocTemplate::AddDocument(CDocument* document)
{
    CDocTemplate::AddDocument(document);
    // A later AddDocument replaces the pointer; the earlier document is not released here.
    m_pOnlyDoc = document;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    CDocTemplate::RemoveDocument(document);
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible)
{
    CDocument* document = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (document) {
        // The one document is reused: its changes are offered for saving first.
        if (!document->SaveModified())
            return nullptr;
        // The frame is found through the first view; a reused document with no view leaves `frame`
        // null, and no initial update runs below.
        if (CView* view = document->GetFirstView())
            frame = view->GetParentFrame();
    } else {
        document = CreateNewDocument();
        if (!document)
            return nullptr;
        created = true;
        // While it is being made the document must not go with a failed view.
        const BOOL autoDelete = document->m_bAutoDelete;
        document->m_bAutoDelete = FALSE;
        frame = CreateNewFrame(document, nullptr);
        document->m_bAutoDelete = autoDelete;
        if (!frame) {
            RemoveDocument(document);
            delete document;
            return nullptr;
        }
    }

    BOOL loaded;
    // A null path means a new document: it gets the default title before OnNewDocument runs.
    if (!path) {
        SetDefaultTitle(document);
        loaded = document->OnNewDocument();
    } else {
        loaded = document->OnOpenDocument(path);
        // Set only after a successful load; SetPathName also turns the title into the file name
        // and adds the path to the recent list.
        if (loaded)
            document->SetPathName(path);
    }
    if (!loaded) {
        // A new frame goes again, and the document with its view; a reused
        // document keeps what it had.
        if (created)
            document->OnCloseDocument();
        return nullptr;
    }

    if (frame) {
        CWinApp* app = AfxGetApp();
        // The first frame made becomes the application's main window; ActivateFrame then uses the
        // application's show command for it.
        if (app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
        InitialUpdateFrame(frame, document, makeVisible);
    }
    return document;
}
