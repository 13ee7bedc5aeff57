// Ids that the class library and the programs' resources share (usable from .rc files).
#pragma once

#define AFX_IDS_APP_TITLE 57344
#define ID_APP_ABOUT 57664
#define ID_HELP 57670

// Status bar: the idle prompt of pane 0 and the key indicators.
#define AFX_IDS_IDLEMESSAGE 57345
#define ID_SEPARATOR 0
#define ID_INDICATOR_CAPS 59137
#define ID_INDICATOR_NUM 59138
#define ID_INDICATOR_SCRL 59139
