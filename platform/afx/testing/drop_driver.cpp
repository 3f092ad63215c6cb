/*
 * Calls a window's registered IDropTarget directly, in the order of a real drag.
 */
#include "platform/afx/testing/drop_driver.h"

IDropTarget* RegisteredDropTarget(HWND hWnd) {
  // Where the system keeps the target of a window of this process.
  return static_cast<IDropTarget*>(GetPropA(hWnd, "OleDropTargetInterface"));
}

DWORD DragOnto(HWND hWnd, IDataObject* pData, POINT point, DWORD dwAllowed, bool bDrop,
               DWORD dwKeyState) {
  IDropTarget* pTarget = RegisteredDropTarget(hWnd);
  if (pTarget == nullptr) return DROPEFFECT_NONE;
  ClientToScreen(hWnd, &point);
  POINTL screen = {point.x, point.y};
  DWORD dwEffect = dwAllowed;
  pTarget->DragEnter(pData, dwKeyState, screen, &dwEffect);
  // The effect goes in as what the source allows and comes back as the answer. Without the reset,
  // a refusal by DragEnter would reach DragOver as the allowed set.
  dwEffect = dwAllowed;
  pTarget->DragOver(dwKeyState, screen, &dwEffect);
  if (!bDrop) {
    pTarget->DragLeave();
    return dwEffect;
  }
  dwEffect = dwAllowed;
  // Releasing the button makes the drop, so only the other keys remain.
  pTarget->Drop(pData, dwKeyState & ~(MK_LBUTTON | MK_RBUTTON), screen, &dwEffect);
  return dwEffect;
}
