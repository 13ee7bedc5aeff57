// The settings dialog in the test's own process, where its system menu can be read, and
// the layout of its template in Verbsmith.exe.
#include "DirectFileTranFileAction.h"
#include "RegistrySandbox.h"
#include "TestSupport.h"
#include "UiWatch.h"
#include "VerbsmithApp.h"
#include "VerbsmithDlg.h"
#include "resource.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The application object lives for the whole test program, so the tests below can call
// InitInstance and set m_pMainWnd.
CVerbsmithApp theApp;
// Runs during static initialisation, before any test; each test asserts the result before touching
// MFC.
const bool initialised = AfxWinInit(GetModuleHandleW(nullptr), const_cast<LPWSTR>(L""), SW_SHOWNORMAL);

constexpr wchar_t kCaption[] = L"ダイレクトファイル翻訳設定";

struct MenuItem {
    UINT id;
    UINT type;
    std::wstring text;
};

// Reads every item of menu by position into a fixed 128-character buffer; the type and ID are
// asked for alongside the text.
std::vector<MenuItem> MenuItems(HMENU menu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 128;
        GetMenuItemInfoW(menu, i, TRUE, &info);
        items.push_back({info.wID, info.fType, text});
    }
    return items;
}

TEST(VerbsmithDlgInProcess, SystemMenuEndsWithTheAboutItemAndTheIconIsSet)
{
    ASSERT_TRUE(initialised);
    const std::vector<std::wstring> extensions;
    const std::wstring dreskel = L"C:\\KD\\Dreskel.exe";
    // With no extensions the list has no rows.
    CVerbsmithDlg dialog(&extensions, &dreskel);
    std::vector<MenuItem> items;
    LRESULT bigIcon = 0, smallIcon = 0, dragIcon = 0;
    int rows = -1;
    // The callback runs while the modal loop is showing the dialog, reads the dialog's state, and
    // then posts OK to end it.
    DialogWatch watch(kCaption, [&](HWND hwnd) {
        items = MenuItems(GetSystemMenu(hwnd, FALSE));
        bigIcon = SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0);
        smallIcon = SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0);
        dragIcon = SendMessageW(hwnd, WM_QUERYDRAGICON, 0, 0);
        rows = static_cast<int>(SendDlgItemMessageW(hwnd, IDC_FILETYPE_LIST, LVM_GETITEMCOUNT, 0, 0));
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    // With no extension at all OK closes at once.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(watch.Finish());
    EXPECT_EQ(rows, 0);

    ASSERT_GE(items.size(), 2u);
    // The item before the last is a separator.
    EXPECT_TRUE(items[items.size() - 2].type & MFT_SEPARATOR);
    // 0x0010 is the system command that opens the about box.
    EXPECT_EQ(items.back().id, 0x0010u);
    EXPECT_EQ(items.back().text, L"バージョン情報(&A)...");
    EXPECT_NE(bigIcon, 0);
    // One icon serves the big, small and drag slots.
    EXPECT_EQ(smallIcon, bigIcon);
    EXPECT_EQ(dragIcon, bigIcon);
}

// The icon a message box shows, and its text.
struct BoxLook {
    HICON icon = nullptr;
    std::wstring text;
    HWND owner = nullptr;
};

// Looks only at Static children: an icon-style Static gives the icon, and the first other Static
// gives the text.
BOOL CALLBACK LookAtChild(HWND child, LPARAM lParam)
{
    auto* look = reinterpret_cast<BoxLook*>(lParam);
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (_wcsicmp(cls, L"Static") != 0)
        return TRUE;
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        look->icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    else if (look->text.empty())
        look->text = ui_driver::GetWindowTextOf(child);
    return TRUE;
}

// Reads the box and then posts OK so it closes; owner is taken from GW_OWNER.
BoxLook LookAtBox(HWND box)
{
    BoxLook look;
    EnumChildWindows(box, LookAtChild, reinterpret_cast<LPARAM>(&look));
    look.owner = GetWindow(box, GW_OWNER);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return look;
}

constexpr wchar_t kAppTitle[] = L"ダイレクトファイル翻訳設定ツール";

