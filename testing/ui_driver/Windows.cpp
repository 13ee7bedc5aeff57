/*
 * Finds and reads windows of any process, and gives controls of another process memory to work in.
 * TopLevelWindows enumerates every top-level window and keeps those of one process, filtered by
 * visibility and class. FindTopLevelWindow and WaitForTopLevelWindow add a caption test read
 * through GetWindowTextOf, which GetControlText and ReadMessageBox also use. Messages across
 * processes go through SendMessageTimeoutW, so a hung target costs at most kAnswerTimeoutMs per
 * message. RemoteBlock allocates memory in a window's process and frees it when destroyed.
 */
#include "UiDriver.h"

namespace ui_driver {

namespace {

// Generous: a loaded machine can keep the other program from answering for seconds.
constexpr UINT kAnswerTimeoutMs = 10000;

std::wstring ClassNameOf(HWND window)
{
    wchar_t name[256] = {};
    // GetClassNameW returns 0 on failure, which gives an empty name.
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return std::wstring(name, length > 0 ? length : 0);
}

struct WindowList {
    DWORD processId;
    // Points at the caller's string, which lives only for the EnumWindows call in TopLevelWindows.
    const std::wstring* className;
    Shown shown;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param)
{
    auto& list = *reinterpret_cast<WindowList*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Windows of other processes are skipped, and so are hidden ones under Shown::Visible;
    // returning TRUE keeps the enumeration going.
    if (owner != list.processId || (list.shown == Shown::Visible && !IsWindowVisible(window)))
        return TRUE;
    if (!list.className->empty() && ClassNameOf(window) != *list.className)
        return TRUE;
    list.windows.push_back(window);
    return TRUE;
}

struct ChildList {
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM param)
{
    reinterpret_cast<ChildList*>(param)->windows.push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, const std::wstring& className, Shown shown)
{
    WindowList list{processId, &className, shown, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&list));
    return list.windows;
}

HWND FindTopLevelWindow(DWORD processId, const std::wstring& caption, const std::wstring& className,
                        Shown shown)
{
    // The first match in EnumWindows order wins, which is the frontmost one.
    for (HWND window : TopLevelWindows(processId, className, shown))
        if (caption.empty() || GetWindowTextOf(window) == caption)
            return window;
    return nullptr;
}

HWND WaitForTopLevelWindow(DWORD processId, const std::wstring& caption, const std::wstring& className,
                           DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (HWND window = FindTopLevelWindow(processId, caption, className))
            return window;
        if (GetTickCount64() >= deadline)
            return nullptr;
        Sleep(kPollMs);
    }
}

std::wstring GetWindowTextOf(HWND window)
{
    // WM_GETTEXT is marshalled across processes; a hung window costs one timeout.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &length))
        return std::wstring();
    // One extra character leaves room for the NUL that WM_GETTEXT writes; a length of 5 gives a
    // buffer of 6, cut back to 5 below.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &copied))
        return std::wstring();
    // The text is cut to the smaller of the copied count and the earlier length, so text that
    // changes between the two messages leaves no trailing NULs.
    text.resize(copied < length ? copied : length);
    return text;
}

std::wstring GetControlText(HWND dialog, int controlId)
{
    HWND control = GetDlgItem(dialog, controlId);
    return control ? GetWindowTextOf(control) : std::wstring();
}

bool PressButton(HWND dialog, int controlId)
{
    HWND button = GetDlgItem(dialog, controlId);
    if (!button)
        return false;
    return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button)) != FALSE;
}

bool ReadMessageBox(HWND box, MessageBoxContent& content)
{
    if (!IsWindow(box))
        return false;
    // Clears the output first, so nothing from a previous read survives.
    content = MessageBoxContent{};
    // A box can be found before its dialog procedure has set caption, text and icon;
    // every message box has a caption once it is set up.
    const ULONGLONG deadline = GetTickCount64() + kAnswerTimeoutMs;
    // Loops until a caption appears, the box is gone or kAnswerTimeoutMs passes; caption holds the
    // last text read, possibly empty.
    while ((content.caption = GetWindowTextOf(box)).empty() && IsWindow(box) && GetTickCount64() < deadline)
        Sleep(kPollMs);
    // The message text is the static control with id 0xFFFF on Windows and Wine alike.
    content.text = GetControlText(box, 0xFFFF);
    ChildList children;
    EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
    // Hidden children are skipped, so only the buttons that are shown are listed, in the order
    // EnumChildWindows visits them.
    for (HWND child : children.windows) {
        if (!IsWindowVisible(child))
            continue;
        const std::wstring className = ClassNameOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (className == L"Button")
            content.buttons.push_back(GetDlgCtrlID(child));
        else if (className == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
            DWORD_PTR icon = 0;
            if (SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &icon) &&
                icon)
                content.hasIcon = true;
        }
    }
    return true;
}

bool AnswerMessageBox(HWND box, int answer)
{
    // Posted rather than sent, so the caller does not wait for the box's thread to handle the
    // message.
    return PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0) != FALSE;
}

RemoteBlock::RemoteBlock(HWND window, SIZE_T bytes)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // Needs the operation, read and write rights; if opening fails, both members stay null and
    // Write and Read return false.
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (m_process)
        m_address = VirtualAllocEx(m_process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBlock::~RemoteBlock()
{
    // MEM_RELEASE takes a size of 0 and frees the whole block.
    if (m_address)
        VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    if (m_process)
        CloseHandle(m_process);
}

bool RemoteBlock::Write(SIZE_T offset, const void* data, SIZE_T bytes) const
{
    // The caller keeps offset plus bytes within the size given to the constructor.
    return m_address && WriteProcessMemory(m_process, Address() + offset, data, bytes, nullptr) != FALSE;
}

bool RemoteBlock::Read(SIZE_T offset, void* data, SIZE_T bytes) const
{
    return m_address && ReadProcessMemory(m_process, Address() + offset, data, bytes, nullptr) != FALSE;
}

}  // namespace ui_driver
