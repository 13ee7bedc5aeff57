// Ids of the texts the editing document and view show. The program's string table gives
// them (this header is usable from .rc files); without one the view shows its English
// text.
#pragma once

#define IDS_HTMLEDIT_RENDER_NO_MEMORY 0xF314  // the document is kept, but cannot be shown
