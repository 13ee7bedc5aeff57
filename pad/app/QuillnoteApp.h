// QuillnoteApp: the pad's application object. A second start brings the running pad
// forward and ends; the first sets up the platform, makes the document, the frame and
// the view, and leaves the frame hidden with its notification-area icon.
#pragma once
#include "classlib.h"

// The single-instance mutex; no other program uses this name.
inline constexpr wchar_t kInstanceMutexName[] = L"{6F1C2A3E-8B4D-4E7A-9C25-3D8F0B1E5A47}";
// The main window's title, by which a second start finds it.
inline constexpr wchar_t kMainWindowTitle[] = L"クイルノート";

class QuillnoteApp : public CWinApp {
public:
    QuillnoteApp() = default;
    ~QuillnoteApp() override = default;

    BOOL InitInstance() override;
    // The registry key name becomes `company` (when given); the profile name becomes
    // product, then firstSubKey and secondSubKey (those given), joined by backslashes.
    // Without a product the profile name stays.
    virtual void SetRegistryLocation(LPCWSTR company, LPCWSTR secondSubKey, LPCWSTR product,
                                     LPCWSTR firstSubKey);
    // Shows the running pad's window with its stored placement, or brings forward the
    // message box or sheet it has open; E_FAIL when none is found.
    HRESULT ActivateRunningInstance();

    void OnAppAbout();
    void OnUpdateRecentFiles(CCmdUI* cmdUI);

protected:
    DECLARE_MESSAGE_MAP()
};
