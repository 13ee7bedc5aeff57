// ZelvorLogReader: the calls the sample file-translation libraries saw, in order, shared
// through a block of memory that the test process names after its own id. Libraries
// record only while a reader exists.
#pragma once
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace zelvor_log {

enum class Event : int { Attached = 1, Created, Asked, Released, Detached };

struct Entry {
    wchar_t module[48];  // the library's file name
    Event event;
    int value;  // Asked: the capacity the caller passed
};

struct Block {
    volatile LONG count;
    Entry entries[1024];
};

inline std::wstring BlockName(DWORD processId)
{
    return L"ZelvorSampleLog-" + std::to_wstring(processId);
}

// Library side: one event of `module`; nothing when no reader made the block.
inline void Record(const wchar_t* module, Event event, int value = 0)
{
    const HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, BlockName(GetCurrentProcessId()).c_str());
    if (!mapping)
        return;
    if (auto* block = static_cast<Block*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(Block)))) {
        const LONG slot = InterlockedIncrement(&block->count) - 1;
        if (slot >= 0 && slot < static_cast<LONG>(std::size(block->entries))) {
            Entry& entry = block->entries[slot];
            wcsncpy(entry.module, module, std::size(entry.module) - 1);
            entry.event = event;
            entry.value = value;
        }
        UnmapViewOfFile(block);
    }
    CloseHandle(mapping);
}

struct Call {
    std::wstring module;
    Event event;
    int value;
    bool operator==(const Call&) const = default;
};

// Test side: owns the block while it lives.
class ZelvorLogReader {
public:
    ZelvorLogReader()
    {
        m_mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block),
                                       BlockName(GetCurrentProcessId()).c_str());
        if (m_mapping)
            m_block = static_cast<Block*>(MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, sizeof(Block)));
        Clear();
    }
    ~ZelvorLogReader()
    {
        if (m_block)
            UnmapViewOfFile(m_block);
        if (m_mapping)
            CloseHandle(m_mapping);
    }
    ZelvorLogReader(const ZelvorLogReader&) = delete;
    ZelvorLogReader& operator=(const ZelvorLogReader&) = delete;

    bool IsOpen() const { return m_block != nullptr; }
    void Clear()
    {
        if (m_block)
            ZeroMemory(m_block, sizeof(Block));
    }
    std::vector<Call> Calls() const
    {
        std::vector<Call> calls;
        if (!m_block)
            return calls;
        const LONG count = m_block->count;
        for (LONG i = 0; i < count && i < static_cast<LONG>(std::size(m_block->entries)); ++i)
            calls.push_back(
                {m_block->entries[i].module, m_block->entries[i].event, m_block->entries[i].value});
        return calls;
    }
    // The events of one library, in order.
    std::vector<Event> EventsOf(const std::wstring& module) const
    {
        std::vector<Event> events;
        for (const Call& call : Calls()) {
            if (call.module == module)
                events.push_back(call.event);
        }
        return events;
    }

private:
    HANDLE m_mapping = nullptr;
    Block* m_block = nullptr;
};

}  // namespace zelvor_log
