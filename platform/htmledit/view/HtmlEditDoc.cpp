/*
 * Keeps a document model for its HTML views and passes it to every one of them on new and open.
 * Reading the content goes through the view first, so the user's edits are in what is saved.
 * Opening reads the file, builds a new model and checks that the view can hold it before anything
 * is dropped; any failure shows a message and leaves the old model shown. Saving writes UTF-8 and
 * then clears both the view's and the document's dirty state.
 */
#include "HtmlEditDoc.h"

#include "HtmlEditStrings.h"
#include "HtmlEditView.h"
#include "HtmlFile.h"

#include <new>

IMPLEMENT_DYNCREATE(CHtmlEditDoc, CDocument)

BEGIN_MESSAGE_MAP(CHtmlEditDoc, CDocument)
END_MESSAGE_MAP()

namespace {

// The program's text `id` about the file at `path`, else the English one.
void ShowFileMessage(UINT id, const wchar_t* fallback, LPCWSTR path)
{
    // Without the id in the string table the English text is used. FormatMessage puts the path in
    // at %1.
    CString pattern;
    if (!pattern.LoadString(id))
        pattern = fallback;
    CString text;
    text.FormatMessage(pattern, path);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CHtmlEditDoc::CHtmlEditDoc() : m_model(htmledit::Document::Create()) {}

CHtmlEditDoc::~CHtmlEditDoc() = default;

CHtmlEditView* CHtmlEditDoc::GetHtmlEditView() const
{
    for (CView* view : GetViews())
        if (view->IsKindOf(RUNTIME_CLASS(CHtmlEditView)))
            return static_cast<CHtmlEditView*>(view);
    return nullptr;
}

htmledit::DocumentRef CHtmlEditDoc::GetHtmlDocument()
{
    // The view's read-back is preferred; m_model is used when there is no view or the view has no
    // model.
    if (CHtmlEditView* view = GetHtmlEditView())
        if (htmledit::DocumentRef shown = view->GetHtmlDocument())
            return shown;
    return m_model;
}

void CHtmlEditDoc::Replace(htmledit::DocumentRef model)
{
    m_model = std::move(model);
    // Attaches to every CHtmlEditView, not only the first one GetHtmlEditView finds.
    for (CView* view : GetViews())
        if (view->IsKindOf(RUNTIME_CLASS(CHtmlEditView)))
            static_cast<CHtmlEditView*>(view)->AttachDocument(m_model);
}

BOOL CHtmlEditDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    Replace(htmledit::Document::Create());
    return TRUE;
}

BOOL CHtmlEditDoc::OnOpenDocument(LPCWSTR path)
{
    std::string bytes;
    const htmledit::ReadResult read = htmledit::ReadHtmlFile(path, bytes);
    if (read != htmledit::ReadResult::Ok) {
        if (read == htmledit::ReadResult::TooLarge)
            ShowFileMessage(IDS_HTMLEDIT_FILE_TOO_LARGE, L"%1 is too large to open.", path);
        else if (read == htmledit::ReadResult::Binary)
            ShowFileMessage(IDS_HTMLEDIT_NOT_HTML, L"%1 cannot be opened: it is not an HTML file.", path);
        else
            ShowFileMessage(IDS_HTMLEDIT_OPEN_FAILED, L"%1 could not be opened.", path);
        return FALSE;  // the document keeps what it had
    }
    htmledit::DocumentRef model;
    // Running out of memory while building leaves model null, and that is reported below as too
    // large.
    try {
        model = htmledit::Document::Create();
        model->LoadBytes(bytes);
    } catch (const std::bad_alloc&) {
        model = nullptr;
    }
    // Swapping with an empty string frees the file's bytes before the view's size check.
    std::string().swap(bytes);
    // A document the editor has no room to show is not opened: its control would end
    // the process.
    CHtmlEditView* view = GetHtmlEditView();
    if (!model || (view && !view->CanShow(*model))) {
        model = nullptr;
        ShowFileMessage(IDS_HTMLEDIT_FILE_TOO_LARGE, L"%1 is too large to open.", path);
        return FALSE;  // the document keeps what it had
    }
    // The old contents go only after every check has passed.
    DeleteContents();
    Replace(std::move(model));
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CHtmlEditDoc::OnSaveDocument(LPCWSTR path)
{
    htmledit::DocumentRef model = GetHtmlDocument();
    const std::string bytes = htmledit::SaveAsUtf8WithMetaCharset(*model);
    if (const DWORD error = htmledit::WriteFileReplacing(path, bytes); error != 0) {
        ShowFileMessage(IDS_HTMLEDIT_SAVE_FAILED, L"%1 could not be saved.", path);
        return FALSE;
    }
    // The view also resets its clean change count, so its IsDirty gives S_FALSE after the save.
    if (CHtmlEditView* view = GetHtmlEditView())
        view->ClearDirty();
    SetModifiedFlag(FALSE);
    return TRUE;
}
