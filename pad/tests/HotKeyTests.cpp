/*
 * The tests turn hot-key control flags into RegisterHotKey modifiers with ConvertHotKeyModifiers
 * and register keys through HotKey. HotKey::Register takes a window, the control's flags and a
 * virtual key, and it uses a global atom named "Quillnote" as the hot-key id that WM_HOTKEY
 * carries back. The fixture requires that atom to be absent before and after each test, so every
 * path must release its atom reference. It checks whether a combination is held by trying to
 * register it on a second window. Further cases cover another process holding the key, moving the
 * key between windows, the destructor, AutoRegisterHotKey and a real key press.
 */
#include "HotKey.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include "ProbeProcess.h"

#include <commctrl.h>

namespace {

// A hidden top-level window to register hot keys for.
class TestWindow {
public:
    TestWindow()
    {
        // The static local registers the window class once per process, so later TestWindow
        // objects reuse the atom rather than registering the class again.
        static const ATOM windowClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"PadCoreHotKeyTestWindow";
            return RegisterClassW(&wc);
        }();
        handle = CreateWindowW(MAKEINTATOM(windowClass), L"hot key test", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~TestWindow() { DestroyWindow(handle); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle;
};

class HotKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(window.handle, nullptr);
        ASSERT_NE(other.handle, nullptr);
        // The atom must be absent at the start, or a leaked reference could not be told apart from
        // one held by someone else.
        ASSERT_EQ(GlobalFindAtomW(L"Quillnote"), 0) << "someone else holds the atom";
    }
    void TearDown() override { EXPECT_EQ(GlobalFindAtomW(L"Quillnote"), 0) << "an atom reference leaked"; }

    // Whether the system refuses `mods` with `vk` to another window: someone holds it.
    bool IsTaken(UINT mods, UINT vk)
    {
        // RegisterHotKey fails while any window holds the combination. A success means it was
        // free, and the probe is undone at once to leave things as they were.
        if (!RegisterHotKey(other.handle, kProbeId, mods, vk))
            return true;
        UnregisterHotKey(other.handle, kProbeId);
        return false;
    }

