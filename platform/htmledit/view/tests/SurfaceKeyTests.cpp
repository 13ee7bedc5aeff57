// The editing view under real key presses: what the user types, pastes and formats in
// the control reaches the saved file at that place and nowhere else.
#include "HtmlEditDoc.h"
#include "HtmlEditView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <richedit.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

CWinApp theApp(L"試験");
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

class KeyFrame : public CFrameWnd {
    DECLARE_DYNCREATE(KeyFrame)
};
IMPLEMENT_DYNCREATE(KeyFrame, CFrameWnd)

std::string Utf8(std::wstring_view text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

std::string ReadAll(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the thread's messages until `done` holds or `ms` passed; false on time out.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 20000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxGetApp()->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        if (done && done())
            return true;
        if (GetTickCount() - start >= ms)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

INPUT Key(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// Presses the keys down in order and lets them go in reverse.
void Press(std::vector<WORD> keys)
{
    std::vector<INPUT> in;
    for (WORD k : keys)
        in.push_back(Key(k, false));
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        in.push_back(Key(*it, true));
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

std::wstring ControlText(HWND edit)
{
    GETTEXTLENGTHEX gtl{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LONG n =
        static_cast<LONG>(SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    GETTEXTEX gt{static_cast<DWORD>((n + 1) * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    s.resize(static_cast<size_t>(
        SendMessageW(edit, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt), reinterpret_cast<LPARAM>(s.data()))));
    return s;
}

// `after` is `before` with `removed` replaced by `inserted` at one place: the place,
// else npos.
size_t EditedAt(const std::string& before, const std::string& after, const std::string& removed,
                const std::string& inserted)
{
    if (after.size() + removed.size() != before.size() + inserted.size())
        return std::string::npos;
    size_t first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first])
        ++first;
    for (size_t k = std::min(first, before.size()) + 1; k-- > 0;)
        if (before.compare(k, removed.size(), removed) == 0 &&
            after.compare(k, inserted.size(), inserted) == 0 &&
            after.compare(k + inserted.size(), std::string::npos, before, k + removed.size(),
                          std::string::npos) == 0)
            return k;
    return std::string::npos;
}

size_t InsertedAt(const std::string& before, const std::string& after, const std::string& inserted)
{
    return EditedAt(before, after, {}, inserted);
}

class KeyView : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"surfacekeys-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder.c_str(), nullptr);
        docTemplate = new CSingleDocTemplate(701, RUNTIME_CLASS(CHtmlEditDoc), RUNTIME_CLASS(KeyFrame),
                                             RUNTIME_CLASS(CHtmlEditView));
        doc = static_cast<CHtmlEditDoc*>(docTemplate->OpenDocumentFile(nullptr, TRUE));
        ASSERT_NE(doc, nullptr);
        view = doc->GetHtmlEditView();
        ASSERT_NE(view, nullptr);
        view->GetEditSurface().SetCheckEdits(true);
        frame = view->GetParentFrame();
        SetWindowPos(frame->m_hWnd, HWND_TOP, 40, 40, 640, 420, SWP_SHOWWINDOW);
        PumpUntil(nullptr, 100);
    }
    void TearDown() override
    {
        if (view) {
            EXPECT_EQ(view->GetEditSurface().CheckFaults(), 0u)
                << "a change patched into the map did not hold";
        }
        AfxGetApp()->m_pMainWnd = nullptr;
        if (frame && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        delete docTemplate;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(folder), ignored);
    }

    HWND Edit() const { return view->GetEditSurface().GetHwnd(); }
    // in.html with `body`, written as the serializer writes a document (so that open and
    // save without an edit give the same bytes); its path.
    std::wstring WriteFile(const std::wstring& body) const
    {
        const std::wstring html = L"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  L"charset=utf-8\"><title>t</title>"
                                  L"<style>p { color: red }</style></head><body>" +
                                  body + L"</body></html>";
        std::ofstream(std::filesystem::path(Path(L"in.html")), std::ios::binary)
            << "\xEF\xBB\xBF" << Utf8(html);
        return Path(L"in.html");
    }
    std::wstring Path(const wchar_t* name) const { return folder + L"\\" + name; }

    void Open(const std::wstring& path)
    {
        ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
        PumpUntil(nullptr, 50);
    }
    std::string Save(const wchar_t* name)
    {
        EXPECT_TRUE(doc->OnSaveDocument(Path(name).c_str()));
        return ReadAll(Path(name));
    }
    // The control has the keyboard, its caret after the first `marker` of its text.
    void CaretAfter(const std::wstring& marker)
    {
        const std::wstring text = ControlText(Edit());
        const size_t at = text.find(marker);
        ASSERT_NE(at, std::wstring::npos) << Utf8(marker) << " in " << Utf8(text);
        SetForegroundWindow(frame->m_hWnd);
        SetFocus(Edit());
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Edit(); }));
        CHARRANGE r{static_cast<LONG>(at + marker.size()), static_cast<LONG>(at + marker.size())};
        SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
    }
    // Presses the keys and waits until the control's text is `expected`.
    void PressAndWait(std::vector<WORD> keys, const std::wstring& expected)
    {
        Press(std::move(keys));
        EXPECT_TRUE(PumpUntil([&] { return ControlText(Edit()) == expected; }))
            << Utf8(ControlText(Edit())) << "\nnot\n"
            << Utf8(expected);
    }

    std::wstring folder;
    CSingleDocTemplate* docTemplate = nullptr;
    CHtmlEditDoc* doc = nullptr;
    CHtmlEditView* view = nullptr;
    CFrameWnd* frame = nullptr;
};

