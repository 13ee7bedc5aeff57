// A test frame with the menu bar of menu 128, offered every message of the loop.
#pragma once
#include "MenuBar.h"
#include "WinkitTestSupport.h"

#include <gtest/gtest.h>

namespace winkit_tests {

constexpr UINT WM_QUERY_MODE = WM_APP + 5;

// Records which popups opened and answers its tracking mode to the driver thread.
class TestMenuBar : public CMenuBar {
public:
    void OnPopupOpening(int index) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_opened.push_back(index);
    }
    std::vector<int> Opened()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_opened;
    }

protected:
    LRESULT OnQueryMode(WPARAM, LPARAM) { return m_nTrackingMode; }
    DECLARE_MESSAGE_MAP()

private:
    std::mutex m_lock;
    std::vector<int> m_opened;
};

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Driver thread: the bar's mode, its hot item, and the first command of the open popup.
    int Mode();
    int Hot() { return HotItem(bar.m_hWnd); }
    UINT PopupFirstCommand();
    bool WaitMode(int mode, int hot);
    bool WaitPopup(UINT firstCommand);
    bool WaitClosed();
    POINT ButtonCenter(int index);

    TestFrame frame;
    TestMenuBar bar;
};

}  // namespace winkit_tests
