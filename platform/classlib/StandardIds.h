// Ids that the class library and the programs' resources share (usable from .rc files).
#pragma once

#define AFX_IDS_APP_TITLE 57344
#define ID_APP_ABOUT 57664
#define ID_HELP 57670