// What the user does at the caret: type a letter, Backspace, Delete, paste over the
// `selected` characters after it, or type a letter and take it back with Ctrl+Z.
enum class Act { Type, Backspace, Delete, PasteOver, TypeAndUndo };

struct TypedCase {
    const char* name;
    const wchar_t* body;
    const wchar_t* caretAfter;  // on the surface
    Act act = Act::Type;
    int selected = 0;
    // The file as written is what the serializer writes for it, so an edited save can
    // be compared with the file itself.
    bool asWritten = true;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypeOneCharacter : public KeyView, public ::testing::WithParamInterface<TypedCase> {};

// Open, edit at one place through real keys, save: the saved file is the one before with
// that edit at the place it was made and nowhere else, and opened again it shows what the
// control showed. Then the same again on the saved file.
TEST_P(TypeOneCharacter, TheSavedFileDiffersByThatEditOnly)
{
    const TypedCase& c = GetParam();
    std::wstring current = WriteFile(c.body);
    Open(current);
    const WORD letters[] = {'X', 'Y'};
    const std::wstring pasted = L"ñ©";
    std::wstring marker = c.caretAfter;  // Backspace takes its last character
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::string disk = ReadAll(current);
        const std::string unedited = Save(L"unedited.html");
        if (c.asWritten) {
            EXPECT_EQ(unedited, disk) << "the fixture is not in the serializer's own form";
        }
        const std::string& before = c.asWritten ? disk : unedited;
        CaretAfter(marker);
        const std::wstring shown = ControlText(Edit());
        const size_t markerAt = shown.find(marker);
        const size_t caret = markerAt + marker.size();
        const std::wstring letter(1, static_cast<wchar_t>(towlower(letters[round])));
        std::wstring expected = shown, removed, inserted;
        size_t place = caret;  // where the edit starts on the surface
        switch (c.act) {
        case Act::Type:
            inserted = letter;
            PressAndWait({letters[round]}, shown.substr(0, caret) + letter + shown.substr(caret));
            break;
        case Act::Backspace:
            place = caret - 1;
            removed = shown.substr(place, 1);
            PressAndWait({VK_BACK}, shown.substr(0, place) + shown.substr(caret));
            marker.pop_back();
            break;
        case Act::Delete:
            removed = shown.substr(caret, 1);
            PressAndWait({VK_DELETE}, shown.substr(0, caret) + shown.substr(caret + 1));
            break;
        case Act::PasteOver: {
            removed = shown.substr(caret, static_cast<size_t>(c.selected));
            inserted = pasted;
            ASSERT_TRUE(testing_support::PutClipboardText(pasted));
            CHARRANGE r{static_cast<LONG>(caret), static_cast<LONG>(caret) + c.selected};
            SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
            PressAndWait({VK_CONTROL, 'V'},
                         shown.substr(0, caret) + pasted + shown.substr(caret + removed.size()));
            break;
        }
        case Act::TypeAndUndo:
            PressAndWait({letters[round]}, shown.substr(0, caret) + letter + shown.substr(caret));
            PressAndWait({VK_CONTROL, 'Z'}, shown);
            break;
        }
        expected = ControlText(Edit());
        const std::wstring saved = Path(round ? L"second.html" : L"first.html");
        const std::string after = Save(round ? L"second.html" : L"first.html");
        const size_t at = EditedAt(before, after, Utf8(removed), Utf8(inserted));
        ASSERT_NE(at, std::string::npos) << before << "\n----\n" << after;
        // The text just before the edit on the surface is just before it in the file.
        const std::string lead = Utf8(shown.substr(markerAt, place - markerAt));
        if (c.act != Act::TypeAndUndo) {
            EXPECT_EQ(after.compare(at - lead.size(), lead.size(), lead), 0) << after;
        }
        Open(saved);
        EXPECT_TRUE(PumpUntil([&] { return ControlText(Edit()) == expected; }))
            << Utf8(ControlText(Edit())) << "\nnot\n"
            << Utf8(expected);
        current = saved;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, TypeOneCharacter,
    ::testing::Values(
        TypedCase{"pre", L"<pre>a  b\tc\n    indented  line</pre><p>after</p>", L"a  b"},
        TypedCase{"preSecondLine", L"<pre>first\n    indented  line</pre>", L"    inde"},
        TypedCase{"heading", L"<h1 class=\"top\">Title here</h1><p>body text</p>", L"Tit"},
        TypedCase{"table",
                  L"<table border=\"1\"><tbody><tr><td>cell "
                  L"1</td><td>セル2</td></tr><tr><td>c3</td></tr></tbody></table>",
                  L"cell"},
        TypedCase{"comment", L"<p>one<!-- a note --> two</p>", L"on"},
        TypedCase{"script", L"<p>text</p><script>if (a < b && c) x();</script><p>more</p>", L"mo"},
        TypedCase{"nestedLists",
                  L"<ul><li>one<ul><li>inner</li></ul></li><li>two</li></ul><ol><li>n</li></ol>", L"inn"},
        TypedCase{
            "link",
            L"<p>see <a href=\"http://x.example/a?b=1&amp;c=2\" target=\"_blank\">the link</a> here</p>",
            L"the l"},
        TypedCase{"image", L"<p>pic <img src=\"cat.png\" alt=\"cat\" width=\"10\"> end</p>", L"en"},
        TypedCase{"latin1", L"<p>café naïve Straße © ½</p>", L"naï"},
        TypedCase{"emojiAndMarks", L"<p>smile 😀 e\x0301 done</p>", L"😀 e\x0301"},
        TypedCase{"japanese", L"<p>日本語の<b>文章</b>です。</p>", L"日本語"},
        TypedCase{"unknownMarkup",
                  L"<div class=\"c\" data-x=\"1\"><custom-tag x=\"y\">odd</custom-tag> text</div>", L"od"},
        // Keys other than a letter, in documents of several nodes so that a change put at
        // the wrong offset shows in the file.
        TypedCase{"backspaceAfterAnElement", L"<p>one <b>two</b> three</p><p>four</p>", L"thr",
                  Act::Backspace},
        TypedCase{"backspaceInAnElement", L"<p>one <i>two</i> three</p><ul><li>x</li></ul>", L"tw",
                  Act::Backspace},
        TypedCase{"deleteInALink", L"<p>see <a href=\"http://x.example/\">the link</a> <b>now</b></p>",
                  L"the ", Act::Delete},
        TypedCase{"deleteInPre", L"<p>a</p><pre>x  y\n  z</pre><p>b</p>", L"x ", Act::Delete},
        TypedCase{"pasteOverAWord", L"<p>one <b>two</b> three</p><p class=\"k\">four five</p>", L"four ",
                  Act::PasteOver, 4},
        TypedCase{"pasteOverJapanese", L"<div>日本語の<b>文章</b>です。</div><div>次</div>", L"日本",
                  Act::PasteOver, 1},
        TypedCase{"undoTyping", L"<p>one <b>two</b> three</p><p>four</p>", L"tw", Act::TypeAndUndo},
        TypedCase{"undoTypingInAList", L"<ul><li>one</li><li>two <i>it</i></li></ul><p>end</p>", L"two ",
                  Act::TypeAndUndo}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyView, PastedLettersAreSavedAsThemselves)
{
    Open(WriteFile(L"<p>before after</p>"));
    const std::string before = ReadAll(Path(L"in.html"));
    EXPECT_EQ(Save(L"unedited.html"), before);
    const std::wstring pasted = L"café © ½ 😀";
    ASSERT_TRUE(testing_support::PutClipboardText(pasted));
    CaretAfter(L"before ");
    PressAndWait({VK_CONTROL, 'V'}, L"before " + pasted + L"after");
    const std::string after = Save(L"after.html");
    EXPECT_NE(InsertedAt(before, after, Utf8(pasted)), std::string::npos) << after;
    EXPECT_NE(after.find(Utf8(L"<p>before café © ½ 😀after</p>")), std::string::npos) << after;
}

TEST_F(KeyView, CtrlBInTheControlBoldsThatWordInTheModel)
{
    {
        std::ofstream(std::filesystem::path(Path(L"in.html")), std::ios::binary)
            << "<html><body><p class=k>one two three</p><p>four</p></body></html>";
    }
    Open(Path(L"in.html"));
    CaretAfter(L"one ");
    CHARRANGE word{4, 7};
    SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
    Press({VK_CONTROL, 'B'});
    htmledit::DocumentRef model;
    EXPECT_TRUE(PumpUntil([&] {
        model = view->GetHtmlDocument();
        return model->Body()->InnerHtml().find(L"<b>") != std::wstring::npos;
    }));
    EXPECT_EQ(model->Body()->InnerHtml(), L"<p class=\"k\">one <b>two</b> three</p><p>four</p>");
    EXPECT_EQ(ControlText(Edit()), L"one two three\r\rfour");  // no character went in for the key
    auto boldAt = [&](LONG cp) {
        CHARRANGE r{cp, cp + 1};
        SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof cf;
        SendMessageW(Edit(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return (cf.dwEffects & CFE_BOLD) != 0;
    };
    EXPECT_FALSE(boldAt(2));
    EXPECT_TRUE(boldAt(5));
    EXPECT_FALSE(boldAt(9));
    EXPECT_EQ(doc->IsModified() || view->IsDirty() == S_OK, true);
}

// A format command leaves what was typed before it undoable, and the model follows the
// control's undo.
TEST_F(KeyView, TypingStaysUndoableAfterABoldCommand)
{
    Open(WriteFile(L"<p class=\"k\">one two three</p><p>four</p>"));
    const std::string before = ReadAll(Path(L"in.html"));
    CaretAfter(L"fou");
    PressAndWait({'X'}, L"one two three\r\rfouxr");
    CHARRANGE word{4, 7};
    SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
    Press({VK_CONTROL, 'B'});
    EXPECT_TRUE(PumpUntil(
        [&] { return view->GetHtmlDocument()->Body()->InnerHtml().find(L"<b>") != std::wstring::npos; }));
    PressAndWait({VK_CONTROL, 'Z'}, L"one two three\r\rfour");
    EXPECT_EQ(view->GetHtmlDocument()->Body()->InnerHtml(),
              L"<p class=\"k\">one <b>two</b> three</p><p>four</p>");
    // The undo took the letter back, not the format: the control shows the word bold still.
    CHARRANGE letter{5, 6};
    SendMessageW(Edit(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&letter));
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(Edit(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    const std::string after = Save(L"after.html");
    EXPECT_NE(EditedAt(before, after, "two", "<b>two</b>"), std::string::npos) << after;
}

}  // namespace
