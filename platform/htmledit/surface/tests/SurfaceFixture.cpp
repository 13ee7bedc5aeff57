/*
 * Helpers and a fixture for tests that drive an EditSurface through its real control. Show sets
 * the body's HTML, renders it, then drains the thread's queue so the control's notices reach the
 * surface. Select, CharAt and ParaAt read formats by moving the selection, so they discard any
 * selection the caller had. SetUp attaches a new document with edit checks on, and TearDown fails
 * the test if any check found a fault.
 */
#include "SurfaceFixture.h"

namespace surface_test {

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::wstring SurfaceText(HWND edit)
{
    GETTEXTLENGTHEX gtl{GTL_USECRLF | GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LONG n =
        static_cast<LONG>(SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
    // One extra slot for the terminator that EM_GETTEXTEX writes; the string is then cut to the
    // count it returns.
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    GETTEXTEX gt{static_cast<DWORD>((n + 1) * sizeof(wchar_t)), GT_USECRLF, 1200, nullptr, nullptr};
    s.resize(static_cast<size_t>(
        SendMessageW(edit, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt), reinterpret_cast<LPARAM>(s.data()))));
    return s;
}

void Select(HWND edit, LONG a, LONG b)
{
    CHARRANGE r{a, b};
    SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

CHARFORMAT2W CharAt(HWND edit, LONG cp)
{
    Select(edit, cp, cp + 1);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    return cf;
}

PARAFORMAT2 ParaAt(HWND edit, LONG cp)
{
    Select(edit, cp, cp);
    PARAFORMAT2 pf{};
    pf.cbSize = sizeof pf;
    SendMessageW(edit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
    return pf;
}

void SurfaceTest::SetUp()
{
    top = CreateWindowExW(0, L"STATIC", L"surface test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                          0, 0, 700, 500, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    RECT rc;
    GetClientRect(top, &rc);
    // A Japanese program's choice; the render tests read it back.
    surface.SetOptions({L"ＭＳ Ｐゴシック", 932});
    // 0xE900 is the control id; the long-text test expects a replacement control to carry it too.
    ASSERT_TRUE(surface.Create(top, 0xE900, rc));
    doc = htmledit::Document::Create();
    surface.Attach(doc);
    surface.SetCheckEdits(true);
}

void SurfaceTest::TearDown()
{
    EXPECT_EQ(surface.CheckFaults(), 0u)
        << "a change patched into the map did not match a new walk of the model";
    if (top)
        DestroyWindow(top);
    Pump();
}

void SurfaceTest::Show(const std::wstring& html)
{
    doc->Body()->SetInnerHtml(html);
    surface.RenderIfChanged();
    Pump();
}

}  // namespace surface_test
