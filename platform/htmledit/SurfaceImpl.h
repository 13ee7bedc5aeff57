// EditSurface::Impl: the state behind the surface, shared by its translation units.
#pragma once
#include "EditSurface.h"
#include "SurfaceFormat.h"

#include <richedit.h>

#include <string>
#include <vector>

namespace htmledit {

struct EditSurface::Impl {
    HWND hwnd = nullptr;
    HWND parent = nullptr;
    DocumentRef doc;
    uint64_t renderedChanges = ~uint64_t{0};
    unsigned renders = 0;
    bool dirty = false;
    bool edited = false;
    int quiet = 0;  // inside a render or a rebuild: the control's notices are ours
    CharStyle base;
    std::vector<SurfaceObject> objects;
    std::function<void()> onUpdateUI;
    std::function<HRESULT(POINT)> onContextMenu;

    ~Impl();
    void Detach();
    bool Edited() const;
    void MarkEdited();
    void Render();
    void SyncIfEdited();
    void Rebuild();
    void NotifyUpdateUI() const;
    CHARRANGE Selection() const;
    // Marks [cpMin, cpMax) as an object's text.
    void MarkObject(LONG cpMin, LONG cpMax, bool on);
};

// Asks the user for a line of text in a small modal dialog owned by `owner`; false when
// cancelled. `second` (with `secondLabel`) adds a second field when not null.
bool AskText(HWND owner, const wchar_t* caption, const wchar_t* label, std::wstring& value,
             const wchar_t* secondLabel = nullptr, std::wstring* second = nullptr);

// Prints the surface's content on `dc` page by page; false when printing failed.
bool PrintSurface(HWND edit, HDC dc, const wchar_t* docName);

}  // namespace htmledit