// Beside the test program lies no library: the start-up's message, with the error icon.
TEST(VerbsmithAppInProcess, NoLibraryBesideTheProgramShowsAnErrorAndReturnsFalse)
{
    ASSERT_TRUE(initialised);
    EXPECT_STREQ(AfxGetAppName(), kAppTitle);
    BoxLook look;
    DialogWatch watch(kAppTitle, [&](HWND box) { look = LookAtBox(box); });
    // Start-up fails because no library lies beside the test program.
    EXPECT_FALSE(theApp.InitInstance());
    ASSERT_TRUE(watch.Finish());
    EXPECT_EQ(look.text, L"ファイル翻訳ライブラリのロードに失敗しました。");
    EXPECT_EQ(look.icon, LoadIconW(nullptr, IDI_ERROR));
    // The registry key is set even though start-up fails.
    EXPECT_EQ(theApp.m_strRegistryKey, L"KorvelDariroza");
}

// A row that cannot be applied: the dialog's warning, owned by it, and the dialog stays.
TEST(VerbsmithDlgInProcess, FailedOkWarnsOwnedByTheDialog)
{
    ASSERT_TRUE(initialised);
    // A single empty extension: its row is unticked, so OK tries to remove it and fails.
    const std::vector<std::wstring> extensions{L""};
    const std::wstring dreskel = L"C:\\KD\\Dreskel.exe";
    CVerbsmithDlg dialog(&extensions, &dreskel);
    // Set for the length of DoModal and cleared afterwards.
    theApp.m_pMainWnd = &dialog;
    BoxLook look;
    HWND shown = nullptr;
    bool openAfter = false;
    DialogWatch watch(kCaption, [&](HWND hwnd) {
        shown = hwnd;
        PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
        if (HWND box = WaitForDialog(kAppTitle)) {
            look = LookAtBox(box);
            // Waits for the box to close before probing the dialog, so the probe does not land
            // while the warning's loop is running.
            testing_support::WaitUntil([box] { return !IsWindow(box); });
        }
        // The dialog's loop answers this only when it still runs after the warning.
        DWORD_PTR answer = 0;
        // Gives the dialog 30 seconds to answer.
        openAfter = SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer) && IsWindow(hwnd);
        PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(watch.Finish());
    theApp.m_pMainWnd = nullptr;
    EXPECT_EQ(look.text, L"登録解除に失敗しました。管理者権限で実行しているかどうか確認してください。");
    EXPECT_EQ(look.icon, LoadIconW(nullptr, IDI_WARNING));
    EXPECT_EQ(look.owner, shown);
    EXPECT_TRUE(openAfter);
}

// A resource reader for DLGTEMPLATEEX: the header, then one record per control.
class TemplateReader {
public:
    // Reads forward from data; the caller supplies the locked resource bytes.
    explicit TemplateReader(const BYTE* data) : m_at(data) {}
    template <class T>
    T Take()
    {
        // Copied byte by byte, so fields at unaligned offsets read correctly.
        T value;
        std::memcpy(&value, m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }
    // A string or an ordinal (0xFFFF and a number, shown as "#n").
    std::wstring SzOrOrdinal()
    {
        // For example, 0xFFFF followed by 0x0080 gives "#128"; otherwise characters are read up to
        // the NUL.
        const auto first = Take<WORD>();
        if (first == 0xFFFF)
            return L"#" + std::to_wstring(Take<WORD>());
        std::wstring text;
        for (WORD ch = first; ch; ch = Take<WORD>())
            text += static_cast<wchar_t>(ch);
        return text;
    }
    void AlignDword()
    {
        // Rounds the absolute address up to a multiple of 4, where each control record begins.
        while (reinterpret_cast<UINT_PTR>(m_at) % 4)
            ++m_at;
    }
    void Skip(size_t bytes) { m_at += bytes; }

private:
    const BYTE* m_at;
};

// Window class names are compared ignoring case; the predefined ordinals by name.
std::wstring ClassName(std::wstring name)
{
    // The ordinals 0x0080 and 0x0082 of the predefined Button and Static classes.
    if (name == L"#128")
        return L"BUTTON";
    if (name == L"#130")
        return L"STATIC";
    // Uppercased in place, so "SysListView32" compares as "SYSLISTVIEW32".
    CharUpperW(name.data());
    return name;
}

struct ControlLayout {
    int id;
    std::wstring cls;
    std::wstring text;
    short x, y, cx, cy;
    DWORD style;
    bool operator==(const ControlLayout&) const = default;
};

// Lets gtest print a ControlLayout when an element of the two lists differs.
void PrintTo(const ControlLayout& c, std::ostream* os)
{
    *os << c.id << " " << testing::PrintToString(c.cls) << " " << testing::PrintToString(c.text) << " " << c.x
        << "," << c.y << " " << c.cx << "x" << c.cy << " 0x" << std::hex << c.style << std::dec;
}

TEST(VerbsmithDlgTemplate, LaidOutAsTheProgramShowsIt)
{
    const std::wstring program = testing_support::BinDir() + L"Verbsmith.exe";
    // Loaded as a data file, only to read its resources without running any of its code.
    const HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    const HRSRC resource =
        FindResourceExW(module, RT_DIALOG, MAKEINTRESOURCEW(102), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    ASSERT_NE(resource, nullptr);
    TemplateReader in(static_cast<const BYTE*>(LockResource(LoadResource(module, resource))));

    EXPECT_EQ(in.Take<WORD>(), 1);       // version
    EXPECT_EQ(in.Take<WORD>(), 0xFFFF);  // extended template
    in.Take<DWORD>();                    // help id
    EXPECT_EQ(in.Take<DWORD>(), 0u) << "extended style";
    EXPECT_EQ(in.Take<DWORD>(), 0x80CA00C8u) << "style";
    // The control count, used by the loop below.
    const WORD count = in.Take<WORD>();
    // The position and size of the dialog, in dialog units.
    EXPECT_EQ(in.Take<short>(), 0);
    EXPECT_EQ(in.Take<short>(), 0);
    EXPECT_EQ(in.Take<short>(), 292);
    EXPECT_EQ(in.Take<short>(), 180);
    EXPECT_EQ(in.SzOrOrdinal(), L"");  // menu
    EXPECT_EQ(in.SzOrOrdinal(), L"");  // class
    EXPECT_EQ(in.SzOrOrdinal(), L"ダイレクトファイル翻訳設定");
    // The font follows: size in points, weight, italic flag, character set and face name.
    EXPECT_EQ(in.Take<WORD>(), 8);    // points
    EXPECT_EQ(in.Take<WORD>(), 400);  // weight
    EXPECT_EQ(in.Take<BYTE>(), 0);    // italic
    EXPECT_EQ(in.Take<BYTE>(), 1);    // character set
    EXPECT_EQ(in.SzOrOrdinal(), L"MS Shell Dlg");

    std::vector<ControlLayout> controls;
    for (WORD i = 0; i < count; ++i) {
        in.AlignDword();
        in.Take<DWORD>();  // help id
        const auto exStyle = in.Take<DWORD>();
        EXPECT_EQ(exStyle, 0u);
        ControlLayout c{};
        c.style = in.Take<DWORD>();
        c.x = in.Take<short>();
        c.y = in.Take<short>();
        c.cx = in.Take<short>();
        c.cy = in.Take<short>();
        // The ID is a full DWORD here, so the static text's ID reads as -1.
        c.id = in.Take<int>();
        c.cls = ClassName(in.SzOrOrdinal());
        c.text = in.SzOrOrdinal();
        // A WORD giving the size of the creation data, then that many bytes are skipped.
        in.Skip(in.Take<WORD>());  // creation data
        controls.push_back(c);
    }
    // Released only after the last read, because the template bytes belong to the loaded module.
    FreeLibrary(module);

    // Listed in the template's own order: the first three controls are OK, Cancel and the list.
    const std::vector<ControlLayout> expected = {
        {1, L"BUTTON", L"OK", 181, 159, 50, 14, 0x50010001},
        {2, L"BUTTON", L"キャンセル", 235, 159, 50, 14, 0x50010000},
        {1002, L"SYSLISTVIEW32", L"", 7, 26, 278, 129, 0x50810811},
        {-1, L"STATIC",
         L"チェックをつけたファイルの右クリックメニューに「ダイレクト翻訳」メニューを追加します。\n"
         L"チェックを外すと右クリックメニューの「ダイレクト翻訳」を削除します。",
         7, 7, 263, 19, 0x50020000},
        {1003, L"BUTTON", L"バージョン情報(&A)", 7, 159, 68, 14, 0x50010000},
    };
    EXPECT_EQ(controls, expected);
}

}  // namespace
