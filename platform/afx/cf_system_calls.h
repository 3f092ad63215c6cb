// The common-control, common-dialog and OLE calls of the system that the library makes, loaded
// from comctl32.dll, comdlg32.dll and ole32.dll at their first use: a program that shows no
// property sheet, bar or common dialog and takes no drop never loads those DLLs, and starts as
// fast as one without them.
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
// OleInitialize and OleUninitialize; OleInitialize answers CO_E_NOTINITIALIZED also when
// ole32.dll cannot be loaded.
HRESULT CfSysOleInitialize();
void CfSysOleUninitialize();
// RegisterDragDrop, RevokeDragDrop, DoDragDrop, ReleaseStgMedium; E_FAIL (nothing for
// ReleaseStgMedium) also when ole32.dll cannot be loaded.
HRESULT CfSysRegisterDragDrop(HWND hWnd, IDropTarget* pDropTarget);
HRESULT CfSysRevokeDragDrop(HWND hWnd);
HRESULT CfSysDoDragDrop(IDataObject* pDataObject, IDropSource* pDropSource, DWORD dwOKEffects,
                        DWORD* pdwEffect);
void CfSysReleaseStgMedium(STGMEDIUM* pMedium);
// CommDlgExtendedError; CDERR_INITIALIZATION when comdlg32.dll cannot be loaded.
DWORD CfSysCommDlgExtendedError();
