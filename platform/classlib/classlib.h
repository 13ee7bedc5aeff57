// The class library: include this one header.
//   Object.h        CObject, CRuntimeClass, DECLARE_DYNAMIC / DECLARE_DYNCREATE
//   MessageMap.h    message-map entries and macros
//   CmdTarget.h     CCmdTarget (OnCmdMsg)
//   Wnd.h           CWnd, AfxRegisterWndClass
//   Dialog.h        CDialog; DataExchange.h: CDataExchange, DDX_Control
//   ListCtrl.h      CListCtrl
//   ComboBox.h      CComboBox; HotKeyCtrl.h: CHotKeyCtrl
//   PropertySheet.h CPropertySheet; PropertyPage.h: CPropertyPage
//   ColorDialog.h   CColorDialog
//   Brush.h         CBrush
//   PaintDC.h       CPaintDC
//   WinApp.h        CWinApp, AfxGetApp, AfxGetInstanceHandle, AfxGetResourceHandle, ...
//   AfxMessageBox.h AfxMessageBox
//   CString.h       CString
//   StandardIds.h   AFX_IDS_APP_TITLE, ID_HELP, ID_APP_ABOUT, ID_FILE_*, ID_EDIT_*, status-bar ids
//   CmdUI.h         CCmdUI; Menu.h: CMenu; Layout.h: the bar layout contract
//   Document.h      CDocument; View.h: CView; FrameWnd.h: CFrameWnd
//   DocTemplate.h   CDocTemplate, CSingleDocTemplate; CreateContext.h: CCreateContext
//   FileDialog.h    AfxDoPromptFileName
//   CurrentMessage.h AfxGetCurrentMessage
//   ControlBar.h    CControlBar, CBRS_* bar styles
//   ToolBar.h       CToolBar, CToolCmdUI; ReBar.h: CReBar; StatusBar.h: CStatusBar
//   CommandLineInfo.h CCommandLineInfo; RecentFileList.h: CRecentFileList
//   OleInit.h       AfxOleInit, AfxEnableControlContainer, COleMessageFilter
#pragma once
#include "AfxMessageBox.h"
#include "CString.h"
#include "CmdTarget.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "ListCtrl.h"
#include "MessageMap.h"
#include "Object.h"
#include "PaintDC.h"
#include "StandardIds.h"
#include "WinApp.h"
#include "Wnd.h"
#include "CmdUI.h"
#include "Menu.h"
#include "Layout.h"
#include "Brush.h"
#include "ColorDialog.h"
#include "ComboBox.h"
#include "HotKeyCtrl.h"
#include "PropertyPage.h"
#include "PropertySheet.h"
#include "CreateContext.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FileDialog.h"
#include "FrameWnd.h"
#include "View.h"
#include "CurrentMessage.h"
#include "ControlBar.h"
#include "ToolBar.h"
#include "ReBar.h"
#include "StatusBar.h"
#include "CommandLineInfo.h"
#include "OleInit.h"
#include "RecentFileList.h"
