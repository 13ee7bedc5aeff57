#include "VerbsmithRun.h"

#include "TestSupport.h"

#include <commctrl.h>


namespace verbui {

const wchar_t kAppTitle[] = L"ダイレクトファイル翻訳設定ツール";
const wchar_t kDialogCaption[] = L"ダイレクトファイル翻訳設定";
const wchar_t kAboutCaption[] = L"バージョン情報";

namespace {

std::string FileBytes(const std::wstring& path)
{
    std::string bytes;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

std::wstring TextOf(HWND hwnd)
{
    wchar_t text[1024] = {};
    GetWindowTextW(hwnd, text, 1024);
    return text;
}

struct Search {
    DWORD processId;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    if (pid == search->processId && IsWindowVisible(hwnd) && wcscmp(cls, L"#32770") == 0 &&
        TextOf(hwnd) == search->caption) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND hwnd, LPARAM lParam)
{
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    auto* text = reinterpret_cast<std::wstring*>(lParam);
    if (_wcsicmp(cls, L"Static") == 0 && text->empty())
        *text = TextOf(hwnd);
    return TRUE;
}

// A block of memory in the program, freed with the object.
class RemoteBlock {
public:
    RemoteBlock(HANDLE process, SIZE_T bytes)
        : m_process(process),
          m_address(VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))
    {
    }
    ~RemoteBlock()
    {
        if (m_address)
            VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    BYTE* Address() const { return static_cast<BYTE*>(m_address); }
    bool Write(SIZE_T offset, const void* data, SIZE_T bytes) const
    {
        return WriteProcessMemory(m_process, Address() + offset, data, bytes, nullptr) != FALSE;
    }
    bool Read(SIZE_T offset, void* data, SIZE_T bytes) const
    {
        return ReadProcessMemory(m_process, Address() + offset, data, bytes, nullptr) != FALSE;
    }

private:
    HANDLE m_process;
    void* m_address;
};

constexpr int kTextChars = 260;

} // namespace

ProgramFolder::ProgramFolder(const std::vector<std::wstring>& samples) : m_folder(samples)
{
    const std::string program = FileBytes(testing_support::BinDir() + L"Verbsmith.exe");
    if (program.empty())
        m_ready = false;
    else
        m_folder.AddFile(L"Verbsmith.exe", program);
}

void ProgramFolder::AddScripted(const std::wstring& name, const std::string& extensions)
{
    const std::string library = FileBytes(testing_support::BinDir() + L"verbui_scripted_ftl.dll");
    if (library.empty()) {
        m_ready = false;
        return;
    }
    m_folder.AddFile(name + L".dll", library);
    m_folder.AddFile(name + L".answer", extensions);
}

VerbsmithRun::VerbsmithRun(const ProgramFolder& folder, const std::wstring& arguments)
{
    const std::wstring program = folder.Path() + L"Verbsmith.exe";
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return;
    CloseHandle(info.hThread);
    m_process = info.hProcess;
    m_processId = info.dwProcessId;
}

VerbsmithRun::~VerbsmithRun()
{
    if (!m_process)
        return;
    if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, 10000);
    }
    CloseHandle(m_process);
}

bool VerbsmithRun::WaitForExit(DWORD timeoutMs)
{
    return m_process && WaitForSingleObject(m_process, timeoutMs) == WAIT_OBJECT_0;
}

HWND VerbsmithRun::WaitForWindow(const wchar_t* caption, DWORD timeoutMs) const
{
    const DWORD start = GetTickCount();
    do {
        Search search{m_processId, caption, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        if (!m_process || WaitForSingleObject(m_process, 20) == WAIT_OBJECT_0)
            return nullptr;
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

bool VerbsmithRun::WaitForWindowGone(const wchar_t* caption, DWORD timeoutMs) const
{
    const DWORD start = GetTickCount();
    do {
        Search search{m_processId, caption, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            return true;
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return false;
}

std::vector<Row> VerbsmithRun::Rows(HWND list) const
{
    std::vector<Row> rows;
    RemoteBlock block(m_process, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
    if (!block.Address())
        return rows;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LVITEMW item{};
        item.iSubItem = 0;
        item.cchTextMax = kTextChars;
        item.pszText = reinterpret_cast<LPWSTR>(block.Address() + sizeof(LVITEMW));
        wchar_t text[kTextChars] = {};
        if (!block.Write(0, &item, sizeof(item)))
            break;
        SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(block.Address()));
        block.Read(sizeof(LVITEMW), text, sizeof(text));
        text[kTextChars - 1] = L'\0';
        const auto state = static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
        rows.push_back({text, (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2)});
    }
    return rows;
}

bool VerbsmithRun::SetChecked(HWND list, int row, bool checked) const
{
    RemoteBlock block(m_process, sizeof(LVITEMW));
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    if (!block.Address() || !block.Write(0, &item, sizeof(item)))
        return false;
    return SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(block.Address())) != 0;
}

bool VerbsmithRun::Column(HWND list, std::wstring& heading, int& width, int& format) const
{
    RemoteBlock block(m_process, sizeof(LVCOLUMNW) + kTextChars * sizeof(wchar_t));
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.cchTextMax = kTextChars;
    column.pszText = reinterpret_cast<LPWSTR>(block.Address() + sizeof(LVCOLUMNW));
    if (!block.Address() || !block.Write(0, &column, sizeof(column)))
        return false;
    if (!SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(block.Address())))
        return false;
    wchar_t text[kTextChars] = {};
    block.Read(0, &column, sizeof(column));
    block.Read(sizeof(LVCOLUMNW), text, sizeof(text));
    text[kTextChars - 1] = L'\0';
    heading = text;
    width = column.cx;
    format = column.fmt;
    return true;
}

void PrintTo(const Row& row, std::ostream* os)
{
    std::string text;
    for (wchar_t ch : row.text)
        text += ch < 0x80 ? static_cast<char>(ch) : '?';
    *os << "{\"" << text << "\", " << (row.checked ? "ticked" : "cleared") << "}";
}

std::wstring MessageText(HWND box)
{
    std::wstring text;
    EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

void Press(HWND dialog, int id)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

} // namespace verbui
