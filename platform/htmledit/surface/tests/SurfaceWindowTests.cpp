// The surface among other windows: a second surface in the same parent, handlers of the
// program that throw inside the control's messages, and a control whose undo cannot be
// resumed.
#include "SurfaceFixture.h"

#include <richole.h>
#include <tom.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace htmledit;
using namespace surface_test;

namespace {

// Types one character at whatever selection the control already holds, then calls Pump before
// returning, so the caller's checks come after the typing has been handled.
void Type(HWND edit, wchar_t c)
{
    // The lParam of 1 is a WM_CHAR repeat count of one.
    SendMessageW(edit, WM_CHAR, c, 1);
    Pump();
}

}  // namespace

// Each surface hooks the parent for its own control: neither takes the other's notices,
// and one going leaves the other's hook in place.
TEST_F(SurfaceTest, TwoSurfacesInOneParentEachSeeTheirOwnChanges)
{
    // The first surface shows "first", five characters, so a caret at 5 sits at its end.
    Show(L"first");
    // The second surface fills the lower part of the same parent window, with its own control id.
    RECT half{0, 250, 700, 450};
    auto second = std::make_unique<EditSurface>();
    ASSERT_TRUE(second->Create(top, 0xE901, half));
    DocumentRef secondDoc = Document::Create();
    secondDoc->Body()->SetInnerHtml(L"second");
    second->Attach(secondDoc);
    second->RenderIfChanged();
    // Both handlers are set only after both renders, so the counts below hold just the notices
    // from the typing.
    int firstNotices = 0, secondNotices = 0;
    surface.SetUpdateUIHandler([&] { ++firstNotices; });
    second->SetUpdateUIHandler([&] { ++secondNotices; });

    // Typing '1' at the end of "first" makes the first model "first1".
    Select(Edit(), 5, 5);
    Type(Edit(), L'1');
    EXPECT_GT(firstNotices, 0);
    // The first control's edit must reach only the first surface's handler.
    EXPECT_EQ(secondNotices, 0);
    // 6 is the end of "second", so the second model becomes "second2".
    Select(second->GetHwnd(), 6, 6);
    Type(second->GetHwnd(), L'2');
    EXPECT_GT(secondNotices, 0);
    // Read without the access hook: the notices themselves brought the edits.
    EXPECT_EQ(surface.WindowReadCount(), 1u);
    EXPECT_EQ(second->WindowReadCount(), 1u);
    EXPECT_EQ(secondDoc->Body()->InnerText(), L"second2");

    // Destroying the second surface while the first stays tests that its teardown leaves the first
    // one's hook in the parent.
    second.reset();
    firstNotices = 0;
    Type(Edit(), L'!');
    EXPECT_GT(firstNotices, 0) << "the second surface took the first one's hook with it";
    // The '!' edit costs the first surface exactly one more window read, and its text becomes
    // "first1!".
    EXPECT_EQ(surface.WindowReadCount(), 2u);
    EXPECT_EQ(doc->Body()->InnerText(), L"first1!");
}

// A handler of the program that throws inside a message of the control: the message
// returns to the system as handled, and the surface goes on working.
TEST_F(SurfaceTest, AnExceptionInAProgramsHandlerStaysInsideTheSurface)
{
    // Each case pairs arm, which installs a throwing handler, with send, which delivers the
    // message that reaches that handler.
    struct Case {
        const char* name;
        std::function<void()> arm;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"update notice of a typed character",
         [&] { surface.SetUpdateUIHandler([] { throw std::runtime_error("handler"); }); },
         [&] { SendMessageW(Edit(), WM_CHAR, L'x', 1); }},
        {"context menu",
         [&] { surface.SetContextMenuHandler([](POINT) -> HRESULT { throw std::bad_alloc(); }); },
         [&] { SendMessageW(Edit(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Edit()), MAKELPARAM(5, 5)); }},
    };
    // Each case starts from a fresh "text" with the caret at its end, offset 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(L"text");
        Select(Edit(), 4, 4);
        c.arm();
        bool escaped = false;
        // Reaching the catch here means the exception came back out through SendMessageW.
        try {
            c.send();
        } catch (...) {
            escaped = true;
        }
        EXPECT_FALSE(escaped) << "the exception unwound through the system's frames";
        // Both handlers are cleared with an empty function, so the typing that checks the surface
        // runs without the throwing one.
        surface.SetUpdateUIHandler({});
        surface.SetContextMenuHandler({});
        // The first five characters are checked, since the first case's 'x' may also have gone in:
        // "text" plus 'x' at 4 gives "textx", and '>' at 0 gives ">textx", whose first five are
        // ">text".
        Select(Edit(), 0, 0);
        Type(Edit(), L'>');
        EXPECT_EQ(surface.GetDocument()->Body()->InnerText().substr(0, 5), L">text");
    }
}