    static constexpr int kProbeId = 0x1234;
    TestWindow window, other;
};

TEST(HotKeyModifiers, ConvertTheHotKeyControlFlags)
{
    // HOTKEYF_EXT is dropped and the other three bits are remapped. For example, HOTKEYF_ALT (4)
    // becomes MOD_ALT (1), and 0xFFFF keeps only shift, control and alt, giving 7.
    const struct {
        UINT flags, mods;
    } cases[] = {
        {0, 0},
        {HOTKEYF_SHIFT, MOD_SHIFT},
        {HOTKEYF_CONTROL, MOD_CONTROL},
        {HOTKEYF_ALT, MOD_ALT},
        {HOTKEYF_SHIFT | HOTKEYF_CONTROL, MOD_SHIFT | MOD_CONTROL},
        {HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT, MOD_SHIFT | MOD_CONTROL | MOD_ALT},
        {HOTKEYF_EXT, 0},
        {HOTKEYF_CONTROL | HOTKEYF_EXT, MOD_CONTROL},
        {0xFFFF, MOD_SHIFT | MOD_CONTROL | MOD_ALT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertHotKeyModifiers(c.flags), c.mods) << c.flags;
}

struct Registration {
    UINT flags;  // as the hot-key control gives them
    UINT vk;
    UINT mods;  // what the system must hold
};

class HotKeyRegistrations : public HotKeyTest, public ::testing::WithParamInterface<Registration> {};

TEST_P(HotKeyRegistrations, HoldTheConvertedCombination)
{
    const Registration& r = GetParam();
    HotKey key;
    ASSERT_EQ(key.Register(window.handle, r.flags, r.vk), S_OK);
    EXPECT_EQ(key.GetAtom(), GlobalFindAtomW(L"Quillnote"));
    EXPECT_NE(key.GetAtom(), 0);
    // GetModifiers returns the flags as they were passed, not the converted modifiers.
    EXPECT_EQ(key.GetModifiers(), r.flags);
    EXPECT_EQ(key.GetVirtualKey(), r.vk);
    EXPECT_TRUE(IsTaken(r.mods, r.vk));
    // The flags were not handed on as they came (HOTKEYF_ALT is MOD_SHIFT's value, HOTKEYF_EXT MOD_WIN's).
    if ((r.flags & 0x0F) != r.mods) {
        // Registering the raw bits succeeds, which shows that the system never held the
        // unconverted combination.
        EXPECT_FALSE(IsTaken(r.flags & 0x0F, r.vk));
    }
    key.Unregister();
    EXPECT_EQ(key.GetAtom(), 0);
    EXPECT_FALSE(IsTaken(r.mods, r.vk));
}

// The first value splits a stored DWORD: the high word 2 is HOTKEYF_CONTROL and the low word 0x4D
// is 'M'.
INSTANTIATE_TEST_SUITE_P(
    Flags, HotKeyRegistrations,
    ::testing::Values(Registration{HIWORD(0x2004D), LOWORD(0x2004D), MOD_CONTROL},  // the default, Ctrl+M
                      Registration{HOTKEYF_SHIFT | HOTKEYF_CONTROL, 'Q', MOD_SHIFT | MOD_CONTROL},
                      Registration{HOTKEYF_ALT, VK_F9, MOD_ALT},
                      Registration{HOTKEYF_SHIFT, VK_F8, MOD_SHIFT},
                      Registration{HOTKEYF_CONTROL | HOTKEYF_EXT, VK_INSERT, MOD_CONTROL}));

TEST_F(HotKeyTest, ANullWindowFailsAndKeepsTheEarlierKey)
{
    HotKey key;
    ASSERT_EQ(key.Register(window.handle, HOTKEYF_CONTROL, 'M'), S_OK);
    const ATOM atom = key.GetAtom();
    // The null window is refused before the existing registration is touched, so the window, the
    // atom and Ctrl+M all stay as they were.
    EXPECT_EQ(key.Register(nullptr, HOTKEYF_ALT, 'K'), E_FAIL);
    EXPECT_EQ(key.GetAtom(), atom);
    EXPECT_EQ(key.GetWindow(), window.handle);
    EXPECT_EQ(key.GetModifiers(), static_cast<UINT>(HOTKEYF_CONTROL));
    EXPECT_TRUE(IsTaken(MOD_CONTROL, 'M'));
    EXPECT_FALSE(IsTaken(MOD_ALT, 'K'));
}

TEST_F(HotKeyTest, ACombinationOfAnotherProcessFailsAndTheNextFreeOneSucceeds)
{
    HotKey key;
    {
        // The probe process holds MOD_CONTROL (0x2) with 'M' (0x4D) for as long as holder lives.
        HoldingProbe holder(L"hold-hotkey", L"0x2 0x4D");
        ASSERT_TRUE(holder.holding());
        EXPECT_EQ(key.Register(window.handle, HOTKEYF_CONTROL, 'M'), E_FAIL);
        // The failed attempt keeps its atom reference until the next call.
        EXPECT_NE(key.GetAtom(), 0);
        EXPECT_EQ(GlobalFindAtomW(L"Quillnote"), key.GetAtom());
        EXPECT_EQ(key.GetVirtualKey(), static_cast<UINT>('M'));
        // The free combination registers while the other process still holds Ctrl+M.
        ASSERT_EQ(key.Register(window.handle, HOTKEYF_CONTROL, 'N'), S_OK);
    }
    EXPECT_TRUE(IsTaken(MOD_CONTROL, 'N'));
    // One reference is left: releasing it removes the atom (TearDown checks).
    key.Unregister();
}

TEST_F(HotKeyTest, MovingTheKeyToAnotherWindowReleasesTheFirstRegistration)
{
    TestWindow second;
    HotKey key;
    ASSERT_EQ(key.Register(window.handle, HOTKEYF_CONTROL, VK_F10), S_OK);
    // Registering on another window replaces the first registration. After Unregister, F10 is
    // free, so nothing stayed on the first window.
    EXPECT_EQ(key.Register(second.handle, HOTKEYF_CONTROL, VK_F10), S_OK);
    EXPECT_EQ(key.GetWindow(), second.handle);
    key.Unregister();
    EXPECT_FALSE(IsTaken(MOD_CONTROL, VK_F10));
}

TEST_F(HotKeyTest, TheDestructorReleasesKeyAndAtom)
{
    {
        HotKey key;
        ASSERT_EQ(key.Register(window.handle, HOTKEYF_CONTROL, 'M'), S_OK);
    }
    EXPECT_FALSE(IsTaken(MOD_CONTROL, 'M'));
}

TEST_F(HotKeyTest, AutoRegisterHotKeyRegistersTheSavedKeyAgain)
{
    HotKey key;
    ASSERT_EQ(key.Register(window.handle, HOTKEYF_SHIFT | HOTKEYF_CONTROL, 'M'), S_OK);
    const HWND savedWindow = key.GetWindow();
    const UINT savedModifiers = key.GetModifiers(), savedKey = key.GetVirtualKey();
    key.Unregister();
    {
        // Inside the scope the key stays free; the guard registers the saved key again only on
        // leaving the scope.
        AutoRegisterHotKey guard(&key, savedWindow, savedModifiers, savedKey);
        EXPECT_FALSE(IsTaken(MOD_SHIFT | MOD_CONTROL, 'M'));
    }
    EXPECT_TRUE(IsTaken(MOD_SHIFT | MOD_CONTROL, 'M'));
    EXPECT_NE(key.GetAtom(), 0);
    {
        // A guard with a null key does nothing on leaving its scope.
        AutoRegisterHotKey nothing(nullptr, savedWindow, savedModifiers, savedKey);
    }
    key.Unregister();
}

TEST_F(HotKeyTest, PressingTheKeySendsHotKeyWithTheAtom)
{
    HotKey key;
    const DWORD stored = 0x2004D;
    ASSERT_EQ(key.Register(window.handle, HIWORD(stored), LOWORD(stored)), S_OK);
    // xdotool sends a real Ctrl+M through the display server, so the message comes from the
    // system, not from a posted fake.
    ASSERT_EQ(testing_support::RunUnix("xdotool key ctrl+m"), 0);
    MSG msg{};
    ASSERT_TRUE(testing_support::WaitForHotKey(window.handle, msg));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(key.GetAtom()));
    // WM_HOTKEY packs the modifiers into the low word of lParam and the virtual key into the high
    // word.
    EXPECT_EQ(LOWORD(msg.lParam), MOD_CONTROL);
    EXPECT_EQ(HIWORD(msg.lParam), 'M');
}

}  // namespace
