// KeyView: an editing document and view in a frame of their own, a folder for its
// files, and real key presses (SendInput) to the control, for the tests of what the
// user's keys do to the saved file.
#pragma once
#include "HtmlEditDoc.h"
#include "HtmlEditView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace key_view {

std::string Utf8(std::wstring_view text);
std::string ReadAll(const std::wstring& path);
// Runs the thread's messages until `done` holds or `ms` passed; false on time out.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 20000);
// Presses the keys down in order and lets them go in reverse.
void Press(std::vector<WORD> keys);
// Types each UTF-16 unit as the keyboard gives a character it has no key for (a
// surrogate pair as its two halves, one after the other).
void TypeUnits(std::wstring_view text);
// The keys pressed so far have all been taken from the thread's input.
bool KeysTaken();
// The control's text, paragraph marks as "\r".
std::wstring ControlText(HWND edit);
// `after` is `before` with `removed` replaced by `inserted` at one place: the place,
// else npos.
size_t EditedAt(const std::string& before, const std::string& after, const std::string& removed,
                const std::string& inserted);
size_t InsertedAt(const std::string& before, const std::string& after, const std::string& inserted);
// What a saved file holds between <body> and </body>.
std::string BodyOf(const std::string& saved);

class KeyView : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Edit() const { return view->GetEditSurface().GetHwnd(); }
    // in.html with `body`, written as the serializer writes a document (so that open and
    // save without an edit give the same bytes); its path.
    std::wstring WriteFile(const std::wstring& body) const;
    std::wstring Path(const wchar_t* name) const { return folder + L"\\" + name; }
    void Open(const std::wstring& path);
    std::string Save(const wchar_t* name);
    // The control has the keyboard, its caret after (or before) the first `marker` of its
    // text.
    void CaretAfter(const std::wstring& marker);
    void CaretBefore(const std::wstring& marker);
    // The control has the keyboard, `length` characters selected from `at`.
    void SelectAt(size_t at, size_t length);
    // Presses the keys and waits until the control's text is `expected`.
    void PressAndWait(std::vector<WORD> keys, const std::wstring& expected);
    // Presses the keys and waits until the model's markup is no longer `html`; the new one.
    std::wstring PressAndWaitForModel(std::vector<WORD> keys, const std::wstring& html);
    std::wstring ModelHtml() { return view->GetHtmlDocument()->Html(); }
    LONG Caret() const;

    std::wstring folder;
    CSingleDocTemplate* docTemplate = nullptr;
    CHtmlEditDoc* doc = nullptr;
    CHtmlEditView* view = nullptr;
    CFrameWnd* frame = nullptr;
};

}  // namespace key_view
