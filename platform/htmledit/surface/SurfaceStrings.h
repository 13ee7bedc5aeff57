// Ids of the texts of the editing surface's small dialogs. The program's string table
// gives them (this header is usable from .rc files); without one the surface shows its
// English text.
#pragma once

#define IDS_HTMLEDIT_OK 0xF300
#define IDS_HTMLEDIT_CANCEL 0xF301
#define IDS_HTMLEDIT_LINK_CAPTION 0xF302
#define IDS_HTMLEDIT_LINK_ADDRESS 0xF303
#define IDS_HTMLEDIT_IMAGE_CAPTION 0xF304
#define IDS_HTMLEDIT_IMAGE_PATH 0xF305
#define IDS_HTMLEDIT_FONT_CAPTION 0xF306
#define IDS_HTMLEDIT_FONT_FACE 0xF307
#define IDS_HTMLEDIT_FONT_SIZE 0xF308
