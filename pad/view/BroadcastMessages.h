// The three broadcast messages other programs of the product send, registered by name
// when the program starts (0 when a registration failed: such an entry matches nothing).
#pragma once
#include <windows.h>

extern UINT g_kqBroadcastCloseAllUserDict;  // "KQ_BROADCAST_CLOSE_ALL_USER_DICT"
extern UINT g_kqBroadcastCloseAllUserTmdb;  // "KQ_BROADCAST_CLOSE_ALL_USER_TMDB"
extern UINT g_kqBroadcastTranSetupChanged;  // "KQ_BROADCAST_TRAN_SETUP_CHANGED"
