/*
 * A watcher thread answers and records every readable message box of this process, while the
 * fixture gives each test a COM apartment, the sample client module installed under kModule and
 * ways to read its call log. Translate runs TranslateDocument on the fixture's document with a
 * callback that hands over the chosen engine and notes whether busy was already set. SentTexts
 * builds on TranslateLines, and Logged searches the same log for any entry point.
 */
#include "TranslationFixture.h"

#include "TestSupport.h"
#include "UiDriver.h"

#include <objbase.h>

MessageBoxWatcher::MessageBoxWatcher()
{
    // The thread polls every 20 ms until the destructor sets m_stop. m_seen is only touched under
    // m_lock, because Seen reads it from the test's thread.
    m_thread = std::thread([this] {
        while (!m_stop) {
            const HWND box =
                ui_driver::FindTopLevelWindow(GetCurrentProcessId(), L"", ui_driver::kDialogClass);
            ui_driver::MessageBoxContent content;
            // A box that is found but cannot be read is neither recorded nor answered; it is tried
            // again on the next round.
            if (box && ui_driver::ReadMessageBox(box, content)) {
                {
                    std::lock_guard<std::mutex> hold(m_lock);
                    m_seen.push_back({content.caption, content.text, content.hasIcon, content.buttons});
                }
                ui_driver::AnswerMessageBox(box, IDOK);
                // Until the box has gone, so that it is seen once.
                testing_support::WaitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); });
            }
            Sleep(20);
        }
    });
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    // The flag is set before the join, or the join would wait forever; a wait for a closing box
    // still runs to its end first.
    m_stop = true;
    m_thread.join();
}

std::vector<SeenBox> MessageBoxWatcher::Seen()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_seen;
}

TranslationTest::TranslationTest()
{
    // The apartment is opened before the module is installed and closed in the destructor.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    clients.Install(L"Sample", GetModuleDirectory().str(), kModule);
}

TranslationTest::~TranslationTest()
{
    CoUninitialize();
}

void TranslationTest::SetBodyText(const std::wstring& text)
{
    document->Body()->SetInnerText(text);
}

std::wstring TranslationTest::BodyHtml()
{
    return document->Body()->InnerHtml();
}

HRESULT TranslationTest::Translate(const TranslateEngine& engine)
{
    // The callback stands in for the frame's choice of engine, so a test can see that the engine
    // was asked for and what busy was at that moment.
    return TranslateDocument(document, busy, [&](TranslateEngine& current) {
        engineAsked = true;
        busyWhileAsked = busy;
        current = engine;
        return true;
    });
}

std::vector<std::string> TranslationTest::TranslateLines() const
{
    std::vector<std::string> lines;
    for (const std::string& line : clients.Calls())
        if (line.find(" TVX_TranslateHtml ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

std::vector<std::string> TranslationTest::SentTexts() const
{
    std::vector<std::string> texts;
    for (const std::string& line : TranslateLines())
        texts.push_back(line.substr(line.find(" text=") + 6));
    return texts;
}

bool TranslationTest::Logged(const char* entryPoint) const
{
    // The name is sought with a space before it, as the log writes it after the call's prefix.
    for (const std::string& line : clients.Calls())
        if (line.find(std::string(" ") + entryPoint) != std::string::npos)
            return true;
    return false;
}
