// Starts pad_core_probe.exe in a mode that holds something (a hot key, the clipboard)
// until the object ends; ready() tells whether the probe got hold of it.
#pragma once
#include "TestSupport.h"
#include "UiDriver.h"

#include <windows.h>

#include <string>

class HoldingProbe {
public:
    // `arguments` come after the mode; the two event names are appended.
    HoldingProbe(const std::wstring& mode, const std::wstring& arguments)
    {
        const std::wstring tag = std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++Counter());
        const std::wstring readyName = L"pad_core_probe_ready_" + tag,
                           doneName = L"pad_core_probe_done_" + tag;
        m_ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
        m_done = CreateEventW(nullptr, TRUE, FALSE, doneName.c_str());
        m_probe = ui_driver::Program::Start(testing_support::BinDir() + L"pad_core_probe.exe",
                                            mode + L" " + arguments + L" " + readyName + L" " + doneName);
        DWORD exitCode = 0;
        m_holding =
            m_probe.IsStarted() && testing_support::WaitUntil([&] {
                return WaitForSingleObject(m_ready, 0) == WAIT_OBJECT_0 || m_probe.WaitForExit(exitCode, 0);
            }) &&
            WaitForSingleObject(m_ready, 0) == WAIT_OBJECT_0;
    }
    // Lets the probe go and waits for its end.
    ~HoldingProbe()
    {
        SetEvent(m_done);
        DWORD exitCode = 0;
        m_probe.WaitForExit(exitCode, 30000);
        CloseHandle(m_ready);
        CloseHandle(m_done);
    }
    HoldingProbe(const HoldingProbe&) = delete;
    HoldingProbe& operator=(const HoldingProbe&) = delete;

    bool holding() const { return m_holding; }

private:
    static int& Counter()
    {
        static int counter = 0;
        return counter;
    }
    HANDLE m_ready = nullptr;
    HANDLE m_done = nullptr;
    ui_driver::Program m_probe;
    bool m_holding = false;
};
