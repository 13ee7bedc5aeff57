/*
 * Runs the application object's life. AfxWinMain fills the object through AfxWinInit and calls
 * InitInstance. On success it runs the message loop; on failure it destroys any main window and
 * calls ExitInstance, and either way it ends with AfxOleTerm. The object records itself in a
 * file-level pointer at construction, which the Afx accessors read. Run alternates idle rounds
 * with dispatch and offers each message to the bound windows through PreTranslateMessage first.
 */
#include "WinApp.h"

#include "DocTemplate.h"
#include "Document.h"
#include "FileDialog.h"
#include "Layout.h"
#include "ModuleFileName.h"
#include "OleInit.h"
#include "RecentFileList.h"
#include "Wnd.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_app = nullptr;

CString ProgramBaseName(HINSTANCE instance)
{
    CString name(GetModuleFilePath(instance).c_str());
    // For example, "C:\Tools\Demo.exe" gives "Demo.exe" here and "Demo" below; a name whose only
    // dot is its first character, such as ".app", is kept whole because dot is then 0.
    name = name.Mid(name.ReverseFind(L'\\') + 1);
    const int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}
}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_strAppName(appName)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // Templates are destroyed here, while AfxGetApp still returns this object; a later application
    // object may have replaced the global, so it is cleared only when it still points here.
    m_templates.clear();
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

bool CWinApp::IsIdleMessage(const MSG& msg)
{
    constexpr UINT caretBlinkTimer = 0x0118;
    return msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE && msg.message != WM_PAINT &&
           msg.message != caretBlinkTimer;
}

int CWinApp::Run()
{
    bool doIdle = true;
    LONG idleCount = 0;
    MSG msg{};
    for (;;) {
        // Idle rounds run only while the queue is empty: OnIdle gets 0, 1, 2 and so on until it
        // returns FALSE. The base OnIdle returns FALSE at once, so each counting message earns one
        // round.
        while (doIdle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                doIdle = false;

        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // A result of -1 is an error from GetMessageW and is skipped; 0 is WM_QUIT, whose wParam
        // becomes the exit code after the loop.
        if (got == -1)
            continue;
        if (got == 0)
            break;
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (msg.message == WM_KICKIDLE) {
            doIdle = false;  // the kick has just done the round that was due
        } else if (IsIdleMessage(msg)) {
            doIdle = true;
            idleCount = 0;
        }
    }
    m_exitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    const HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = GetParent(hwnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd); wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        // Reaching the main window ends the walk, since the message has just been offered to it.
        if (hwnd == main)
            return FALSE;
    }
    // Thread messages and windows outside the main window's family.
    return main && m_pMainWnd->PreTranslateMessage(msg);
}

BOOL CWinApp::OnIdle(LONG count)
{
    // Only the first call of a round updates the bars' command state; the temporary wrappers are
    // freed on every call.
    if (count == 0 && m_pMainWnd && m_pMainWnd->m_hWnd) {
        m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
    }
    CWnd::DeleteTempMap();
    return FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate)
        m_templates.emplace_back(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR path)
{
    CDocTemplate* docTemplate = GetFirstDocTemplate();
    return docTemplate ? docTemplate->OpenDocumentFile(path) : nullptr;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* docTemplate = GetFirstDocTemplate())
        docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString path;
    if (AfxDoPromptFileName(path, FALSE, GetFirstDocTemplate()))
        OpenDocumentFile(path);
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return m_exitCode;
}

void CWinApp::SetRegistryKey(LPCWSTR key)
{
    m_strRegistryKey = key;
    // The profile name is copied from the title as it is at this call, so a later change of the
    // title does not move the settings.
    m_strProfileName = m_strAppName;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_app && g_app->m_hInstance ? g_app->m_hInstance : GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

LPCWSTR AfxGetAppName()
{
    return g_app ? g_app->m_strAppName.GetString() : L"";
}

BOOL AfxWinInit(HINSTANCE instance, LPWSTR commandLine, int show)
{
    if (!g_app)
        return FALSE;
    g_app->m_hInstance = instance;
    g_app->m_lpCmdLine = commandLine;
    g_app->m_nCmdShow = show;
    if (g_app->m_strAppName.IsEmpty() && !g_app->m_strAppName.LoadString(AFX_IDS_APP_TITLE))
        g_app->m_strAppName = ProgramBaseName(instance);
    return TRUE;
}

int AfxWinMain(HINSTANCE instance, LPWSTR commandLine, int show)
{
    try {
        if (!AfxWinInit(instance, commandLine, show))
            return -1;
        CWinApp* app = AfxGetApp();
        int exitCode;
        // When InitInstance fails, Run never sets the exit code, so the base ExitInstance answers
        // 0.
        if (!app->InitInstance()) {
            if (app->m_pMainWnd)
                app->m_pMainWnd->DestroyWindow();
            exitCode = app->ExitInstance();
        } else {
            exitCode = app->Run();
        }
        AfxOleTerm();
        return exitCode;
    } catch (...) {
        // Any exception still ends with OLE terminated and -1 as the exit code.
        OutputDebugStringW(L"Unhandled exception in the application object\n");
        AfxOleTerm();
        return -1;
    }
}
