// EditSurface: placeholder until the surface lands.
#include "EditSurface.h"

namespace htmledit {

struct EditSurface::Impl {
    HWND hwnd = nullptr;
    DocumentRef doc;
    unsigned renders = 0;
};

EditSurface::EditSurface() : m_impl(std::make_unique<Impl>()) {}
EditSurface::~EditSurface() = default;
bool EditSurface::Create(HWND, UINT, const RECT&) { return false; }
HWND EditSurface::GetHwnd() const { return m_impl->hwnd; }
void EditSurface::Attach(DocumentRef document) { m_impl->doc = std::move(document); }
DocumentRef EditSurface::GetDocument() { return m_impl->doc; }
void EditSurface::RenderIfChanged() {}
unsigned EditSurface::RenderCount() const { return m_impl->renders; }
bool EditSurface::IsDirty() const { return false; }
void EditSurface::ClearDirty() {}
HRESULT EditSurface::Exec(UINT) { return E_NOTIMPL; }
HRESULT EditSurface::QueryStatus(UINT, bool& enabled, bool& latched) const
{
    enabled = latched = false;
    return E_NOTIMPL;
}
bool EditSurface::Print(HWND) { return false; }
void EditSurface::SetUpdateUIHandler(std::function<void()>) {}
void EditSurface::SetContextMenuHandler(std::function<HRESULT(POINT)>) {}

}  // namespace htmledit
