#include "SettingsFixture.h"
#include "SheetDriver.h"
#include "resource.h"

#include "ProbeProcess.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include <map>
#include <memory>

using namespace sheet_driver;

namespace {

class SettingsSheet : public EmptySettings {
protected:
    SettingsSheet()
    {
        view.CreateEx(0, nullptr, L"settings test view", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr);
    }
    void SetUp() override
    {
        ASSERT_NE(view.m_hWnd, nullptr);
        ASSERT_EQ(GlobalFindAtomW(L"Quillnote"), 0) << "someone else holds the atom";
    }
    void TearDown() override { hotKey.Unregister(); }

    // As the view does when it is created.
    void RegisterStoredKey()
    {
        const DWORD stored = ReadSelectedAreaTranslationShortcutKey();
        hotKey.Register(view.m_hWnd, HIWORD(stored), LOWORD(stored));
    }
    // Whether the system refuses `mods` with `vk` to the calling thread (the test's or
    // the helper's): someone holds it.
    static bool IsTaken(UINT mods, UINT vk)
    {
        if (!RegisterHotKey(nullptr, 0x4321, mods, vk))
            return true;
        UnregisterHotKey(nullptr, 0x4321);
        return false;
    }

    CWnd view;
    CWnd frame;  // stands for the view's parent frame
    HotKey hotKey;
};

// Every value the sheet writes, as the registry holds it (type and bytes), or absent.
std::map<std::wstring, std::vector<BYTE>> Snapshot()
{
    std::map<std::wstring, std::vector<BYTE>> values;
    const auto read = [&](const wchar_t* key, const wchar_t* name) {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
            return;
        DWORD type = 0, size = 0;
        if (RegQueryValueExW(handle, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            std::vector<BYTE> data(size + 1);
            RegQueryValueExW(handle, name, nullptr, &type, data.data(), &size);
            data.resize(size);
            data.push_back(static_cast<BYTE>(type));
            values[name] = data;
        }
        RegCloseKey(handle);
    };
    for (const wchar_t* name : kSettingNames)
        read(kProgramKey, name);
    read(kRunKey, kStartupValueName);
    return values;
}

// The message that the system refused `key`.
std::wstring RefusedText(const std::wstring& key)
{
    return L"ショートカットキー " + key + L" を登録できませんでした。\r\n" +
           L"他のプログラムが同じキーを使用しています。設定で別のキーを選択して下さい。";
}

template <class Condition>
bool WaitUntilTrue(Condition condition, DWORD timeoutMs = 10000)
{
    for (const ULONGLONG end = GetTickCount64() + timeoutMs; !condition(); Sleep(20)) {
        if (GetTickCount64() > end)
            return false;
    }
    return true;
}

DWORD StoredDword(const wchar_t* name, DWORD absent = 0xDEADBEEF)
{
    DWORD value = 0, size = sizeof(value), type = 0;
    if (SHGetValueW(HKEY_CURRENT_USER, kProgramKey, name, &type, &value, &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return absent;
    return value;
}

std::wstring StoredText(const wchar_t* name)
{
    return ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, name, L"<absent>").GetString();
}

// The thirteen values the sheet writes, as a test expects them under the program key.
struct StoredSettings {
    const wchar_t* srcFontName;
    DWORD srcFontSize, isSrcFontBold, isSrcFontItalic, srcFontColor;
    const wchar_t* dstFontName;
    DWORD dstFontSize, isDstFontBold, isDstFontItalic, dstFontColor;
    DWORD shortcutKey, isIgnoreQuotationText;
    const wchar_t* ignoreQuotationText;
};

void ExpectStored(const StoredSettings& expected)
{
    EXPECT_EQ(StoredText(L"SrcFontName"), expected.srcFontName);
    EXPECT_EQ(StoredDword(L"SrcFontSize"), expected.srcFontSize);
    EXPECT_EQ(StoredDword(L"IsSrcFontBold"), expected.isSrcFontBold);
    EXPECT_EQ(StoredDword(L"IsSrcFontItalic"), expected.isSrcFontItalic);
    EXPECT_EQ(StoredDword(L"SrcFontColor"), expected.srcFontColor);
    EXPECT_EQ(StoredText(L"DstFontName"), expected.dstFontName);
    EXPECT_EQ(StoredDword(L"DstFontSize"), expected.dstFontSize);
    EXPECT_EQ(StoredDword(L"IsDstFontBold"), expected.isDstFontBold);
    EXPECT_EQ(StoredDword(L"IsDstFontItalic"), expected.isDstFontItalic);
    EXPECT_EQ(StoredDword(L"DstFontColor"), expected.dstFontColor);
    EXPECT_EQ(StoredDword(L"SelectedAreaTranslationShortcutKey"), expected.shortcutKey);
    EXPECT_EQ(StoredDword(L"IsIgnoreQuotationText"), expected.isIgnoreQuotationText);
    EXPECT_EQ(StoredText(L"IgnoreQuotationText"), expected.ignoreQuotationText);
}

TEST_F(SettingsSheet, ShowsThreeTabsInOrderWithoutApply)
{
    std::vector<std::wstring> tabs;
    int selected = -1;
    bool apply = true;
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        tabs = TabTexts(sheet);
        selected = SelectedTab(sheet);
        const HWND applyButton = GetDlgItem(sheet, kApplyButton);
        apply = applyButton && IsWindowVisible(applyButton);
        Press(sheet, PSBTN_CANCEL);
    }));
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"原文フォント", L"訳文フォント", L"詳細"}));
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(apply);
}

