// CfView: the window in which a document is shown. A frame makes it from its class record
// (CfFrameWnd::CreateView) and joins it to the document of the creation context; the view
// paints the document through OnDraw, hears of the document's changes through OnUpdate and
// of its frame's activation through OnActivateView. Commands that reach the view go to its
// own map, then to its document's; a command from one of its own popup menus goes on to the
// frame. With a drop target registered for it (CfOleDropTarget) it receives drops through
// the OnDrag... and OnDrop virtuals.
//
// Views are made with new: a view deletes itself when its window is destroyed.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_wnd.h"

class CfDC;
class CfDocument;
class CfOleDataObject;
class CfOleDropTarget;
struct CfCreateContext;

class CF_API CfView : public CfWnd {
  CF_DECLARE_CLASS(CfView)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CfView();
  // Leaves its document.
  ~CfView() override;

  // Creates the view's window as child nID of pParentWnd, joined to pContext's document
  // (pContext may be nullptr). Returns FALSE when the system refused; the view is then gone
  // (it deletes itself, see m_bAutoDelete).
  BOOL Create(DWORD dwStyle, const RECT& rect, CfWnd* pParentWnd, UINT nID,
              CfCreateContext* pContext);

  // The document shown; nullptr for a view without one.
  CfDocument* GetDocument() const { return m_pDocument; }

  // Paints the document into pDC, prepared by OnPrepareDC.
  virtual void OnDraw(CfDC* pDC) = 0;
  // Prepares a context for drawing (mapping, origins); the base changes nothing.
  virtual void OnPrepareDC(CfDC* pDC);
  // Once, when the document is first shown in the view: the base calls OnUpdate.
  virtual void OnInitialUpdate();
  // The document changed (CfDocument::UpdateAllViews; pSender the view that changed it):
  // the base marks the whole view to be painted again.
  virtual void OnUpdate(CfView* pSender, LPARAM lHint, CfObject* pHint);
  // The view becomes (bActivate TRUE) or stops being the active view of its frame, or its
  // frame is activated or deactivated. The base gives an activated view the focus.
  virtual void OnActivateView(BOOL bActivate, CfView* pActivateView, CfView* pDeactiveView);

  // A drag enters the view, moves over it, leaves it, or drops on it, at point (client
  // coordinates) with the keys and buttons dwKeyState (MK_...). OnDragEnter and OnDragOver
  // return the effect the drop would have (DROPEFFECT_COPY, ...); OnDrop returns TRUE when
  // it took the data. The base: OnDragEnter answers as OnDragOver, which answers
  // DROPEFFECT_NONE; OnDrop takes nothing.
  virtual DWORD OnDragEnter(CfOleDataObject* pDataObject, DWORD dwKeyState, CfPoint point);
  virtual DWORD OnDragOver(CfOleDataObject* pDataObject, DWORD dwKeyState, CfPoint point);
  virtual void OnDragLeave();
  virtual BOOL OnDrop(CfOleDataObject* pDataObject, DWORD dropEffect, CfPoint point);

  // The view's own map, then its document's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  // A command that reached the view's window itself (one of its popup menus): the view's
  // route, then its frame's; the application's when it has no frame.
  BOOL RouteCommand(UINT nID, int nCode, void* pExtra);

  BOOL m_bAutoDelete;              // the view deletes itself when its window is destroyed
  CfOleDropTarget* m_pDropTarget;  // the target registered for the view, or nullptr

 protected:
  int OnCreate(CREATESTRUCTA* pCreate);
  void OnDestroy();
  void OnPaint();
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
  LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  CfDocument* m_pDocument;

 private:
  friend class CfDocument;
};
