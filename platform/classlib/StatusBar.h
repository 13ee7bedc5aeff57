// CStatusBar: a status-bar control as a frame's bar, with panes named by indicator ids.
// An indicator's text is its string resource; pane 0 (ID_SEPARATOR) stretches and
// shows the idle prompt (string AFX_IDS_IDLEMESSAGE). At idle time each indicator pane
// is updated through the frame: disabled panes show no text. CStatusCmdUI: a pane as a
// command-update element.
#pragma once
#include "CString.h"
#include "ControlBar.h"

#include <commctrl.h>

#include <vector>

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = SBT_NOBORDERS;
constexpr UINT SBPS_POPOUT = SBT_POPOUT;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    // False when a string of a non-zero id is missing (the panes are set all the same).
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    BOOL SetPaneText(int index, LPCWSTR text);
    CString GetPaneText(int index) const;
    void GetItemRect(int index, RECT* rect) const;

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;

protected:
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnSetMinHeight(WPARAM wParam, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        CString text;
    };
    friend class CStatusCmdUI;
    void UpdateParts();
    void ShowPane(int index);
    int TextWidth(const CString& text) const;

    std::vector<Pane> m_panes;
    int m_minHeight = 0;
};

class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetText(LPCWSTR text) override;
    CStatusBar* m_pBar = nullptr;
};
