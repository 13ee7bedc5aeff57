// The view's translate commands: the whole text (command 32772) and another program's
// selection (the global hot key).
#include "QuillnoteView.h"

#include "AutoWaitCursor.h"
#include "Clipboard.h"
#include "DocumentTranslation.h"
#include "ResultStyling.h"
#include "TranslationFrame.h"

TranslationFrame* QuillnoteView::GetTranslationFrame() const
{
    return dynamic_cast<TranslationFrame*>(GetParentFrame());
}

void QuillnoteView::OnTranslate()
{
    AutoWaitCursor wait;
    try {
        const htmledit::DocumentRef document = GetHtmlDocument();
        if (!document)
            return;
        if (FAILED(TranslateDocument(document)))
            ShowTranslationFailure();
        else
            ApplyFontSettings(document);
    } catch (...) {
        // Nothing to tell the user outside the translation itself.
    }
}

LRESULT QuillnoteView::OnHotKey(WPARAM, LPARAM)
{
    AutoWaitCursor wait;
    try {
        // Ctrl and C down: the user still holds Ctrl of the hot key and lets it go.
        INPUT keys[2] = {};
        keys[0].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = VK_CONTROL;
        keys[1].type = INPUT_KEYBOARD;
        keys[1].ki.wVk = 'C';
        if (SendInput(2, keys, sizeof(INPUT)) == 0)
            return 0;
        // Time for the foreground program to put its selection on the clipboard.
        Sleep(500);
        CFrameWnd* frame = GetParentFrame();
        TranslationFrame* translationFrame = GetTranslationFrame();
        if (!frame || !translationFrame)
            return 0;
        if (FAILED(translationFrame->ShowFromTray()))
            return 0;
        SetForegroundWindow(frame->m_hWnd);
        const CString text = GetClipboardText();
        if (text.IsEmpty())
            return 0;
        const htmledit::DocumentRef document = GetHtmlDocument();
        if (!document)
            return 0;
        htmledit::Element* body = document->Body();
        if (!body)
            return 0;
        body->SetInnerText(text.str());
        if (FAILED(TranslateDocument(document)))
            ShowTranslationFailure();
        else
            ApplyFontSettings(document);
    } catch (...) {
        // For example a failing document call while the copied text goes in: nothing shown.
    }
    return 0;
}

HRESULT QuillnoteView::TranslateDocument(htmledit::DocumentRef document)
{
    return ::TranslateDocument(std::move(document), busy, [this](TranslateEngine& engine) {
        const TranslationFrame* frame = GetTranslationFrame();
        if (!frame)
            return false;
        engine = frame->GetCurrentEngine();
        return true;
    });
}

HRESULT QuillnoteView::ApplyFontSettings(const htmledit::DocumentRef& document)
{
    if (!document || !GetParentFrame())
        return E_FAIL;
    return ::ApplyFontSettings(document.get());
}
