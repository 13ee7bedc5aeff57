// CCreateContext: what a frame needs to make its view when it is created.
#pragma once
#include "Object.h"

class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;  // the view to create (a CView class)
    CDocument* m_pCurrentDoc = nullptr;              // the document the view shows
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