namespace {

// Spelled out: the import libraries here do not carry these.
constexpr IID kUnknownIid = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kDispatchIid = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kRichEditOleIid = {
    0x00020D00, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kTextDocumentIid = {
    0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};

// A RichEdit control whose text document cannot resume its undo: the class of this
// program's module, found before msftedit.dll's global one, hands out the real control's
// interfaces with that one call refused.
class RefusedResumeDocument final : public ITextDocument {
public:
    // The wrapper takes over one reference on the real document and releases it in its destructor.
    explicit RefusedResumeDocument(ITextDocument* real) : m_real(real) {}
    ~RefusedResumeDocument() { m_real->Release(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        // IUnknown, ITextDocument and IDispatch are answered by the wrapper, so a caller that
        // reaches the document through any of them gets the refusing Undo; every other interface
        // comes from the real object itself.
        if (iid == kUnknownIid || iid == kTextDocumentIid || iid == kDispatchIid) {
            *out = static_cast<ITextDocument*>(this);
            AddRef();
            return S_OK;
        }
        return m_real->QueryInterface(iid, out);
    }
    // A plain counter starting at 1, the reference handed to whoever created the wrapper.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Deleting at zero runs the destructor, which gives back the real document's reference.
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    // Apart from QueryInterface, AddRef, Release and Undo, every method forwards unchanged to the
    // real document.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return m_real->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override
    {
        return m_real->GetTypeInfo(i, l, t);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override
    {
        return m_real->GetIDsOfNames(r, n, c, l, d);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v,
                                     EXCEPINFO* e, UINT* a) override
    {
        return m_real->Invoke(d, r, l, f, p, v, e, a);
    }
    HRESULT STDMETHODCALLTYPE GetName(BSTR* n) override { return m_real->GetName(n); }
    HRESULT STDMETHODCALLTYPE GetSelection(ITextSelection** s) override { return m_real->GetSelection(s); }
    HRESULT STDMETHODCALLTYPE GetStoryCount(LONG* n) override { return m_real->GetStoryCount(n); }
    HRESULT STDMETHODCALLTYPE GetStoryRanges(ITextStoryRanges** r) override
    {
        return m_real->GetStoryRanges(r);
    }
    HRESULT STDMETHODCALLTYPE GetSaved(LONG* v) override { return m_real->GetSaved(v); }
    HRESULT STDMETHODCALLTYPE SetSaved(LONG v) override { return m_real->SetSaved(v); }
    HRESULT STDMETHODCALLTYPE GetDefaultTabStop(float* v) override { return m_real->GetDefaultTabStop(v); }
    HRESULT STDMETHODCALLTYPE SetDefaultTabStop(float v) override { return m_real->SetDefaultTabStop(v); }
    HRESULT STDMETHODCALLTYPE New() override { return m_real->New(); }
    HRESULT STDMETHODCALLTYPE Open(VARIANT* v, LONG f, LONG c) override { return m_real->Open(v, f, c); }
    HRESULT STDMETHODCALLTYPE Save(VARIANT* v, LONG f, LONG c) override { return m_real->Save(v, f, c); }
    HRESULT STDMETHODCALLTYPE Freeze(LONG* n) override { return m_real->Freeze(n); }
    HRESULT STDMETHODCALLTYPE Unfreeze(LONG* n) override { return m_real->Unfreeze(n); }
    HRESULT STDMETHODCALLTYPE BeginEditCollection() override { return m_real->BeginEditCollection(); }
    HRESULT STDMETHODCALLTYPE EndEditCollection() override { return m_real->EndEditCollection(); }
    // Only tomResume is refused; tomSuspend and ordinary counts go through, so a suspend succeeds
    // but the matching resume fails.
    HRESULT STDMETHODCALLTYPE Undo(LONG count, LONG* done) override
    {
        if (count == tomResume)
            return E_FAIL;
        return m_real->Undo(count, done);
    }
    HRESULT STDMETHODCALLTYPE Redo(LONG count, LONG* done) override { return m_real->Redo(count, done); }
    HRESULT STDMETHODCALLTYPE Range(LONG a, LONG b, ITextRange** r) override
    {
        return m_real->Range(a, b, r);
    }
    HRESULT STDMETHODCALLTYPE RangeFromPoint(LONG x, LONG y, ITextRange** r) override
    {
        return m_real->RangeFromPoint(x, y, r);
    }

private:
    ITextDocument* m_real;
    ULONG m_refs = 1;
};

// The control's own interface, except that its text document is the one above.
class RefusedResumeOle final : public IRichEditOle {
public:
    explicit RefusedResumeOle(IRichEditOle* real) : m_real(real) {}
    ~RefusedResumeOle() { m_real->Release(); }

    // Each request for the text document builds a new wrapper around the reference the real
    // QueryInterface added; on failure the out pointer is set to null and the real result is
    // returned.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == kTextDocumentIid) {
            ITextDocument* real = nullptr;
            const HRESULT hr = m_real->QueryInterface(iid, reinterpret_cast<void**>(&real));
            *out = SUCCEEDED(hr) ? new RefusedResumeDocument(real) : nullptr;
            return hr;
        }
        // IUnknown and IRichEditOle are answered by this wrapper, so later text document requests
        // through them still get the refusing document.
        if (iid == kUnknownIid || iid == kRichEditOleIid) {
            *out = static_cast<IRichEditOle*>(this);
            AddRef();
            return S_OK;
        }
        return m_real->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    // The rest of the interface forwards unchanged to the real control's object.
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** s) override { return m_real->GetClientSite(s); }
    LONG STDMETHODCALLTYPE GetObjectCount() override { return m_real->GetObjectCount(); }
    LONG STDMETHODCALLTYPE GetLinkCount() override { return m_real->GetLinkCount(); }
    HRESULT STDMETHODCALLTYPE GetObject(LONG i, REOBJECT* o, DWORD f) override
    {
        return m_real->GetObject(i, o, f);
    }
    HRESULT STDMETHODCALLTYPE InsertObject(REOBJECT* o) override { return m_real->InsertObject(o); }
    HRESULT STDMETHODCALLTYPE ConvertObject(LONG i, REFCLSID c, LPCSTR t) override
    {
        return m_real->ConvertObject(i, c, t);
    }
    HRESULT STDMETHODCALLTYPE ActivateAs(REFCLSID a, REFCLSID b) override { return m_real->ActivateAs(a, b); }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCSTR a, LPCSTR b) override { return m_real->SetHostNames(a, b); }
    HRESULT STDMETHODCALLTYPE SetLinkAvailable(LONG i, WINBOOL a) override
    {
        return m_real->SetLinkAvailable(i, a);
    }
    HRESULT STDMETHODCALLTYPE SetDvaspect(LONG i, DWORD a) override { return m_real->SetDvaspect(i, a); }
    HRESULT STDMETHODCALLTYPE HandsOffStorage(LONG i) override { return m_real->HandsOffStorage(i); }
    HRESULT STDMETHODCALLTYPE SaveCompleted(LONG i, LPSTORAGE s) override
    {
        return m_real->SaveCompleted(i, s);
    }
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override { return m_real->InPlaceDeactivate(); }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(WINBOOL e) override
    {
        return m_real->ContextSensitiveHelp(e);
    }
    HRESULT STDMETHODCALLTYPE GetClipboardData(CHARRANGE* r, DWORD c, LPDATAOBJECT* d) override
    {
        return m_real->GetClipboardData(r, c, d);
    }
    HRESULT STDMETHODCALLTYPE ImportDataObject(LPDATAOBJECT d, CLIPFORMAT c, HGLOBAL m) override
    {
        return m_real->ImportDataObject(d, c, m);
    }

private:
    IRichEditOle* m_real;
    ULONG m_refs = 1;
};

// Set by the RefusedResumeClass constructor from the global class, before any control of the local
// class exists; RefusedResumeProc passes messages on through it.
WNDPROC g_realRichEdit = nullptr;

// Only EM_GETOLEINTERFACE with a non-null out pointer is intercepted; everything else, including
// that message with lParam 0, goes straight to the real procedure.
LRESULT CALLBACK RefusedResumeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != EM_GETOLEINTERFACE || !lParam)
        return CallWindowProcW(g_realRichEdit, hwnd, msg, wParam, lParam);
    IRichEditOle* real = nullptr;
    // The real procedure fills a local pointer; if it fails or gives null, 0 is returned and the
    // caller's pointer is not written.
    if (!CallWindowProcW(g_realRichEdit, hwnd, msg, wParam, reinterpret_cast<LPARAM>(&real)) || !real)
        return 0;
    *reinterpret_cast<IRichEditOle**>(lParam) = new RefusedResumeOle(real);
    return 1;
}

