// The settings command of the editing view: the settings sheet on the values in the
// registry, the hot key suspended while it is open, everything written back on OK.
#pragma once
#include "HotKey.h"
#include "classlib.h"

// `view` is the window the new hot key is registered for; it is registered only when
// the view has a parent frame (`parentFrame` not null).
void RunSettingsSheet(HotKey& hotKey, CWnd* view, CWnd* parentFrame);
