// QuillnoteDoc: the pad's one HTML document; everything is the base's.
#pragma once
#include "HtmlEditDoc.h"

class QuillnoteDoc : public CHtmlEditDoc {
    DECLARE_DYNCREATE(QuillnoteDoc)
public:
    ~QuillnoteDoc() override;

protected:
    DECLARE_MESSAGE_MAP()
};
