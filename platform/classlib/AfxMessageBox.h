// AfxMessageBox: the application's message box, captioned with the application title.
#pragma once
#include <windows.h>

// `helpId` becomes the box's help context (WM_HELP to the owner when MB_HELP is given).
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text of string `promptId`; by default the string's id is the help context.
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
