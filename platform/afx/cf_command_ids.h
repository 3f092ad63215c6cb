// The library's standard command and window IDs. The command IDs are those that menus and
// toolbars of the host and the plug-ins use for the library's own commands: the library
// handles some of them (saving and closing documents, the window arrangement of the main
// frame, showing and hiding bars), the host the others.
#pragma once

#include "platform/afx/cf_api.h"

// Separator in a toolbar's button table (CfToolBar::SetButtons).
constexpr UINT kCfIdSeparator = 0;

constexpr UINT kCfIdFileNew = 57600;
constexpr UINT kCfIdFileOpen = 57601;
constexpr UINT kCfIdFileClose = 57602;   // CfDocument: asks to save, then closes
constexpr UINT kCfIdFileSave = 57603;    // CfDocument: saves under its path (asks for one)
constexpr UINT kCfIdFileSaveAs = 57604;  // CfDocument: asks for a path, then saves
constexpr UINT kCfIdFilePrintSetup = 57606;
constexpr UINT kCfIdFilePrint = 57607;
constexpr UINT kCfIdFilePrintPreview = 57609;
constexpr UINT kCfIdFileRecentFirst = 57616;
constexpr UINT kCfIdEditCopy = 57634;
constexpr UINT kCfIdEditCut = 57635;
constexpr UINT kCfIdEditPaste = 57637;
constexpr UINT kCfIdEditUndo = 57643;
constexpr UINT kCfIdWindowNew = 57648;
constexpr UINT kCfIdWindowArrange = 57649;   // CfMDIFrameWnd: arranges the icons
constexpr UINT kCfIdWindowCascade = 57650;   // CfMDIFrameWnd
constexpr UINT kCfIdWindowTileHorz = 57651;  // CfMDIFrameWnd
constexpr UINT kCfIdWindowTileVert = 57652;  // CfMDIFrameWnd
constexpr UINT kCfIdWindowSplit = 57653;
constexpr UINT kCfIdAppAbout = 57664;
constexpr UINT kCfIdAppExit = 57665;  // CfFrameWnd of the main window: closes it
constexpr UINT kCfIdHelpIndex = 57666;
constexpr UINT kCfIdHelpUsing = 57668;

// The window IDs of a frame's toolbar and status bar, which are also the commands of the
// "View" menu that show and hide them (CfFrameWnd).
constexpr UINT kCfIdToolBar = 59392;
constexpr UINT kCfIdStatusBar = 59393;
// The window ID of a frame's view.
constexpr UINT kCfIdPaneFirst = 59648;
// The command ID of the first MDI child in the "Window" menu; the others follow.
constexpr UINT kCfIdFirstMDIChild = 0xFF00;
