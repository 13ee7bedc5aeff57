/*
 * Registers the three broadcast ids by name at static initialization; the same name gives the same
 * id system-wide.
 */
#include "BroadcastMessages.h"

UINT g_kqBroadcastCloseAllUserDict = RegisterWindowMessageW(L"KQ_BROADCAST_CLOSE_ALL_USER_DICT");
UINT g_kqBroadcastCloseAllUserTmdb = RegisterWindowMessageW(L"KQ_BROADCAST_CLOSE_ALL_USER_TMDB");
UINT g_kqBroadcastTranSetupChanged = RegisterWindowMessageW(L"KQ_BROADCAST_TRAN_SETUP_CHANGED");
