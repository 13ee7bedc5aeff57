// Verbsmith.exe started from a folder of its own, and what a test needs to watch and
// drive its windows from outside: message boxes, the dialog, the rows of its list.
#pragma once
#include "LibraryFolder.h"
#include "UiDriver.h"

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace verbui {

extern const wchar_t kAppTitle[];  // caption of every message box
extern const wchar_t kDialogCaption[];
extern const wchar_t kAboutCaption[];

// A temporary folder with a copy of Verbsmith.exe, sample libraries copied from
// bin\zelvor, and scripted libraries whose extension lists the test writes.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::vector<std::wstring>& samples = {});
    // Adds "<name>.dll" answering `extensions` ("qxtest1;qxtest2").
    void AddScripted(const std::wstring& name, const std::string& extensions);
    bool IsReady() const { return m_folder.IsReady() && m_ready; }
    const std::wstring& Path() const { return m_folder.Path(); }

private:
    LibraryFolder m_folder;
    bool m_ready = true;
};

struct Row {
    std::wstring text;
    bool checked = false;
    bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* os);

class VerbsmithRun {
public:
    // The program ends with the object if a test left it running.
    VerbsmithRun(const ProgramFolder& folder, const std::wstring& arguments);

    bool Started() const { return m_program.IsStarted(); }
    // True when the program ended within `timeoutMs`.
    bool WaitForExit(DWORD timeoutMs = 30000) const;
    // A visible dialog of the program with `caption`, or nullptr.
    HWND WaitForWindow(const wchar_t* caption, DWORD timeoutMs = 30000) const;
    // Waits until no dialog with `caption` is left; true when it went.
    bool WaitForWindowGone(const wchar_t* caption, DWORD timeoutMs = 30000) const;

    std::vector<Row> Rows(HWND list) const;
    bool SetChecked(HWND list, int row, bool checked) const;
    // Heading text and width of the list's first column.
    bool Column(HWND list, std::wstring& heading, int& width, int& format) const;

private:
    ui_driver::Program m_program;
};

}  // namespace verbui
