// CDocTemplate, CSingleDocTemplate: how a document, its frame and its view are made.
//
// The template's resource id names the frame's title, icon, menu and accelerators
// and the document string (fields separated by '\n', see DocStringIndex). The three
// classes are made by name (DECLARE_DYNCREATE).
#pragma once
#include "CString.h"
#include "CmdTarget.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    ~CDocTemplate() override;

    // One field of the document string; FALSE and empty when it has none.
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;

    // Opens `path` into a document, or makes a new one when `path` is null; the
    // document, or nullptr after telling the user why not.
    virtual CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) = 0;
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    virtual CDocument* GetFirstDocument() const = 0;

    CDocument* CreateNewDocument();
    // The frame for `document` (null when it could not be made).
    CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    // The default title of a new document: the document name, else "無題".
    virtual void SetDefaultTitle(CDocument* document);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;

protected:
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);

    CString m_strDocStrings;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;

    // The one document is made with its frame and view the first time; later calls
    // load into it (after SaveModified).
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) override;
    void AddDocument(CDocument* document) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* GetFirstDocument() const override { return m_pOnlyDoc; }

private:
    CDocument* m_pOnlyDoc = nullptr;
};
