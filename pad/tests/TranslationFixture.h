// The fixture of the translation tests: empty pad settings (put back afterwards), a
// sample client module beside the test program with its script and call log, a new
// document, and a watcher that answers and records every message box of this process.
#pragma once
#include "DocumentTranslation.h"
#include "ProgramFolders.h"
#include "ScriptedClients.h"
#include "SettingsFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SeenBox {
    std::wstring caption, text;
    bool hasIcon = false;
    std::vector<int> buttons;
};

// Answers every message box of this process with OK, from a thread of its own.
class MessageBoxWatcher {
public:
    MessageBoxWatcher();
    ~MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;
    std::vector<SeenBox> Seen();

private:
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<SeenBox> m_seen;
    std::thread m_thread;
};

// The engine key's module; the sample module is installed under this name.
inline constexpr wchar_t kModule[] = L"Pad";
inline const TranslateEngine kEnglishEngine{L"Pad:EJ", L"英語 - 日本語 \t[EJ]"};
inline const TranslateEngine kJapaneseEngine{L"Pad:JE", L"日本語 - 英語 \t[JE]"};

class TranslationTest : public EmptySettings {
protected:
    TranslationTest();
    ~TranslationTest() override;

    // Puts the text into the body as the user would see it.
    void SetBodyText(const std::wstring& text);
    std::wstring BodyHtml();
    // Translates with `engine` as the current one, checking that `busy` is set meanwhile.
    HRESULT Translate(const TranslateEngine& engine = kEnglishEngine);
    // The logged TVX_TranslateHtml calls: the text sent, and the whole line.
    std::vector<std::string> SentTexts() const;
    std::vector<std::string> TranslateLines() const;
    bool Logged(const char* entryPoint) const;

    korvel_client::ScriptedClients clients;
    htmledit::DocumentRef document = htmledit::Document::Create();
    bool busy = false;
    bool busyWhileAsked = false;
    bool engineAsked = false;
};
