// How a frame lays out its bars and its view: the frame sends WM_SIZEPARENT to each
// child bar with the client rectangle still free; a bar takes its strip from that
// rectangle (top or bottom) and positions itself through the deferred-position
// handle. What is left goes to the pane with id AFX_IDW_PANE_FIRST (the view).
#pragma once
#include <windows.h>

constexpr UINT WM_SIZEPARENT = 0x0361;
// Sent by a bar whose size changed (a band added, a menu loaded) to its parent frame,
// which lays out its bars and view again.
constexpr UINT WM_RECALCPARENT = 0x0368;
// Posted to the main window to run the idle command update at once.
constexpr UINT WM_KICKIDLE = 0x036A;

constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_REBAR = 0xE804;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP = nullptr;   // null: only measure, do not move
    RECT rect{};           // the part of the parent's client area still free
    SIZE sizeTotal{};      // what the bars took so far
    BOOL bStretch = TRUE;  // bars stretch to the free width
};
