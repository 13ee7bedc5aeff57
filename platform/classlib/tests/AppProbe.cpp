// A program on the library's entry point. The command line picks what InitInstance
// does; the exit code tells the test what happened:
//   100 + the WM_QUIT code when the loop ran, 100 when it did not, 1 when the
//   application object was not set up as expected.
#include "classlib.h"

#include <cwchar>

namespace {
constexpr UINT kQuitWith = WM_APP + 1;

class ProbeWnd : public CWnd {
    LRESULT OnQuitWith(WPARAM code, LPARAM)
    {
        PostQuitMessage(static_cast<int>(code));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeWnd, CWnd)
    ON_MESSAGE(kQuitWith, OnQuitWith)
END_MESSAGE_MAP()

class ProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_setUp = m_strAppName == L"探査アプリ" && m_hInstance == GetModuleHandleW(nullptr) && m_lpCmdLine;
        const std::wstring mode = m_lpCmdLine ? m_lpCmdLine : L"";
        if (mode == L"refuse") {
            PostQuitMessage(7);
            return FALSE;
        }
        if (mode == L"throw")
            throw 1;
        if (!m_window.CreateEx(0, nullptr, L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = &m_window;
        m_window.PostMessage(kQuitWith, 3);
        return TRUE;
    }
    int ExitInstance() override { return m_setUp ? 100 + CWinApp::ExitInstance() : 1; }

private:
    bool m_setUp = false;
    ProbeWnd m_window;
};

ProbeApp theApp;
}  // namespace
