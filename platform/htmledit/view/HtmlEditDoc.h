// CHtmlEditDoc: the document of an HTML editing view. It owns the document model that
// its CHtmlEditView shows, loads it from HTML files (charset from the byte-order mark
// or a meta charset, else the ANSI code page) and saves it as UTF-8 with a meta
// charset. Files that cannot be HTML are refused with a message.
#pragma once
#include "HtmlDocument.h"
#include "classlib.h"

class CHtmlEditView;

class CHtmlEditDoc : public CDocument {
    DECLARE_DYNCREATE(CHtmlEditDoc)
public:
    CHtmlEditDoc();
    ~CHtmlEditDoc() override;

    // The model, with what the user typed written back first.
    htmledit::DocumentRef GetHtmlDocument();
    CHtmlEditView* GetHtmlEditView() const;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCWSTR path) override;
    BOOL OnSaveDocument(LPCWSTR path) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Shows `model` in the views from now on.
    void Replace(htmledit::DocumentRef model);

    htmledit::DocumentRef m_model;
};