// Cancel and the close box: nothing is written, and the old key works again.
class SheetClosing : public SettingsSheet, public ::testing::WithParamInterface<bool> {};

TEST_P(SheetClosing, WritesNothingAndRegistersTheOldKeyAgain)
{
    StoreDword(L"SelectedAreaTranslationShortcutKey", 0x3004B);  // Ctrl+Shift+K
    RegisterStoredKey();
    ASSERT_TRUE(IsTaken(MOD_CONTROL | MOD_SHIFT, 'K'));
    const auto before = Snapshot();
    bool heldWhileOpen = true;
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        heldWhileOpen = IsTaken(MOD_CONTROL | MOD_SHIFT, 'K');
        // Change something on every page, so that a write would show.
        HWND page = CurrentPage(sheet);
        Click(page, IDC_FONT_BOLD);
        page = ShowPage(sheet, 1);
        Click(page, IDC_FONT_ITALIC);
        page = ShowPage(sheet, 2);
        SetDlgItemTextW(page, IDC_DETAIL_QUOTATION_TEXT, L"|");
        Click(page, IDC_DETAIL_STARTUP);
        if (GetParam())
            PostMessageW(sheet, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            Press(sheet, PSBTN_CANCEL);
    }));
    EXPECT_FALSE(heldWhileOpen);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(IsTaken(MOD_CONTROL | MOD_SHIFT, 'K'));
    EXPECT_EQ(hotKey.GetWindow(), view.m_hWnd);
}

INSTANTIATE_TEST_SUITE_P(CancelOrCloseBox, SheetClosing, ::testing::Values(false, true));

TEST_F(SettingsSheet, OkWithoutOpeningTheLaterPagesWritesEveryValueAsRead)
{
    StoreText(L"SrcFontName", L"Tahoma");
    StoreDword(L"SrcFontSize", 14);
    StoreDword(L"IsSrcFontBold", 1);
    StoreDword(L"IsSrcFontItalic", 0);
    StoreDword(L"SrcFontColor", 0x123456);
    StoreText(L"DstFontName", L"No Such Family Anywhere");
    StoreDword(L"DstFontSize", 3);
    StoreDword(L"IsDstFontBold", 7);  // reads as true, written as 1
    StoreDword(L"IsDstFontItalic", 1);
    StoreDword(L"DstFontColor", 0xFFFFFFFF);
    StoreDword(L"SelectedAreaTranslationShortcutKey", 0x60078);  // Ctrl+Alt+F9
    StoreDword(L"IsIgnoreQuotationText", 0);
    StoreText(L"IgnoreQuotationText", L" >> ");
    RegisterStoredKey();
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) { Press(sheet, PSBTN_OK); }));
    // The pages never opened write back what was read, however odd.
    ExpectStored({L"Tahoma", 14, 1, 0, 0x123456, L"No Such Family Anywhere", 3, 1, 1, 0xFFFFFFFF, 0x60078, 0,
                  L" >> "});
    EXPECT_FALSE(IsStartupRegistered());
    EXPECT_TRUE(IsTaken(MOD_CONTROL | MOD_ALT, VK_F9));
}

