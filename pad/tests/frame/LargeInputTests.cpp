// Texts too large for what is left of the 32-bit pad's address space: a translation's
// answer, a paste and a long document shown when the window opens, and a file larger
// than the whole of it. Each gets a message, and the editor keeps what the user had; Wine's
// RichEdit, given a text it has no room for, ends the process instead.
//
// The address space is filled from here, as a machine short of memory leaves it, so
// these run only against the 32-bit pad: a 64-bit process has far more than can be
// reserved.
#include "PadRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr UINT kTranslateCommand = 32772;
constexpr UINT kPasteCommand = 57637;
// What the pad is left of its address space: room for its own work and a small text,
// none for a few million characters in the control.
constexpr size_t kLeftMegabytes = 320;
// A text of about three million characters: 600 MB in Wine's control.
constexpr int kLargeParagraphs = 30000;
constexpr char kParagraph[] =
    "<p>Paragraph of a long document, with words enough to fill one line of the window.</p>";

// Address space of another process reserved (not committed) until about `leftMegabytes`
// are free, in pieces of at least 64 MB; given back when this goes.
class AddressSpaceFill {
public:
    AddressSpaceFill(DWORD pid, size_t leftMegabytes)
        : m_process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION, FALSE, pid))
    {
        if (!m_process)
            return;
        for (SIZE_T piece = SIZE_T{256} << 20; piece >= (SIZE_T{1} << 20); piece /= 2)
            while (void* block = VirtualAllocEx(m_process, nullptr, piece, MEM_RESERVE, PAGE_NOACCESS))
                m_blocks.push_back({block, piece});
        // The largest pieces go back first: free room in a few long stretches.
        std::stable_sort(m_blocks.begin(), m_blocks.end(),
                         [](const Block& a, const Block& b) { return a.bytes < b.bytes; });
        const SIZE_T left = static_cast<SIZE_T>(leftMegabytes) << 20;
        while (m_freed < left && !m_blocks.empty()) {
            VirtualFreeEx(m_process, m_blocks.back().address, 0, MEM_RELEASE);
            m_freed += m_blocks.back().bytes;
            m_blocks.pop_back();
        }
    }
    ~AddressSpaceFill()
    {
        for (const Block& block : m_blocks)
            VirtualFreeEx(m_process, block.address, 0, MEM_RELEASE);
        if (m_process)
            CloseHandle(m_process);
    }
    AddressSpaceFill(const AddressSpaceFill&) = delete;
    AddressSpaceFill& operator=(const AddressSpaceFill&) = delete;

    // Whether the space was filled: pieces still held, and no more than asked left free.
    bool Filled() const { return !m_blocks.empty(); }

private:
    struct Block {
        void* address;
        SIZE_T bytes;
    };
    HANDLE m_process;
    std::vector<Block> m_blocks;
    SIZE_T m_freed = 0;
};

std::string LargeBody()
{
    std::string html = "<html><body>";
    html.reserve(html.size() + kLargeParagraphs * (sizeof kParagraph - 1) + 16);
    for (int i = 0; i < kLargeParagraphs; ++i)
        html += kParagraph;
    return html + "</body></html>";
}

class PadLargeInput : public PadTest {
protected:
    void SetUp() override
    {
#ifdef _WIN64
        GTEST_SKIP() << "the address space of a 64-bit process cannot be filled";
#endif
    }

