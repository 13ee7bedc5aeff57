/*
 * Builds a throwaway folder holding a copy of Verbsmith.exe and any scripted libraries, read from
 * the test binary directory. It then starts the program there and reads or drives the program's
 * list view from the test process. ProgramFolder records in m_ready whether every file it needed
 * could be read, so a test checks IsReady before starting a VerbsmithRun on its Path. The list
 * view belongs to another process, so Rows, SetChecked and Column place an LVITEMW or LVCOLUMNW
 * and its text buffer in a RemoteBlock inside that process. They send the message with that remote
 * address and read the answer back from the block.
 */
#include "VerbsmithRun.h"

#include "TestSupport.h"

#include <commctrl.h>

namespace verbui {

const wchar_t kAppTitle[] = L"ダイレクトファイル翻訳設定ツール";
const wchar_t kDialogCaption[] = L"ダイレクトファイル翻訳設定";
const wchar_t kAboutCaption[] = L"バージョン情報";

namespace {

// Returns the whole file, or an empty string when it cannot be opened, is empty, is 1 GiB or
// larger, or is read short. Callers treat an empty result as failure, so an empty file counts the
// same as a missing one.
std::string FileBytes(const std::wstring& path)
{
    std::string bytes;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size{};
    // Keeping the size under 1 << 30 bytes makes the cast to DWORD exact, so one ReadFile call can
    // ask for the whole file.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        // A short read clears the buffer rather than returning a truncated copy.
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
            got != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

// Room given to list and column text; the last slot is forced to null after reading, so at most
// 259 characters come back.
constexpr int kTextChars = 260;

}  // namespace

// A missing program binary marks the folder not ready instead of failing here; the samples go to
// LibraryFolder unchanged.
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
    // Every scripted library is the same DLL copied under a new name. Each copy gets a .answer
    // file with the same base name, holding the extension text exactly as given.
    const std::string library = FileBytes(testing_support::BinDir() + L"verbui_scripted_ftl.dll");
    if (library.empty()) {
        m_ready = false;
        return;
    }
    m_folder.AddFile(name + L".dll", library);
    m_folder.AddFile(name + L".answer", extensions);
}

VerbsmithRun::VerbsmithRun(const ProgramFolder& folder, const std::wstring& arguments)
    : m_program(ui_driver::Program::Start(folder.Path() + L"Verbsmith.exe", arguments))
{
}

bool VerbsmithRun::WaitForExit(DWORD timeoutMs) const
{
    // The exit code is fetched but dropped; only whether the wait succeeded is returned.
    DWORD exitCode = 0;
    return m_program.WaitForExit(exitCode, timeoutMs);
}

HWND VerbsmithRun::WaitForWindow(const wchar_t* caption, DWORD timeoutMs) const
{
    // The caption is matched together with ui_driver::kDialogClass, so a window of another class
    // with the same caption is not found.
    return m_program.WaitForWindow(caption, ui_driver::kDialogClass, timeoutMs);
}

bool VerbsmithRun::WaitForWindowGone(const wchar_t* caption, DWORD timeoutMs) const
{
    return m_program.WaitForWindowGone(caption, ui_driver::kDialogClass, timeoutMs);
}

std::vector<Row> VerbsmithRun::Rows(HWND list) const
{
    std::vector<Row> rows;
    // One remote block holds the LVITEMW followed by its text buffer and is reused for every row.
    // The item is therefore written again on each pass.
    ui_driver::RemoteBlock block(list, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
    // With no memory in the other process the result is empty, the same as a list with no rows.
    if (!block.Address())
        return rows;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LVITEMW item{};
        item.iSubItem = 0;
        item.cchTextMax = kTextChars;
        // pszText must be an address in the list's process: the buffer right after the struct in
        // the block.
        item.pszText = reinterpret_cast<LPWSTR>(block.Address() + sizeof(LVITEMW));
        wchar_t text[kTextChars] = {};
        // A failed write ends the loop, so the rows read so far are returned and later rows are
        // left out.
        if (!block.Write(0, &item, sizeof(item)))
            break;
        SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(block.Address()));
        block.Read(sizeof(LVITEMW), text, sizeof(text));
        text[kTextChars - 1] = L'\0';
        // State image 2 counts as ticked and anything else as cleared. For example, a state of
        // 0x2000 masks to INDEXTOSTATEIMAGEMASK(2) and gives checked true.
        const auto state = static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
        rows.push_back({text, (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2)});
    }
    return rows;
}

bool VerbsmithRun::SetChecked(HWND list, int row, bool checked) const
{
    ui_driver::RemoteBlock block(list, sizeof(LVITEMW));
    LVITEMW item{};
    // stateMask names only the state image bits, so any other state flags of the row stay as they
    // are.
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    if (!block.Address() || !block.Write(0, &item, sizeof(item)))
        return false;
    return SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(block.Address())) != 0;
}

bool VerbsmithRun::Column(HWND list, std::wstring& heading, int& width, int& format) const
{
    // Only column 0 is queried.
    ui_driver::RemoteBlock block(list, sizeof(LVCOLUMNW) + kTextChars * sizeof(wchar_t));
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.cchTextMax = kTextChars;
    column.pszText = reinterpret_cast<LPWSTR>(block.Address() + sizeof(LVCOLUMNW));
    if (!block.Address() || !block.Write(0, &column, sizeof(column)))
        return false;
    if (!SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(block.Address())))
        return false;
    wchar_t text[kTextChars] = {};
    // The struct is read back because the control writes cx and fmt into the remote copy, not into
    // the local one.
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
    // gtest prints a Row with this in failure messages. Characters outside ASCII become '?', so
    // non-ASCII text prints as question marks.
    std::string text;
    for (wchar_t ch : row.text)
        text += ch < 0x80 ? static_cast<char>(ch) : '?';
    *os << "{\"" << text << "\", " << (row.checked ? "ticked" : "cleared") << "}";
}

}  // namespace verbui