TEST_F(SettingsSheet, OkOnAnEmptyKeyWritesAllThirteenDefaults)
{
    RegisterStoredKey();
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) { Press(sheet, PSBTN_OK); }));
    ExpectStored({L"メイリオ", 12, 0, 0, 0, L"メイリオ", 12, 0, 0, 0x2AA5, 0x2004D, 1, L">"});
    EXPECT_FALSE(IsStartupRegistered());
}

TEST_F(SettingsSheet, OkReadsEveryPageThatWasOpened)
{
    RegisterStoredKey();
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        SendDlgItemMessageW(page, IDC_FONT_FACE, CB_SELECTSTRING, -1, reinterpret_cast<LPARAM>(L"Tahoma"));
        SendDlgItemMessageW(page, IDC_FONT_SIZE, CB_SETCURSEL, 12, 0);  // 20pt
        Click(page, IDC_FONT_BOLD);
        page = ShowPage(sheet, 1);
        Click(page, IDC_FONT_ITALIC);
        page = ShowPage(sheet, 2);
        Click(page, IDC_DETAIL_STARTUP);
        Press(sheet, PSBTN_OK);
    }));
    EXPECT_EQ(StoredText(L"SrcFontName"), L"Tahoma");
    EXPECT_EQ(StoredDword(L"SrcFontSize"), 20u);
    EXPECT_EQ(StoredDword(L"IsSrcFontBold"), 1u);
    EXPECT_EQ(StoredDword(L"IsDstFontItalic"), 1u);
    EXPECT_EQ(StoredText(L"DstFontName"), L"メイリオ");
    EXPECT_TRUE(IsStartupRegistered());
    SetStartupRegistration(false);
}

struct KeyChange {
    bool withFrame;
    bool takenByOther;
};

class HotKeyChange : public SettingsSheet, public ::testing::WithParamInterface<KeyChange> {};

// Ctrl+M stored; Ctrl+Shift+K typed into the control.
TEST_P(HotKeyChange, TheNewKeyReplacesTheOldOneOnlyWhenItCanBeHad)
{
    const KeyChange& change = GetParam();
    RegisterStoredKey();
    ASSERT_TRUE(IsTaken(MOD_CONTROL, 'M'));
    std::unique_ptr<HoldingProbe> holder;
    if (change.takenByOther) {
        holder = std::make_unique<HoldingProbe>(L"hold-hotkey", L"0x6 0x4B");
        ASSERT_TRUE(holder->holding());
    }
    bool oldHeld = true, newHeld = true;
    // The user is told, once, when the new key cannot be had.
    const bool refusal = change.withFrame && change.takenByOther;
    std::vector<ui_driver::MessageBoxContent> boxes;
    ASSERT_TRUE(RunSheet(
        hotKey, &view, change.withFrame ? &frame : nullptr,
        [&](HWND sheet) {
            const HWND page = ShowPage(sheet, 2);
            SendDlgItemMessageW(page, IDC_DETAIL_HOTKEY, HKM_SETHOTKEY,
                                MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0);
            oldHeld = IsTaken(MOD_CONTROL, 'M');
            newHeld = !change.takenByOther && IsTaken(MOD_CONTROL | MOD_SHIFT, 'K');
            Press(sheet, PSBTN_OK);
        },
        &boxes));
    EXPECT_FALSE(oldHeld);
    EXPECT_FALSE(newHeld);
    if (refusal) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, RefusedText(L"Ctrl+Shift+K"));
        EXPECT_TRUE(boxes[0].hasIcon);
        EXPECT_EQ(boxes[0].buttons, std::vector<int>{IDOK});
    } else {
        EXPECT_TRUE(boxes.empty()) << "nothing is reported";
    }
    EXPECT_EQ(StoredDword(L"SelectedAreaTranslationShortcutKey"), 0x3004Bu);
    const bool newExpected = change.withFrame && !change.takenByOther;
    // Without a frame the old key is back; with one, the new key or none at all.
    EXPECT_EQ(IsTaken(MOD_CONTROL, 'M'), !change.withFrame);
    if (!change.takenByOther) {
        EXPECT_EQ(IsTaken(MOD_CONTROL | MOD_SHIFT, 'K'), newExpected);
    }
    holder.reset();
    EXPECT_FALSE(IsTaken(MOD_CONTROL | MOD_SHIFT, 'K') && change.takenByOther);
}

