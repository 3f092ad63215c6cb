/*
 * Registers a window with OLE as a drop target and turns the interface calls into virtual
 * handlers, which by default pass them to the window when it is a view. m_dataObject holds the
 * dragged data from DragEnter until DragLeave, Drop or Revoke. Handlers answer with the effect
 * they want, and the interface methods cut it down to those the source allows. Register must come
 * first, and one object serves one window at a time.
 */
#include "platform/afx/cf_ole_drop_target.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_system_calls.h"
#include "platform/afx/cf_view.h"

CF_IMPLEMENT_CLASS(CfOleDropTarget, CfCmdTarget)

namespace {

// The run-time class is checked before the cast; a null window or one that is no view gives
// nullptr, which the handlers treat as a refusal.
CfView* AsView(CfWnd* pWnd) {
  return pWnd != nullptr && pWnd->IsKindOf(CF_CLASS(CfView)) ? static_cast<CfView*>(pWnd) : nullptr;
}

}  // namespace

CfOleDropTarget::CfOleDropTarget() : m_pWnd(nullptr), m_hWnd(nullptr), m_xDropTarget(this) {}

CfOleDropTarget::~CfOleDropTarget() { Revoke(); }

BOOL CfOleDropTarget::Register(CfWnd* pWnd) {
  // A second window is refused until Revoke has cleared m_hWnd, and the window must already have
  // its handle.
  if (m_hWnd != nullptr || pWnd == nullptr || pWnd->m_hWnd == nullptr) return FALSE;
  CfApp* pApp = CfGetApp();
  if (pApp == nullptr || !pApp->InitOle()) return FALSE;
  // The members are set only after this succeeds, so a failed registration leaves the object free
  // for another try.
  if (FAILED(CfSysRegisterDragDrop(pWnd->m_hWnd, GetDropTarget()))) return FALSE;
  m_pWnd = pWnd;
  m_hWnd = pWnd->m_hWnd;
  if (CfView* pView = AsView(pWnd)) pView->m_pDropTarget = this;
  return TRUE;
}

void CfOleDropTarget::Revoke() {
  // m_hWnd marks the registration, so repeated calls and the destructor's call after an explicit
  // Revoke do nothing.
  if (m_hWnd == nullptr) return;
  CfSysRevokeDragDrop(m_hWnd);
  // This calls into the window object, which must therefore still exist when a registered target
  // is revoked or destroyed.
  if (CfView* pView = AsView(m_pWnd)) {
    // The view may point to another target by now, and that link is left alone.
    if (pView->m_pDropTarget == this) pView->m_pDropTarget = nullptr;
  }
  m_dataObject.Release();
  m_pWnd = nullptr;
  m_hWnd = nullptr;
}

DWORD CfOleDropTarget::OnDragEnter(CfWnd* pWnd, CfOleDataObject* pDataObject, DWORD dwKeyState,
                                   CfPoint point) {
  CfView* pView = AsView(pWnd);
  return pView != nullptr ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DWORD CfOleDropTarget::OnDragOver(CfWnd* pWnd, CfOleDataObject* pDataObject, DWORD dwKeyState,
                                  CfPoint point) {
  CfView* pView = AsView(pWnd);
  return pView != nullptr ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void CfOleDropTarget::OnDragLeave(CfWnd* pWnd) {
  if (CfView* pView = AsView(pWnd)) pView->OnDragLeave();
}

BOOL CfOleDropTarget::OnDrop(CfWnd* pWnd, CfOleDataObject* pDataObject, DWORD dropEffect,
                             CfPoint point) {
  CfView* pView = AsView(pWnd);
  return pView != nullptr && pView->OnDrop(pDataObject, dropEffect, point);
}

IDropTarget* CfOleDropTarget::GetDropTarget() { return &m_xDropTarget; }

// OLE gives screen coordinates, while the handlers get them relative to the window's client area.
// Without a registered window the point stays as it came.
CfPoint CfOleDropTarget::ClientPoint(POINTL pt) const {
  CfPoint point(pt.x, pt.y);
  if (m_hWnd != nullptr) ScreenToClient(m_hWnd, &point);
  return point;
}

STDMETHODIMP CfOleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObject, DWORD grfKeyState,
                                                     POINTL pt, DWORD* pdwEffect) {
  CfOleDropTarget& target = *m_pOwner;
  // Takes a reference of its own, because DragOver gets no data object and works with the one kept
  // here.
  target.m_dataObject.Attach(pDataObject);
  *pdwEffect &=
      target.OnDragEnter(target.m_pWnd, &target.m_dataObject, grfKeyState, target.ClientPoint(pt));
  return S_OK;
}

STDMETHODIMP CfOleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt,
                                                    DWORD* pdwEffect) {
  CfOleDropTarget& target = *m_pOwner;
  if (target.m_dataObject.GetIDataObject() == nullptr) {
    *pdwEffect = DROPEFFECT_NONE;  // no DragEnter before
    return S_OK;
  }
  *pdwEffect &=
      target.OnDragOver(target.m_pWnd, &target.m_dataObject, grfKeyState, target.ClientPoint(pt));
  return S_OK;
}

STDMETHODIMP CfOleDropTarget::XDropTarget::DragLeave() {
  CfOleDropTarget& target = *m_pOwner;
  target.OnDragLeave(target.m_pWnd);
  // Released only after the handler has run, so that the data is still held during OnDragLeave.
  target.m_dataObject.Release();
  return S_OK;
}

STDMETHODIMP CfOleDropTarget::XDropTarget::Drop(IDataObject* pDataObject, DWORD grfKeyState,
                                                POINTL pt, DWORD* pdwEffect) {
  CfOleDropTarget& target = *m_pOwner;
  // Drop brings the data object itself, so it does not depend on the one kept by DragEnter.
  target.m_dataObject.Attach(pDataObject);
  CfPoint point = target.ClientPoint(pt);
  // The effect as a move to this point says, then the drop with it; one not taken leaves.
  DWORD dwEffect =
      *pdwEffect & target.OnDragOver(target.m_pWnd, &target.m_dataObject, grfKeyState, point);
  // OnDrop is called only with an effect both sides accept. If the source allows copy and move (3)
  // and the view answers move (2), the drop goes ahead with 2; if only copy (1) is allowed, 1 & 2
  // is 0 and OnDragLeave is called instead.
  BOOL bTaken = dwEffect != DROPEFFECT_NONE &&
                target.OnDrop(target.m_pWnd, &target.m_dataObject, dwEffect, point);
  if (!bTaken) target.OnDragLeave(target.m_pWnd);
  target.m_dataObject.Release();
  *pdwEffect = bTaken ? dwEffect : DROPEFFECT_NONE;
  return S_OK;
}
