#pragma once

#define IDR_MAINFRAME 128

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// About box (dialog template 100)
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_VERSION 1011
#define IDC_ABOUT_COPYRIGHT 1012
