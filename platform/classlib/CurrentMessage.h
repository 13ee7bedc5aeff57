// AfxGetCurrentMessage: the thread's record of the window message being handled.
// Window dispatch and the window kit's subclass procedure set it for the length of a
// message and restore the outer one afterwards, so code deep inside a handler or a
// hook can see what it is answering.
#pragma once
#include <windows.h>

MSG* AfxGetCurrentMessage();