    // Starts the pad on a small mail and opens its window; the editor shows the mail.
    void StartOnTheMail(const std::wstring& script = L"")
    {
        if (!script.empty()) {
            ASSERT_TRUE(SetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", script.c_str()));
        }
        const std::wstring mail =
            folder.WriteFile(L"mail.html", "<html><body><p>the user's mail</p></body></html>");
        ASSERT_TRUE(Start(L"\"" + mail + L"\""));
        PostMessageW(frame, WM_COMMAND, kOpenCommand, 0);
        ASSERT_TRUE(WaitUntil([&] {
            return EditorText(frame).find(L"the user's mail") != std::wstring::npos;
        })) << testing_support::WideToUtf8(EditorText(frame));
    }

    // The pad's one message box, read and answered; its text.
    std::wstring AnswerTheBox()
    {
        const HWND box = pad.WaitForWindow(kTitle, ui_driver::kDialogClass, 120000);
        if (!box)
            return L"<no message box>";
        ui_driver::MessageBoxContent content;
        ui_driver::ReadMessageBox(box, content);
        ui_driver::AnswerMessageBox(box, IDOK);
        pad.WaitForWindowGone(kTitle, ui_driver::kDialogClass);
        return content.text;
    }

    // With the pad's room filled, `command` brings the message `text`, and the editor
    // still shows `kept`.
    void ExpectRefusedWhenFilled(UINT command, const std::wstring& text, const std::wstring& kept)
    {
        AddressSpaceFill fill(pad.Id(), kLeftMegabytes);
        ASSERT_TRUE(fill.Filled());
        PostMessageW(frame, WM_COMMAND, command, 0);
        EXPECT_EQ(AnswerTheBox(), text);
        ExpectTheEditorShows(kept);
    }

    // The pad still answers and shows `text`.
    void ExpectTheEditorShows(const std::wstring& text)
    {
        DWORD code = 0;
        ASSERT_FALSE(pad.WaitForExit(code, 0)) << "the pad ended with " << code;
        DWORD_PTR answer = 0;
        EXPECT_TRUE(SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 30000, &answer));
        EXPECT_NE(EditorText(frame).find(text), std::wstring::npos)
            << testing_support::WideToUtf8(EditorText(frame));
    }
};

TEST_F(PadLargeInput, AnAnswerTooLargeToShowFailsAndTheEditorKeepsTheMail)
{
    std::string hex;
    for (const char c : std::string(kParagraph)) {
        char pair[3];
        snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        hex += pair;
    }
    const std::wstring script =
        folder.WriteFile(L"script.txt", "engines-sample\nanswer-repeat\t" + std::to_string(kLargeParagraphs) +
                                            "\t" + hex + "\n");
    StartOnTheMail(script);
    ExpectRefusedWhenFilled(kTranslateCommand, L"翻訳に失敗しました。", L"the user's mail");
}

// More than the whole of a 32-bit pad's room: the start says so, as for a file it cannot
// read, and ends.
TEST_F(PadLargeInput, AFileTooLargeForThePadIsRefusedAtStart)
{
    std::string html = "<html><body>";
    const std::string paragraph = "<p>" + std::string(1000, 'w') + "</p>";
    for (int i = 0; i < 24000; ++i)
        html += paragraph;
    const std::wstring large = folder.WriteFile(L"large.html", html + "</body></html>");
    std::string().swap(html);
    auto run = ui_driver::Program::Start(folder.Exe(), L"\"" + large + L"\"", folder.Path());
    ASSERT_TRUE(run.IsStarted());
    const HWND box = run.WaitForWindow(kTitle, ui_driver::kDialogClass, 120000);
    ASSERT_NE(box, nullptr);
    ui_driver::MessageBoxContent content;
    ui_driver::ReadMessageBox(box, content);
    EXPECT_EQ(content.text, large + L" は大きすぎるため開けません。");
    ui_driver::AnswerMessageBox(box, IDOK);
    DWORD code = ~0u;
    EXPECT_TRUE(run.WaitForExit(code, 30000));
    EXPECT_EQ(code, 0u) << "ended by a fault";
}

TEST_F(PadLargeInput, APasteTooLargeToShowIsRefusedAndTheEditorKeepsTheMail)
{
    StartOnTheMail();
    ASSERT_TRUE(testing_support::PutClipboardText(std::wstring(3000000, L'x')));
    ExpectRefusedWhenFilled(kPasteCommand, L"メモリが不足しているため、貼り付けられません。",
                            L"the user's mail");
}

// A long file opened at start-up goes into the control only when the window opens; if
// the room has gone by then, the document is kept and the user told.
TEST_F(PadLargeInput, ADocumentThatNoLongerFitsWhenTheWindowOpensIsKeptAndTold)
{
    const std::wstring large = folder.WriteFile(L"large.html", LargeBody());
    ASSERT_TRUE(Start(L"\"" + large + L"\""));
    ExpectRefusedWhenFilled(kOpenCommand, L"メモリが不足しているため、文書を表示できません。", L"");
}

}  // namespace