// Registers the class for the test's lifetime; surfaces made meanwhile get it.
class RefusedResumeClass {
public:
    RefusedResumeClass()
    {
        // Loading msftedit.dll registers its global RICHEDIT50W class, whose details are copied
        // below.
        LoadLibraryW(L"msftedit.dll");
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        // With no global class to copy, m_registered stays false and the test's ASSERT stops it.
        if (!GetClassInfoExW(nullptr, L"RICHEDIT50W", &wc))
            return;
        g_realRichEdit = wc.lpfnWndProc;
        // The copy keeps the global class's name and settings but takes this procedure and this
        // module's instance, without CS_GLOBALCLASS, so a control made with this module's instance
        // is found under the local class first.
        wc.lpfnWndProc = RefusedResumeProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.style &= ~CS_GLOBALCLASS;
        m_registered = RegisterClassExW(&wc) != 0;
    }
    ~RefusedResumeClass()
    {
        // Unregistering only what was registered leaves the global class alone.
        if (m_registered)
            UnregisterClassW(L"RICHEDIT50W", GetModuleHandleW(nullptr));
    }
    // Copies are deleted so the class is unregistered exactly once.
    RefusedResumeClass(const RefusedResumeClass&) = delete;
    RefusedResumeClass& operator=(const RefusedResumeClass&) = delete;
    bool Registered() const { return m_registered; }

private:
    bool m_registered = false;
};

}  // namespace

