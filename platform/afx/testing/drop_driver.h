// Drives drag and drop onto windows of this thread without the system's modal drag loop: the
// drop target registered for a window (RegisterDragDrop) is called as the loop calls it, with
// the source's real IDataObject.
#pragma once

#include <windows.h>

// The drop target registered for hWnd; nullptr when none is.
IDropTarget* RegisteredDropTarget(HWND hWnd);

// Drags pData onto hWnd at point (client coordinates), the effects dwAllowed allowed and the
// keys dwKeyState held: DragEnter and DragOver there, then Drop (bDrop) or DragLeave. Returns
// the effect the target answered last: what the drop did (bDrop), or what it would do;
// DROPEFFECT_NONE also when the window has no target.
DWORD DragOnto(HWND hWnd, IDataObject* pData, POINT point, DWORD dwAllowed, bool bDrop,
               DWORD dwKeyState = MK_LBUTTON);
