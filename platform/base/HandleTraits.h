// The kinds of handle the programs own, one UniqueHandle each: registry keys, kernel
// objects (files, events, mutexes, processes), find handles, loaded libraries, menus,
// global memory, GDI objects, device contexts made for a printer and image lists.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "UniqueHandle.h"

template <class H, H (*InvalidValue)(), auto CloseFunction>
struct HandleTraitsOf {
    using Handle = H;
    static Handle Invalid() noexcept { return InvalidValue(); }
    static void Close(Handle handle) noexcept { CloseFunction(handle); }
};

namespace handle_values {
template <class H>
constexpr H Null() noexcept
{
    return nullptr;
}
inline HANDLE InvalidHandle() noexcept
{
    return INVALID_HANDLE_VALUE;
}
}  // namespace handle_values

using UniqueRegKey = UniqueHandle<HandleTraitsOf<HKEY, handle_values::Null<HKEY>, RegCloseKey>>;
// CreateFile's handles: INVALID_HANDLE_VALUE when the file did not open.
using UniqueFile = UniqueHandle<HandleTraitsOf<HANDLE, handle_values::InvalidHandle, CloseHandle>>;
// Events, mutexes, processes: null when they did not open.
using UniqueKernelHandle = UniqueHandle<HandleTraitsOf<HANDLE, handle_values::Null<HANDLE>, CloseHandle>>;
using UniqueFindHandle = UniqueHandle<HandleTraitsOf<HANDLE, handle_values::InvalidHandle, FindClose>>;
using UniqueLibrary = UniqueHandle<HandleTraitsOf<HMODULE, handle_values::Null<HMODULE>, FreeLibrary>>;
using UniqueMenu = UniqueHandle<HandleTraitsOf<HMENU, handle_values::Null<HMENU>, DestroyMenu>>;
// Movable global memory, such as the printer choice of the print set-up dialog.
using UniqueGlobal = UniqueHandle<HandleTraitsOf<HGLOBAL, handle_values::Null<HGLOBAL>, GlobalFree>>;

namespace handle_values {
template <class H>
inline void DeleteGdiObject(H object) noexcept
{
    DeleteObject(object);
}
}  // namespace handle_values

template <class H>
using UniqueGdiObject =
    UniqueHandle<HandleTraitsOf<H, handle_values::Null<H>, handle_values::DeleteGdiObject<H>>>;
using UniqueBitmap = UniqueGdiObject<HBITMAP>;
// A device context made for a device (a printer's, from the print dialog): DeleteDC.
using UniqueDC = UniqueHandle<HandleTraitsOf<HDC, handle_values::Null<HDC>, DeleteDC>>;

// The image lists a control has not taken over yet.
using UniqueImageList =
    UniqueHandle<HandleTraitsOf<HIMAGELIST, handle_values::Null<HIMAGELIST>, ImageList_Destroy>>;
