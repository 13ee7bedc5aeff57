// CWinApp: the one application object of a program, and the global accessors.
//
// The program defines one global object of a class derived from CWinApp. The entry
// point (WinMain.cpp) fills in its handles and title, calls InitInstance and runs the
// message loop only when InitInstance returns TRUE; the process's exit code is
// ExitInstance's answer.
#pragma once
#include "CString.h"
#include "CmdTarget.h"
#include "HandleTraits.h"
#include "StandardIds.h"

#include <memory>
#include <vector>

class CCmdUI;
class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

// Sent at idle time to the main window and all its descendants, so that bars update
// their command state (wParam TRUE).
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Without a name the title is string AFX_IDS_APP_TITLE (57344), else the program's
    // file name without extension.
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    HINSTANCE m_hInstance = nullptr;  // the program's module; also where resources come from
    LPWSTR m_lpCmdLine = nullptr;     // the command line after the program name
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;  // not owned; cleared when that window or object goes
    CString m_strAppName;        // the application title, caption of AfxMessageBox
    CString m_strRegistryKey;    // company key under HKCU\Software (SetRegistryKey)
    CString m_strProfileName;    // the application's key below it

    virtual BOOL InitInstance();
    // The message loop: message filters (PreTranslateMessage), dispatch, idle.
    virtual int Run();
    // Offers `msg` to the bound windows from its target up to the main window, then to
    // the main window; TRUE when one consumed it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Idle work; `count` counts the calls since the last input. FALSE: no more idle
    // calls until the next message that counts.
    virtual BOOL OnIdle(LONG count);
    // The exit code: the WM_QUIT code when the loop ran, else 0.
    virtual int ExitInstance();

    // The settings live under HKEY_CURRENT_USER\Software\<key>\<application title>.
    void SetRegistryKey(LPCWSTR key);

    // AppProfile.cpp: values under HKEY_CURRENT_USER\Software\<m_strRegistryKey>
    // \<m_strProfileName>\<section>; nothing is read or written while either name is
    // empty. A null `value` removes the entry.
    CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultText = nullptr);
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
    // The recent-file list of `maxRecentFiles` entries (at most 16), section "Recent
    // File List", values "File1", ...; saved again by ExitInstance.
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCWSTR path);
    // The update of the ID_FILE_MRU_FILE1 item: one item per entry of the list.
    void OnUpdateRecentFileMenu(CCmdUI* cmdUI);
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

    // CommandLineInfo.cpp: the arguments of the command line, and what they ask for:
    // a new document (ID_FILE_NEW through the message map) or the named file opened.
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // The framework's help command; the programs ship no help file, so it shows nothing.
    void OnHelp() {}

    // The application owns its document templates from now on.
    void AddDocTemplate(CDocTemplate* docTemplate);
    CDocTemplate* GetFirstDocTemplate() const
    {
        return m_templates.empty() ? nullptr : m_templates.front().get();
    }
    // Opens `path` with the first template; the document or nullptr.
    virtual CDocument* OpenDocumentFile(LPCWSTR path);
    // The new-file command (ID_FILE_NEW): a new document of the first template.
    void OnFileNew();
    // The open-file command (ID_FILE_OPEN): the open dialog, then OpenDocumentFile.
    void OnFileOpen();
    // The printer set-up command (ID_FILE_PRINT_SETUP), WinAppPrint.cpp.
    void OnFilePrintSetup();
    UniqueGlobal m_hDevMode;  // the printer chosen there
    UniqueGlobal m_hDevNames;

protected:
    // Mouse moves, paints and the caret's timer do not start a new round of idle work.
    static bool IsIdleMessage(const MSG& msg);

private:
    CString GetSectionPath(LPCWSTR section) const;

    int m_exitCode = 0;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCWSTR AfxGetAppName();

// Fills in the application object's handles, command line and title; the entry point
// calls it before InitInstance (test programs call it themselves).
BOOL AfxWinInit(HINSTANCE instance, LPWSTR commandLine, int show);
// The body of the entry point.
int AfxWinMain(HINSTANCE instance, LPWSTR commandLine, int show);
