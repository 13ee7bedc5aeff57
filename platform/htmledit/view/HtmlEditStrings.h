// Ids of the texts the editing document and view show. The program's string table gives
// them (this header is usable from .rc files); without one the view shows its English
// text. The file texts hold %1 for the file's path.
#pragma once

#define IDS_HTMLEDIT_OPEN_FAILED 0xF310       // the file could not be read
#define IDS_HTMLEDIT_FILE_TOO_LARGE 0xF311    // the file is larger than the editor takes
#define IDS_HTMLEDIT_NOT_HTML 0xF312          // the file holds what HTML cannot
#define IDS_HTMLEDIT_SAVE_FAILED 0xF313       // the file could not be written
#define IDS_HTMLEDIT_RENDER_NO_MEMORY 0xF314  // the document is kept, but cannot be shown
#define IDS_HTMLEDIT_PASTE_NO_MEMORY 0xF315   // the clipboard's text is too large to paste
