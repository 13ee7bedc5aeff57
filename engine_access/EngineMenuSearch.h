// Looking things up in the engine menu: FindMenuItemByText, GetSubMenuTitleOfCommand.
#pragma once
#include <windows.h>

#include <string>

// Position of the first top-level item whose whole text equals `text`; -1 when none.
int FindMenuItemByText(HMENU menu, const wchar_t* text);
// The title of the first top-level submenu that directly holds command `id`; "" when none.
std::wstring GetSubMenuTitleOfCommand(HMENU menu, UINT id);
