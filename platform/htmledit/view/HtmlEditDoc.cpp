#include "HtmlEditDoc.h"

#include "HtmlEditView.h"
#include "HtmlFile.h"

IMPLEMENT_DYNCREATE(CHtmlEditDoc, CDocument)

BEGIN_MESSAGE_MAP(CHtmlEditDoc, CDocument)
END_MESSAGE_MAP()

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
    if (CHtmlEditView* view = GetHtmlEditView())
        if (htmledit::DocumentRef shown = view->GetHtmlDocument())
            return shown;
    return m_model;
}

void CHtmlEditDoc::Replace(htmledit::DocumentRef model)
{
    m_model = std::move(model);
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
        const wchar_t* pattern = L"%1 を開けませんでした。";
        if (read == htmledit::ReadResult::TooLarge)
            pattern = L"%1 は大きすぎるため開けません。";
        else if (read == htmledit::ReadResult::Binary)
            pattern = L"%1 は HTML ファイルではないため開けません。";
        CString text;
        text.FormatMessage(pattern, path);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;  // the document keeps what it had
    }
    htmledit::DocumentRef model = htmledit::Document::Create();
    model->LoadBytes(bytes);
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
        CString text;
        text.FormatMessage(L"%1 に保存できませんでした。", path);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (CHtmlEditView* view = GetHtmlEditView())
        view->ClearDirty();
    SetModifiedFlag(FALSE);
    return TRUE;
}