INSTANTIATE_TEST_SUITE_P(Keys, HotKeyChange,
                         ::testing::Values(KeyChange{true, false}, KeyChange{false, false},
                                           KeyChange{true, true}));

TEST_F(SettingsSheet, ThePressedNewKeyReachesTheView)
{
    RegisterStoredKey();
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        const HWND page = ShowPage(sheet, 2);
        SendDlgItemMessageW(page, IDC_DETAIL_HOTKEY, HKM_SETHOTKEY,
                            MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0);
        Press(sheet, PSBTN_OK);
    }));
    ASSERT_EQ(testing_support::RunUnix("xdotool key ctrl+shift+k"), 0);
    MSG msg{};
    ASSERT_TRUE(testing_support::WaitForHotKey(view.m_hWnd, msg));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(hotKey.GetAtom()));
}

// Until the display has let go of every key: none is down any more.
bool WaitForKeysUp()
{
    return WaitUntilTrue(
        [] {
            for (int key = 1; key < 256; ++key)
                if (GetAsyncKeyState(key) & 0x8000)
                    return false;
            return true;
        },
        3000);
}

// Presses `keys` (as xdotool names them) on the display with the sheet in front and the
// page's hot-key field focused; what the field then holds. The first presses after a
// sheet opens may reach the display before its focus does, whole or only their modifier:
// pressed again, on an emptied field, until the field holds what `wanted` accepts (the
// last value when it never does).
WORD TypeIntoField(HWND sheet, HWND page, int id, const wchar_t* keys,
                   const std::function<bool(WORD)>& wanted)
{
    const HWND field = GetDlgItem(page, id);
    SendMessageW(field, HKM_SETHOTKEY, 0, 0);
    SetForegroundWindow(sheet);
    SendMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    if (!WaitUntilTrue([&] { return GetForegroundWindow() == sheet; }))
        return 0;
    WORD shown = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        SendMessageW(field, HKM_SETHOTKEY, 0, 0);
        if (testing_support::RunUnix("xdotool key " + testing_support::WideToUtf8(keys)) != 0)
            return 0;
        if (WaitUntilTrue([&] { return LOBYTE(SendMessageW(field, HKM_GETHOTKEY, 0, 0)) != 0; }, 3000)) {
            // The keys' release as well, before the field is read.
            WaitForKeysUp();
            shown = static_cast<WORD>(SendMessageW(field, HKM_GETHOTKEY, 0, 0));
            if (wanted(shown))
                break;
        }
    }
    return shown;
}

struct TypedKey {
    const char* name;
    const wchar_t* keys;  // as xdotool names them
    WORD shown;           // what the control then holds: MAKEWORD(key, HOTKEYF_ flags)
};

class TypedHotKey : public SettingsSheet, public ::testing::WithParamInterface<TypedKey> {};

// Real key presses in the hot-key field: a key without Ctrl or Alt, which would swallow
// that key in every program, becomes Ctrl with the key; OK stores and registers that.
TEST_P(TypedHotKey, AKeyWithoutCtrlOrAltBecomesCtrlWithIt)
{
    const TypedKey& c = GetParam();
    RegisterStoredKey();
    WORD shown = 0;
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        const HWND page = ShowPage(sheet, 2);
        shown = TypeIntoField(sheet, page, IDC_DETAIL_HOTKEY, c.keys, [&](WORD w) { return w == c.shown; });
        Press(sheet, PSBTN_OK);
    }));
    EXPECT_EQ(shown, c.shown) << std::hex << shown;
    const DWORD stored = (static_cast<DWORD>(HIBYTE(c.shown)) << 16) | LOBYTE(c.shown);
    EXPECT_EQ(StoredDword(L"SelectedAreaTranslationShortcutKey"), stored);
    EXPECT_TRUE(IsTaken(ConvertHotKeyModifiers(HIBYTE(c.shown)), LOBYTE(c.shown))) << "registered as shown";
    EXPECT_FALSE(IsTaken(0, LOBYTE(c.shown))) << "the bare key stays free";
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedHotKey,
                         ::testing::Values(TypedKey{"BareLetter", L"q", MAKEWORD('Q', HOTKEYF_CONTROL)},
                                           TypedKey{"BareDigit", L"7", MAKEWORD('7', HOTKEYF_CONTROL)},
                                           TypedKey{"CtrlKept", L"ctrl+q", MAKEWORD('Q', HOTKEYF_CONTROL)},
                                           TypedKey{"AltKept", L"alt+q", MAKEWORD('Q', HOTKEYF_ALT)},
                                           TypedKey{"CtrlShiftKept", L"ctrl+shift+q",
                                                    MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_SHIFT)}),
                         [](const ::testing::TestParamInfo<TypedKey>& info) {
                             return std::string(info.param.name);
                         });

