// The about box on the resources and version resource of a module: the two programs
// themselves and fixture modules, each taken as the application's module in turn.
#include "KQDlgAbout.h"
#include "TestSupport.h"
#include "UiWatch.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::BinDir;

namespace {

// A CWinApp object plus AfxWinInit at static initialisation give MFC the application state that
// DoModal and the tests read. The bool only forces the call.
CWinApp theApp;
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

// The caption the watch waits for; the template of each program must carry it.
constexpr wchar_t kCaption[] = L"バージョン情報";

// Makes a module the application's module (version resource, templates, icon) for a test.
class AutoProgramModule {
public:
    // Loads the named module from the build's bin folder and, when the load succeeds, makes it
    // theApp's m_hInstance for this object's lifetime. A failed load leaves the handle as it was
    // and makes the bool false.
    explicit AutoProgramModule(const wchar_t* name)
        : m_module(LoadLibraryW((BinDir() + name).c_str())), m_saved(theApp.m_hInstance)
    {
        if (m_module)
            theApp.m_hInstance = m_module;
    }
    // The saved handle is restored before the module is freed, so theApp never keeps an unloaded
    // image.
    ~AutoProgramModule()
    {
        theApp.m_hInstance = m_saved;
        if (m_module)
            FreeLibrary(m_module);
    }
    // Two owners would free the module twice and restore the handle out of order.
    AutoProgramModule(const AutoProgramModule&) = delete;
    AutoProgramModule& operator=(const AutoProgramModule&) = delete;
    explicit operator bool() const { return m_module != nullptr; }

private:
    HMODULE m_module;
    HINSTANCE m_saved;
};

// One row holds the module to load, the control ids its template uses and the exact texts expected
// on the two lines.
struct AboutCase {
    const wchar_t* module;
    AboutLineIds ids;
    const wchar_t* versionLine;
    const wchar_t* legalNotice;
};

class AboutBox : public ::testing::TestWithParam<AboutCase> {};

TEST_P(AboutBox, ShowsTheVersionLineAndTheLegalNotice)
{
    const AboutCase& c = GetParam();
    AutoProgramModule module(c.module);
    ASSERT_TRUE(module) << GetLastError();
    std::wstring versionLine, legalNotice;
    // The callback reads both lines of the shown box, then posts IDOK, so DoModal ends with the
    // IDOK the next check expects.
    DialogWatch watch(kCaption, [&](HWND box) {
        versionLine = ui_driver::GetControlText(box, c.ids.versionLine);
        legalNotice = ui_driver::GetControlText(box, c.ids.legalNotice);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    // This is made after the watch because DoModal blocks until the box is closed.
    KQDlgAbout about(c.ids);
    EXPECT_EQ(about.DoModal(), IDOK);
    ASSERT_TRUE(watch.Finish());
    EXPECT_EQ(versionLine, c.versionLine);
    EXPECT_EQ(legalNotice, c.legalNotice);
}

// Rows cover the two programs with their own control ids, plus fixture modules whose values hold
// percent signs, whose values are empty, or whose template carries a different pattern.
INSTANTIATE_TEST_SUITE_P(
    Modules, AboutBox,
    ::testing::Values(AboutCase{L"Quillnote.exe",
                                {1011, 1012},
                                L"クイルノート Version 1, 0, 2, 14",
                                L"Copyright (C) 2026 KorvelDariroza"},
                      AboutCase{L"Verbsmith.exe",
                                {1000, 1001},
                                L"Verbsmith Version 1, 0, 5, 3",
                                L"Copyright (C) 2026 KorvelDariroza"},
                      // Inserts are shown as they stand, never formatted again.
                      AboutCase{
                          L"about_percent.dll", {1011, 1012}, L"Pad %2 100% Version 2, 0", L"(C) 試験 %1"},
                      // Missing or empty values are empty parts of the line.
                      AboutCase{L"about_empty.dll", {1011, 1012}, L" Version 1, 0, 9, 9", L""},
                      // The pattern is the template's text.
                      AboutCase{L"about_pattern.dll", {1011, 1012}, L"4, 2 (別の並び)", L"著作権表示"}));

// Template 100 of both programs, in dialog units as laid out.
TEST(AboutBoxTemplate, BothProgramsCarryItAsLaidOut)
{
    // Each program's ids for the two text lines; the icon and OK button ids are the same in both.
    const struct {
        const wchar_t* program;
        int versionLine, legalNotice;
    } programs[] = {{L"Quillnote.exe", 1011, 1012}, {L"Verbsmith.exe", 1000, 1001}};
    for (const auto& p : programs) {
        AutoProgramModule module(p.program);
        ASSERT_TRUE(module) << p.program;
        // The template's own style, in Japanese.
        HRSRC resource = FindResourceExW(AfxGetResourceHandle(), RT_DIALOG, MAKEINTRESOURCEW(100),
                                         MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
        // Template 100 must exist in its Japanese form in the resource module.
        ASSERT_NE(resource, nullptr) << p.program;
        const auto* dialogTemplate =
            static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(AfxGetResourceHandle(), resource)));
        // The whole style word and the count of four controls are compared exactly.
        EXPECT_EQ(dialogTemplate->style, 0x80C800C0u) << p.program;
        EXPECT_EQ(dialogTemplate->cdit, 4) << p.program;
        const struct {
            int id;
            RECT units;  // x, y, width, height
            const wchar_t* cls;
            DWORD style;  // bits that must be set
        } controls[] = {
            {-1, {11, 17, 20, 20}, L"Static", SS_ICON},
            {p.versionLine, {39, 12, 198, 12}, L"Static", SS_NOPREFIX},
            {p.legalNotice, {39, 30, 138, 12}, L"Static", SS_NOPREFIX},
            {IDOK, {186, 27, 50, 16}, L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP},
        };
        DialogWatch watch(kCaption, [&](HWND box) {
            EXPECT_EQ(ui_driver::GetWindowTextOf(box), kCaption);
            // The client area is 247 by 55 dialog units. MapDialogRect turns this into pixels for
            // the box's own font, so it can be compared with GetClientRect.
            RECT client{0, 0, 247, 55}, actual{};
            MapDialogRect(box, &client);
            GetClientRect(box, &actual);
            EXPECT_EQ(actual.right, client.right) << p.program;
            EXPECT_EQ(actual.bottom, client.bottom) << p.program;
            LOGFONTW font{};
            // Reads the face name of the font the box actually uses, as WM_GETFONT returns it.
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), sizeof(font), &font);
            EXPECT_STREQ(font.lfFaceName, L"MS UI Gothic") << p.program;
            for (const auto& c : controls) {
                // The icon's id -1 becomes 0xFFFF as a 16-bit control id, so it is looked up under
                // that value.
                HWND control = c.id == -1 ? GetDlgItem(box, 0xFFFF) : GetDlgItem(box, c.id);
                ASSERT_NE(control, nullptr) << p.program << " " << c.id;
                // The dialog manager maps the position and the size apart.
                RECT expected = c.units, got{};
                MapDialogRect(box, &expected);
                // Right and bottom come back mapped as width and height and are added to the
                // mapped origin to give corners. For example, {39, 12, 198, 12} gives right =
                // mapped 39 + mapped 198.
                expected.right += expected.left;
                expected.bottom += expected.top;
                GetWindowRect(control, &got);
                // Converts the control's screen rectangle to the box's client coordinates, where
                // the mapped dialog units lie.
                MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&got), 2);
                EXPECT_EQ(got.left, expected.left) << p.program << " " << c.id;
                EXPECT_EQ(got.top, expected.top) << p.program << " " << c.id;
                if (c.id != -1) {  // an icon control takes the icon's size
                    EXPECT_EQ(got.right, expected.right) << p.program << " " << c.id;
                    EXPECT_EQ(got.bottom, expected.bottom) << p.program << " " << c.id;
                }
                wchar_t cls[32] = {};
                GetClassNameW(control, cls, 32);
                EXPECT_EQ(_wcsicmp(cls, c.cls), 0) << p.program << " " << c.id;
                // Only the listed bits are required; other style bits may also be set.
                EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & c.style, c.style)
                    << p.program << " " << c.id;
            }
            // A nonzero STM_GETICON result means the icon control holds an icon.
            EXPECT_NE(SendDlgItemMessageW(box, 0xFFFF, STM_GETICON, 0, 0), 0) << p.program;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        KQDlgAbout about({p.versionLine, p.legalNotice});
        EXPECT_EQ(about.DoModal(), IDOK);
        ASSERT_TRUE(watch.Finish());
    }
}

}  // namespace
