// The engine commands of the view: the engine button's menu and the choice of an engine.
#include "QuillnoteView.h"

#include "ToolBarEx.h"
#include "TranslateToolBar.h"
#include "TranslationFrame.h"
#include "resource.h"

// The menu opens under the engine button and is owned by the view, so the chosen
// engine's command comes back here.
void QuillnoteView::OnEngineButton()
{
    if (TranslationFrame* frame = GetTranslationFrame())
        frame->GetTranslateToolBar().TrackEngineMenu(m_hWnd);
}

void QuillnoteView::OnSelectEngine(UINT id)
{
    TranslationFrame* frame = GetTranslationFrame();
    if (!frame)
        return;
    TranslateToolBar& bar = frame->GetTranslateToolBar();
    bar.GetEngineMenu().CheckEngine(id);
    CToolBarEx::SetCommandText(bar, ID_ENGINE_BUTTON, frame->GetCurrentEngine().GetDisplayText().c_str());
}
