#pragma once

#define IDR_MAINFRAME 128

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// About box (dialog template 100)
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_VERSION 1011
#define IDC_ABOUT_COPYRIGHT 1012

// Tool bars (custom resource type 241 with a bitmap of the same id)
#define IDR_TOOLBAR_FORMAT 133
#define IDR_TOOLBAR_TRANSLATE 135
#define RT_TOOLBAR_RESOURCE 241

// Commands of the translation tool bar
#define ID_TRANSLATE_ALL 32772
#define ID_SETTINGS 32775
#define ID_ENGINE_BUTTON 32841
#define ID_VIEW_MODE 32842
// Settings sheet pages (dialog templates 144, 146, 147)
#define IDD_DSTFONT_PAGE 144
#define IDD_SRCFONT_PAGE 146
#define IDD_DETAIL_PAGE 147
#define IDC_FONT_CHOOSE_COLOR 1001
#define IDC_FONT_BOLD 1007
#define IDC_FONT_ITALIC 1008
#define IDC_FONT_COLOR_SWATCH 1010
#define IDC_DETAIL_HOTKEY 1014
#define IDC_DETAIL_STARTUP 1015
#define IDC_DETAIL_IGNORE_QUOTATION 1016
#define IDC_DETAIL_QUOTATION_TEXT 1017
#define IDC_FONT_FACE 1018
#define IDC_FONT_SIZE 1019
#define IDC_DETAIL_QUOTATION_LABEL 1023
// Main frame (Frame.rc): menu 128 and the notification-area icon's menu 145
#define IDR_TRAYMENU 145
#define ID_TRAY_OPEN_WINDOW 32950
#define ID_TRAY_EXIT 32952
// The message shown when OLE cannot be initialised
#define IDS_OLE_INIT_FAILED 100
#define IDS_HOTKEY_REFUSED 101
#define IDS_HOTKEY_TAKEN 102
