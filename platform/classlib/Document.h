// CDocument: the data of a document template, shown by one or more views.
//
// A document is made by its template (CSingleDocTemplate) and deletes itself when its
// last view goes (m_bAutoDelete). The commands close (ID_FILE_CLOSE), save
// (ID_FILE_SAVE) and save as (ID_FILE_SAVE_AS) are in its message map; derived classes
// load and store their data in OnOpenDocument and OnSaveDocument.
#pragma once
#include "CString.h"
#include "CmdTarget.h"

#include <vector>

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    // Also retitles the frames of the views.
    virtual void SetTitle(LPCWSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    // The path the document is saved to; the title becomes the file name.
    virtual void SetPathName(LPCWSTR path, BOOL addToRecentList = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    const std::vector<CView*>& GetViews() const { return m_views; }

    // An empty document; TRUE on success. The base empties the contents and the path.
    virtual BOOL OnNewDocument();
    // Loads `path`; FALSE (after telling the user) leaves the document as it was.
    virtual BOOL OnOpenDocument(LPCWSTR path);
    // Writes the document to `path`; FALSE after telling the user.
    virtual BOOL OnSaveDocument(LPCWSTR path);
    // Destroys the frames of all views; the document goes with its last view.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // When modified, asks whether to save first: TRUE to go on (saved or not wanted),
    // FALSE to cancel.
    virtual BOOL SaveModified();
    // Saves to `path`, or asks for a path first when it is null (save as).
    virtual BOOL DoSave(LPCWSTR path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();

    BOOL m_bAutoDelete = TRUE;

protected:
    virtual void OnChangedViewList();
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
};