// Shift with a key alone is no hot key either: Ctrl comes with it (the system's control
// adds Ctrl to Shift, Wine's puts Ctrl in its place).
TEST_F(SettingsSheet, ShiftWithAKeyGainsCtrl)
{
    RegisterStoredKey();
    WORD shown = 0;
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        const HWND page = ShowPage(sheet, 2);
        shown = TypeIntoField(sheet, page, IDC_DETAIL_HOTKEY, L"shift+q", [](WORD w) {
            return LOBYTE(w) == 'Q' && (HIBYTE(w) & HOTKEYF_CONTROL) && !(HIBYTE(w) & HOTKEYF_ALT);
        });
        Press(sheet, PSBTN_CANCEL);
    }));
    EXPECT_EQ(LOBYTE(shown), 'Q');
    EXPECT_TRUE(HIBYTE(shown) & HOTKEYF_CONTROL) << std::hex << shown;
    EXPECT_FALSE(HIBYTE(shown) & HOTKEYF_ALT);
}

TEST_F(SettingsSheet, TheIgnoreBoxEnablesTheQuotationLabelAndEdit)
{
    StoreDword(L"IsIgnoreQuotationText", 0);
    std::vector<std::vector<bool>> states;  // checked, label, edit
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        const HWND page = ShowPage(sheet, 2);
        const auto record = [&] {
            states.push_back({IsChecked(page, IDC_DETAIL_IGNORE_QUOTATION),
                              IsWindowEnabled(GetDlgItem(page, IDC_DETAIL_QUOTATION_LABEL)) != FALSE,
                              IsWindowEnabled(GetDlgItem(page, IDC_DETAIL_QUOTATION_TEXT)) != FALSE});
        };
        record();
        Click(page, IDC_DETAIL_IGNORE_QUOTATION);
        record();
        Click(page, IDC_DETAIL_IGNORE_QUOTATION);
        record();
        Press(sheet, PSBTN_CANCEL);
    }));
    EXPECT_EQ(states, (std::vector<std::vector<bool>>{
                          {false, false, false}, {true, true, true}, {false, false, false}}));
}

TEST_F(SettingsSheet, QuotationCharactersAreStoredAsTypedAlsoWithTheBoxOff)
{
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        const HWND page = ShowPage(sheet, 2);
        Click(page, IDC_DETAIL_IGNORE_QUOTATION);  // on by default: now off
        SetDlgItemTextW(page, IDC_DETAIL_QUOTATION_TEXT, L"  >|＞ ");
        Press(sheet, PSBTN_OK);
    }));
    EXPECT_EQ(StoredText(L"IgnoreQuotationText"), L"  >|＞ ");
    EXPECT_EQ(StoredDword(L"IsIgnoreQuotationText"), 0u);
}

TEST_F(SettingsSheet, AStoredFaceThatMatchesNothingShowsNoneAndOkStoresAnEmptyName)
{
    StoreText(L"SrcFontName", L"No Such Family Anywhere");
    std::wstring shown = L"?";
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        shown = ui_driver::GetControlText(CurrentPage(sheet), IDC_FONT_FACE);
        Press(sheet, PSBTN_OK);
    }));
    EXPECT_EQ(shown, L"");
    EXPECT_EQ(StoredText(L"SrcFontName"), L"");
}

