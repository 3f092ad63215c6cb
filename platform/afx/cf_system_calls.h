// The common-control and common-dialog calls of the system that the library makes, loaded
// from comctl32.dll and comdlg32.dll at their first use: a program that shows no property
// sheet, bar or common dialog never loads those DLLs, and starts as fast as one without them.
// Inside zorframe.dll only.
#pragma once

#include "platform/afx/cf_api.h"  // first: the Windows headers before commctrl.h

#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>

// InitCommonControlsEx for the classes dwClasses (ICC_BAR_CLASSES, ...), which registers their
// window classes. Returns FALSE also when comctl32.dll cannot be loaded.
BOOL CfSysInitCommonControls(DWORD dwClasses);
// CreatePropertySheetPageA; nullptr also when comctl32.dll cannot be loaded.
HPROPSHEETPAGE CfSysCreatePropertySheetPage(const PROPSHEETPAGEA* pPage);
// DestroyPropertySheetPage.
void CfSysDestroyPropertySheetPage(HPROPSHEETPAGE hPage);
// PropertySheetA, after the common controls are initialised; -1 also when comctl32.dll
// cannot be loaded.
INT_PTR CfSysPropertySheet(const PROPSHEETHEADERA* pHeader);
// GetOpenFileNameA (bOpen TRUE) or GetSaveFileNameA; FALSE also when comdlg32.dll cannot be
// loaded.
BOOL CfSysGetFileName(BOOL bOpen, OPENFILENAMEA* pOfn);
// ChooseColorA; FALSE also when comdlg32.dll cannot be loaded.
BOOL CfSysChooseColor(CHOOSECOLORA* pChoose);
// CommDlgExtendedError; CDERR_INITIALIZATION when comdlg32.dll cannot be loaded.
DWORD CfSysCommDlgExtendedError();
