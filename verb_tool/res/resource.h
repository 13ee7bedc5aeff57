#pragma once

#define IDR_MAINFRAME 128

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// About box (dialog template 100)
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_VERSION 1000
#define IDC_ABOUT_COPYRIGHT 1001

// Settings dialog (dialog template 102)
#define IDD_VERBSMITH_DIALOG 102
#define IDC_FILETYPE_LIST 1002
#define IDC_ABOUT 1003
// The about item of the dialog's system menu; a system command id keeps its lowest
// four bits free.
#define IDM_ABOUTBOX 0x0010

#define IDS_ABOUTBOX 20001
#define IDS_FILETYPE_ROW 20101
#define IDS_FILETYPE_HEADING 20102

#define IDS_LOAD_LIBRARY_FAILED 30001
#define IDS_REGISTER_FAILED 30002
#define IDS_UNREGISTER_FAILED 30003
#define IDS_DIALOG_FAILED 30004