// Stored sizes and what an opened page shows and stores for them.
TEST_F(SettingsSheet, StoredSizesOutsideTheListShowAndStoreEightPoints)
{
    const struct {
        DWORD stored;
        const wchar_t* shown;
        DWORD written;
    } cases[] = {
        {7, L"8pt", 8}, {21, L"8pt", 8}, {0xFFFFFFFF, L"8pt", 8}, {12, L"12pt", 12}, {20, L"20pt", 20}};
    for (const auto& c : cases) {
        StoreDword(L"DstFontSize", c.stored);
        std::wstring shown;
        ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
            shown = ui_driver::GetControlText(ShowPage(sheet, 1), IDC_FONT_SIZE);
            Press(sheet, PSBTN_OK);
        }));
        EXPECT_EQ(shown, c.shown) << c.stored;
        EXPECT_EQ(StoredDword(L"DstFontSize"), c.written) << c.stored;
    }
}

// The colour dialog of a font page: `accept` answers it with OK after a colour is set.
class ColourChoice : public SettingsSheet, public ::testing::WithParamInterface<bool> {};

TEST_P(ColourChoice, ChosenThenCancelledLeavesTheStoredColour)
{
    const bool sheetOk = GetParam();
    StoreDword(L"SrcFontColor", 0x000000FF);
    bool dialogShown = false;
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        const HWND page = CurrentPage(sheet);
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_FONT_CHOOSE_COLOR, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_FONT_CHOOSE_COLOR)));
        const HWND colours = WaitForOtherDialog(sheet, 30000);
        dialogShown = colours != nullptr;
        if (colours) {
            // The red, green and blue fields of the dialog.
            SetDlgItemTextW(colours, 706, L"16");
            SetDlgItemTextW(colours, 707, L"32");
            SetDlgItemTextW(colours, 708, L"48");
            PostMessageW(colours, WM_COMMAND, IDOK, 0);
            WaitGone(colours);
        }
        Press(sheet, sheetOk ? PSBTN_OK : PSBTN_CANCEL);
    }));
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(StoredDword(L"SrcFontColor"), sheetOk ? RGB(16, 32, 48) : 0x000000FFu);
}

INSTANTIATE_TEST_SUITE_P(SheetOkOrCancel, ColourChoice, ::testing::Values(false, true));

// Values of every type and size fill the pages without harm; wrong types read as defaults.
TEST_F(SettingsSheet, StoredValuesOfAnyShapeFillThePages)
{
    const std::wstring huge(5000, L'>');
    StoreText(L"SrcFontSize", L"14");
    StoreDword(L"SrcFontName", 5);
    StoreText(L"IgnoreQuotationText", huge);
    const BYTE binary[3] = {1, 2, 3};
    Store(L"DstFontColor", REG_BINARY, binary, 3);
    StoreText(L"IsSrcFontBold", L"1");
    StoreDword(L"SelectedAreaTranslationShortcutKey", 0xFFFFFFFF);
    const std::wstring longFace(40, L'Q');
    StoreText(L"DstFontName", longFace);
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        for (int i = 0; i < 3; ++i)
            ShowPage(sheet, i);
        Press(sheet, PSBTN_OK);
    }));
    EXPECT_EQ(StoredDword(L"SrcFontSize"), 12u);
    EXPECT_EQ(StoredText(L"SrcFontName"), L"メイリオ");
    EXPECT_EQ(StoredText(L"IgnoreQuotationText"), L">");
    EXPECT_EQ(StoredDword(L"DstFontColor"), 0x2AA5u);
    EXPECT_EQ(StoredDword(L"IsSrcFontBold"), 0u);
    EXPECT_EQ(StoredText(L"DstFontName"), L"");
    // The control keeps the key's low byte and the modifiers' low byte.
    EXPECT_EQ(StoredDword(L"SelectedAreaTranslationShortcutKey") & 0xFF, 0xFFu);
}

// Run by hand with --gtest_also_run_disabled_tests: screenshots of the three pages.
TEST_F(SettingsSheet, DISABLED_ScreenshotsOfThePages)
{
    ASSERT_TRUE(RunSheet(hotKey, &view, &frame, [&](HWND sheet) {
        for (int i = 0; i < 3; ++i) {
            const HWND page = ShowPage(sheet, i);
            testing_support::WaitUntil([&] {
                return !GetUpdateRect(sheet, nullptr, FALSE) && !GetUpdateRect(page, nullptr, FALSE);
            });
            testing_support::RunUnix("import -window root /tmp/settings_page_" + std::to_string(i) + ".png");
        }
        Press(sheet, PSBTN_CANCEL);
    }));
}

}  // namespace
