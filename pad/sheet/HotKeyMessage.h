// The hot key as the user reads it ("Ctrl+Alt+Q"), and the one message that tells the
// user the system refused it.
#pragma once
#include <windows.h>

#include "CString.h"

// `value`: hot-key control modifier flags in the high word, virtual key in the low word.
CString HotKeyName(DWORD value);

// The exclamation box naming the key that another program holds; nothing for a value
// without a key (none chosen).
void ShowHotKeyRefused(DWORD value);
// The same for a key pressed in the settings sheet's hot-key field.
void ShowHotKeyTaken(DWORD value);