// Bold keeps itself out of the control's undo by suspending it; when the control will not
// resume, what the user types afterwards must still be undoable.
TEST(SurfaceUndo, AControlThatWillNotResumeItsUndoStillUndoesWhatIsTypedAfterABold)
{
    // Declared first so the local class outlives the surface and the top window made after it.
    const RefusedResumeClass refusing;
    ASSERT_TRUE(refusing.Registered());
    // A test of its own, outside the fixture, so it makes its own top window.
    const HWND top = CreateWindowExW(0, L"STATIC", L"undo test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500,
                                     300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top);
    {
        EditSurface surface;
        ASSERT_TRUE(surface.Create(top, 0xE900, RECT{0, 0, 480, 260}));
        // The class's window procedure being RefusedResumeProc proves the surface's control is the
        // refusing one.
        ASSERT_EQ(GetClassLongPtrW(surface.GetHwnd(), GCLP_WNDPROC),
                  reinterpret_cast<ULONG_PTR>(RefusedResumeProc))
            << "the surface did not get the refusing control";
        DocumentRef doc = Document::Create();
        doc->Body()->SetInnerHtml(L"plain words");
        surface.Attach(doc);
        surface.RenderIfChanged();
        // Offsets 0 to 5 select "plain".
        Select(surface.GetHwnd(), 0, 5);
        // The bold suspends the control's undo, and the resume after it is refused.
        ASSERT_EQ(surface.Exec(IDM_BOLD), S_OK);
        EXPECT_NE(doc->Body()->InnerHtml().find(L"<b>plain</b>"), std::wstring::npos);
        // 11 is the end of "plain words", so '!' makes "plain words!".
        Select(surface.GetHwnd(), 11, 11);
        Type(surface.GetHwnd(), L'!');
        EXPECT_NE(SendMessageW(surface.GetHwnd(), EM_CANUNDO, 0, 0), 0) << "the control's undo stayed off";
        // The undo must remove only the '!', back to "plain words", and leave the bold, which was
        // kept out of the control's undo.
        EXPECT_EQ(surface.Exec(IDM_UNDO), S_OK);
        EXPECT_EQ(doc->Body()->InnerText(), L"plain words");
        EXPECT_TRUE(CharAt(surface.GetHwnd(), 0).dwEffects & CFE_BOLD) << "the undo took the bold away";
    }
    // The surface's scope ends first, so it is torn down while its parent still exists; Pump then
    // handles what the destruction left queued.
    DestroyWindow(top);
    Pump();
}
