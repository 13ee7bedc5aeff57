// Shows the pad's view in a frame with a styled translation answer for a while, to
// look at (screenshots): pad_view_preview.exe [milliseconds]
#include "QuillnoteDoc.h"
#include "QuillnoteView.h"

#include <cwchar>

namespace {

CWinApp theApp(L"試験");

class PreviewFrame : public CFrameWnd {
    DECLARE_DYNCREATE(PreviewFrame)
};
IMPLEMENT_DYNCREATE(PreviewFrame, CFrameWnd)

const wchar_t kAnswer[] =
    L"<div><span class=\"ZLHTML_ORG\" style=\"font-family: IPAPGothic; font-size: 12pt; font-weight: normal; "
    L"font-style: normal; color: "
    L"#000000\">お世話になっております。来週の打ち合わせの件でご連絡しました。</span><br>"
    L"<span class=\"ZLHTML_TXN\" style=\"font-family: IPAPGothic; font-size: 12pt; font-weight: bold; "
    L"font-style: italic; color: #a52a00\">Thank you for your continued support. I am writing about next "
    L"week's meeting.</span></div>"
    L"<div><span class=\"ZLHTML_ORG\" style=\"font-size: 16pt; color: #0000ff\">資料は<u>添付</u>の"
    L"<a href=\"file:///c:/x.html\">ファイル</a>をご覧ください。</span><br>"
    L"<span class=\"ZLHTML_TXN\" style=\"color: #a52a00\">Please see the attached file for the "
    L"materials.</span></div><ul><li>箇条書き一</li><li>箇条書き二</li></ul><hr>"
    L"<p style=\"text-align: center\">中央揃えの段落</p>";

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);
    // The display time in milliseconds comes from the argument, 5000 when none is given; an
    // argument that is not a number gives 0.
    const DWORD ms = argc > 1 ? wcstoul(argv[1], nullptr, 10) : 5000;
    auto* docTemplate = new CSingleDocTemplate(700, RUNTIME_CLASS(QuillnoteDoc), RUNTIME_CLASS(PreviewFrame),
                                               RUNTIME_CLASS(QuillnoteView));
    theApp.AddDocTemplate(docTemplate);
    CDocument* doc = docTemplate->OpenDocumentFile(nullptr, TRUE);
    if (!doc)
        return 1;
    auto* view = static_cast<QuillnoteView*>(doc->GetFirstView());
    CFrameWnd* frame = view->GetParentFrame();
    SetWindowPos(frame->m_hWnd, HWND_TOP, 30, 30, 700, 460, SWP_SHOWWINDOW);
    // The styled answer goes straight in as HTML, without any translation: marked spans, a link, a
    // list, a rule and a centred paragraph.
    view->GetHtmlDocument()->Body()->SetInnerHtml(kAnswer);
    frame->SendMessage(WM_KICKIDLE);
    // Timer 1 on the frame ends the loop when it first fires, so the view stays up for about ms
    // milliseconds.
    SetTimer(frame->m_hWnd, 1, ms, nullptr);
    MSG msg;
    // GetMessageW gives 0 on WM_QUIT and -1 on failure, and either ends the loop too.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The timer's message is taken before dispatch, so the frame never handles it.
        if (msg.message == WM_TIMER && msg.hwnd == frame->m_hWnd)
            break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    frame->DestroyWindow();
    return 0;
}
