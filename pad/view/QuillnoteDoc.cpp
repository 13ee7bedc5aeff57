/*
 * Dynamic creation and an empty message map over CHtmlEditDoc.
 */
#include "QuillnoteDoc.h"

IMPLEMENT_DYNCREATE(QuillnoteDoc, CHtmlEditDoc)

BEGIN_MESSAGE_MAP(QuillnoteDoc, CHtmlEditDoc)
END_MESSAGE_MAP()

QuillnoteDoc::~QuillnoteDoc() = default;
