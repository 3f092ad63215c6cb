// CfOleDropTarget: makes a window a target of drag and drop (RegisterDragDrop). While a drag
// is over the window the target asks, through its virtuals, what a drop there would do; for a
// view the base virtuals ask the view (CfView::OnDragEnter, OnDragOver, OnDragLeave, OnDrop),
// with the point in the window's client coordinates and the data as a CfOleDataObject. The
// answer is limited to the effects the source allows.
//
//   m_dropTarget.Register(this);  // in a view's OnInitialUpdate; revoked with the window
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_cmd_target.h"
#include "platform/afx/cf_com_interface.h"
#include "platform/afx/cf_geometry.h"
#include "platform/afx/cf_ole_data_object.h"

class CfWnd;

class CF_API CfOleDropTarget : public CfCmdTarget {
  CF_DECLARE_CLASS(CfOleDropTarget)

 public:
  CfOleDropTarget();
  // Revokes the registration.
  ~CfOleDropTarget() override;
  CfOleDropTarget(const CfOleDropTarget&) = delete;
  CfOleDropTarget& operator=(const CfOleDropTarget&) = delete;

  // Registers the target for pWnd's window, OLE initialised first through the application
  // object (CfApp::InitOle); a view keeps the target and revokes it when its window goes.
  // Returns FALSE when there is no application object, OLE cannot be initialised, this target
  // is registered already, or the system refused (a window registered by another target).
  BOOL Register(CfWnd* pWnd);
  // Ends the registration; does nothing when there is none.
  void Revoke();
  // The window registered for; nullptr when none.
  CfWnd* GetWindow() const { return m_pWnd; }

  // A drag enters the window, moves over it, leaves it, drops on it. The first two return
  // the effect a drop would have; OnDrop returns TRUE when the data was taken. The base asks
  // the view; a window that is no view takes nothing.
  virtual DWORD OnDragEnter(CfWnd* pWnd, CfOleDataObject* pDataObject, DWORD dwKeyState,
                            CfPoint point);
  virtual DWORD OnDragOver(CfWnd* pWnd, CfOleDataObject* pDataObject, DWORD dwKeyState,
                           CfPoint point);
  virtual void OnDragLeave(CfWnd* pWnd);
  virtual BOOL OnDrop(CfWnd* pWnd, CfOleDataObject* pDataObject, DWORD dropEffect, CfPoint point);

  // The target's IDropTarget, as the system's drag loop calls it.
  IDropTarget* GetDropTarget();

 private:
  // Its life is the target's.
  class XDropTarget : public CfComInterface<IDropTarget> {
   public:
    explicit XDropTarget(CfOleDropTarget* pOwner) : m_pOwner(pOwner) {}
    STDMETHODIMP DragEnter(IDataObject* pDataObject, DWORD grfKeyState, POINTL pt,
                           DWORD* pdwEffect) override;
    STDMETHODIMP DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* pDataObject, DWORD grfKeyState, POINTL pt,
                      DWORD* pdwEffect) override;

   private:
    CfOleDropTarget* m_pOwner;
  };

  // The screen point in the window's client coordinates.
  CfPoint ClientPoint(POINTL pt) const;

  CfWnd* m_pWnd;
  HWND m_hWnd;
  CfOleDataObject m_dataObject;  // the data of the drag in progress
  XDropTarget m_xDropTarget;
};
