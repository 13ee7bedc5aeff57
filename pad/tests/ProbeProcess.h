// Starts pad_core_probe.exe in a mode that holds something (a hot key, the clipboard)
// until the object ends; ready() tells whether the probe got hold of it.
#pragma once
#include "TestSupport.h"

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
        std::wstring line = L"\"" + testing_support::BinDir() + L"pad_core_probe.exe\" " + mode + L" " +
                            arguments + L" " + readyName + L" " + doneName;
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                            &m_process))
            return;
        const HANDLE waits[] = {m_ready, m_process.hProcess};
        m_holding = WaitForMultipleObjects(2, waits, FALSE, 30000) == WAIT_OBJECT_0;
    }
    ~HoldingProbe()
    {
        SetEvent(m_done);
        if (m_process.hProcess) {
            WaitForSingleObject(m_process.hProcess, 30000);
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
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
    PROCESS_INFORMATION m_process{};
    bool m_holding = false;
};
