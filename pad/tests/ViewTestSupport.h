// Helpers of the view tests: running the application's messages, and
// reading what the editing surface shows.
#pragma once
#include "TestSupport.h"
#include "classlib.h"

#include <string>

// Dispatches the thread's messages, through the application's message filters, until
// everything posted to it so far has been handled.
inline bool PumpPosted()
{
    return testing_support::PumpPastPosted([](MSG& msg) {
        if (!AfxGetApp()->PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    });
}

// A new document of `docTemplate`, its frame shown in front at one place for every test;
// the document's first view, or nullptr.
template <class View>
View* OpenShownView(CSingleDocTemplate* docTemplate)
{
    CDocument* doc = docTemplate->OpenDocumentFile(nullptr, TRUE);
    if (!doc)
        return nullptr;
    auto* view = static_cast<View*>(doc->GetFirstView());
    CFrameWnd* frame = view->GetParentFrame();
    SetWindowPos(frame->m_hWnd, HWND_TOP, 40, 40, 640, 420, SWP_SHOWWINDOW);
    SetForegroundWindow(frame->m_hWnd);
    PumpPosted();
    return view;
}

// Destroys the frame and the template, leaving the message loop to the next test.
inline void CloseShownView(CFrameWnd* frame, CSingleDocTemplate* docTemplate)
{
    AfxGetApp()->m_pMainWnd = nullptr;  // a test must not end the message loop
    if (frame && IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    delete docTemplate;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

inline std::wstring SurfaceText(HWND surface)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(surface)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(surface, text.data(), static_cast<int>(text.size()))));
    return text;
}
