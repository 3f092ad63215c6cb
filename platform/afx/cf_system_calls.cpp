/*
 * Forwards calls to functions of comctl32.dll, comdlg32.dll and ole32.dll that are looked up by
 * name at run time. Each wrapper keeps the pointer in a function-local static, so the lookup runs
 * at its first call and the result stays for the rest of the process, a null one included: a
 * failed lookup is not tried again. With a null pointer a wrapper returns a failure value of its
 * own type, or does nothing if it returns none.
 */
#include "platform/afx/cf_system_calls.h"

#include "platform/afx/cf_system_import.h"

namespace {

using CreatePageFn = HPROPSHEETPAGE(WINAPI*)(LPCPROPSHEETPAGEA);
using DestroyPageFn = BOOL(WINAPI*)(HPROPSHEETPAGE);
using PropertySheetFn = INT_PTR(WINAPI*)(LPCPROPSHEETHEADERA);
using InitControlsFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
using GetFileNameFn = BOOL(WINAPI*)(LPOPENFILENAMEA);
using ExtendedErrorFn = DWORD(WINAPI*)();
using ChooseColorFn = BOOL(WINAPI*)(LPCHOOSECOLORA);
using OleInitializeFn = HRESULT(WINAPI*)(LPVOID);
using OleUninitializeFn = void(WINAPI*)();
using RegisterDragDropFn = HRESULT(WINAPI*)(HWND, IDropTarget*);
using RevokeDragDropFn = HRESULT(WINAPI*)(HWND);
using DoDragDropFn = HRESULT(WINAPI*)(IDataObject*, IDropSource*, DWORD, DWORD*);
using ReleaseStgMediumFn = void(WINAPI*)(STGMEDIUM*);

}  // namespace

HPROPSHEETPAGE CfSysCreatePropertySheetPage(const PROPSHEETPAGEA* pPage) {
  // CfSysFunction does not free the DLL it loads, so the stored pointer stays valid.
  static CreatePageFn pfn = CfSysFunctionAs<CreatePageFn>("comctl32.dll",
                                                          "CreatePropertySheetPageA");
  return pfn != nullptr ? pfn(pPage) : nullptr;
}

void CfSysDestroyPropertySheetPage(HPROPSHEETPAGE hPage) {
  static DestroyPageFn pfn = CfSysFunctionAs<DestroyPageFn>("comctl32.dll",
                                                            "DestroyPropertySheetPage");
  // If comctl32.dll cannot be loaded, CfSysCreatePropertySheetPage made no page either, and
  // nothing is left to destroy.
  if (pfn != nullptr) pfn(hPage);
}

BOOL CfSysInitCommonControls(DWORD dwClasses) {
  static InitControlsFn pfnInit = CfSysFunctionAs<InitControlsFn>("comctl32.dll",
                                                                  "InitCommonControlsEx");
  if (pfnInit == nullptr) return FALSE;
  // The system reads the structure's size from its first field; sizeof may name the variable
  // inside its own initialiser because it does not evaluate it.
  INITCOMMONCONTROLSEX controls = {sizeof(controls), dwClasses};
  return pfnInit(&controls);
}

INT_PTR CfSysPropertySheet(const PROPSHEETHEADERA* pHeader) {
  static PropertySheetFn pfn = CfSysFunctionAs<PropertySheetFn>("comctl32.dll", "PropertySheetA");
  // The window classes of the tabs and controls must be registered before the sheet is built. -1
  // is the error value of PropertySheetA itself, whereas 0 is an ordinary result.
  if (pfn == nullptr || !CfSysInitCommonControls(ICC_TAB_CLASSES | ICC_STANDARD_CLASSES)) {
    return -1;
  }
  return pfn(pHeader);
}

BOOL CfSysGetFileName(BOOL bOpen, OPENFILENAMEA* pOfn) {
  // Both functions are looked up at the first call, whichever dialog is wanted; they share one
  // signature, so bOpen just selects a pointer.
  static GetFileNameFn pfnOpen = CfSysFunctionAs<GetFileNameFn>("comdlg32.dll",
                                                                "GetOpenFileNameA");
  static GetFileNameFn pfnSave = CfSysFunctionAs<GetFileNameFn>("comdlg32.dll",
                                                                "GetSaveFileNameA");
  GetFileNameFn pfn = bOpen ? pfnOpen : pfnSave;
  // FALSE also means that the user cancelled. CfSysCommDlgExtendedError tells the cases apart: it
  // gives 0 after a cancel and a nonzero code after a failure.
  return pfn != nullptr ? pfn(pOfn) : FALSE;
}

BOOL CfSysChooseColor(CHOOSECOLORA* pChoose) {
  static ChooseColorFn pfn = CfSysFunctionAs<ChooseColorFn>("comdlg32.dll", "ChooseColorA");
  return pfn != nullptr ? pfn(pChoose) : FALSE;
}

DWORD CfSysCommDlgExtendedError() {
  static ExtendedErrorFn pfn = CfSysFunctionAs<ExtendedErrorFn>("comdlg32.dll",
                                                                "CommDlgExtendedError");
  return pfn != nullptr ? pfn() : CDERR_INITIALIZATION;
}

HRESULT CfSysOleInitialize() {
  static OleInitializeFn pfn = CfSysFunctionAs<OleInitializeFn>("ole32.dll", "OleInitialize");
  // The argument of OleInitialize is reserved and must be null. S_FALSE, for a thread already
  // initialised, is a success too and needs its own CfSysOleUninitialize.
  return pfn != nullptr ? pfn(nullptr) : CO_E_NOTINITIALIZED;
}

void CfSysOleUninitialize() {
  static OleUninitializeFn pfn = CfSysFunctionAs<OleUninitializeFn>("ole32.dll",
                                                                    "OleUninitialize");
  if (pfn != nullptr) pfn();
}

HRESULT CfSysRegisterDragDrop(HWND hWnd, IDropTarget* pDropTarget) {
  static RegisterDragDropFn pfn = CfSysFunctionAs<RegisterDragDropFn>("ole32.dll",
                                                                      "RegisterDragDrop");
  // The thread must have called CfSysOleInitialize before, or the system refuses. The system holds
  // a reference to the target until it is revoked.
  return pfn != nullptr ? pfn(hWnd, pDropTarget) : E_FAIL;
}

HRESULT CfSysRevokeDragDrop(HWND hWnd) {
  static RevokeDragDropFn pfn = CfSysFunctionAs<RevokeDragDropFn>("ole32.dll", "RevokeDragDrop");
  // Releases the reference taken at registration; call it while the window still exists.
  return pfn != nullptr ? pfn(hWnd) : E_FAIL;
}

HRESULT CfSysDoDragDrop(IDataObject* pDataObject, IDropSource* pDropSource, DWORD dwOKEffects,
                        DWORD* pdwEffect) {
  static DoDragDropFn pfn = CfSysFunctionAs<DoDragDropFn>("ole32.dll", "DoDragDrop");
  // The call returns when the drag has ended. Dropped and cancelled are both success codes, so
  // compare the result with DRAGDROP_S_DROP. On E_FAIL from here *pdwEffect is not written.
  return pfn != nullptr ? pfn(pDataObject, pDropSource, dwOKEffects, pdwEffect) : E_FAIL;
}

void CfSysReleaseStgMedium(STGMEDIUM* pMedium) {
  static ReleaseStgMediumFn pfn = CfSysFunctionAs<ReleaseStgMediumFn>("ole32.dll",
                                                                      "ReleaseStgMedium");
  // The system function frees the medium according to its type, or through its pUnkForRelease when
  // that is set.
  if (pfn != nullptr) pfn(pMedium);
}
