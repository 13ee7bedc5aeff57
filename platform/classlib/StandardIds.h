// Ids that the class library and the programs' resources share (usable from .rc files).
#pragma once

#define AFX_IDS_APP_TITLE 57344
#define AFX_IDS_UNTITLED 57347
#define ID_APP_ABOUT 57664
#define ID_HELP 57670

// The document commands.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_CLOSE 57602
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_PRINT_SETUP 57606
#define ID_FILE_PRINT 57607
#define ID_FILE_MRU_FILE1 57616

// The edit commands.
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_SELECT_ALL 57642
#define ID_EDIT_UNDO 57643
// Status bar: the idle prompt of pane 0 and the key indicators.
#define AFX_IDS_IDLEMESSAGE 57345
#define ID_SEPARATOR 0
#define ID_INDICATOR_CAPS 59137
#define ID_INDICATOR_NUM 59138
#define ID_INDICATOR_SCRL 59139
