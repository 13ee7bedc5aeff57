#pragma once

// The shell verb that starts Dreskel.exe.
#define IDS_VERB_MENU_TEXT 20103
#define IDS_VERB_KEY 20104
#define IDS_VERB_COMMAND 20105
