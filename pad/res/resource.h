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
