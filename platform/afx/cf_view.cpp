/*
 * Ties a window to the document it shows, to its frame and to the command route. OnCreate joins
 * the document passed in the creation context, OnDestroy undoes the links to frame, drop target
 * and document, and PostNcDestroy deletes the object if it owns itself. Painting to the screen and
 * into a foreign device context both go through OnPrepareDC and then OnDraw. Commands and menu
 * updates share RouteCommand, which asks the view, its document, and then the frame or, without
 * one, the application.
 */
#include "platform/afx/cf_view.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/cf_menu.h"
#include "platform/afx/cf_ole_drop_target.h"
#include "platform/afx/cf_window_dc.h"

CF_IMPLEMENT_CLASS(CfView, CfWnd)

CF_BEGIN_MESSAGE_MAP(CfView, CfWnd)
CF_ON_WM_CREATE()
CF_ON_WM_DESTROY()
CF_ON_WM_PAINT()
CF_ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
CF_ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
CF_ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
CF_ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
CF_END_MESSAGE_MAP()

namespace {

// The route of a command from the view's own window (RouteCommand), as a target.
class CViewRoute : public CfCmdTarget {
 public:
  // Menu updating needs a target that follows the whole route. The view's own OnCmdMsg stops at
  // the document, so items handled by the frame would find no handler there.
  explicit CViewRoute(CfView* pView) : m_pView(pView) {}
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override {
    return m_pView->RouteCommand(nID, nCode, pExtra);
  }

 private:
  CfView* m_pView;
};

}  // namespace

// Deleting itself is the default, so a view that is a member or a local variable must have
// m_bAutoDelete cleared before its window goes.
CfView::CfView() : m_bAutoDelete(TRUE), m_pDropTarget(nullptr), m_pDocument(nullptr) {}

CfView::~CfView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);  // may delete the document
}

BOOL CfView::Create(DWORD dwStyle, const RECT& rect, CfWnd* pParentWnd, UINT nID,
                    CfCreateContext* pContext) {
  HWND hParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
  return CreateOrDelete(m_bAutoDelete, [&] {
    // The rectangle's corners become a position and a size: left 10 and right 110 give a width of
    // 100. pContext comes back in OnCreate as lpCreateParams.
    return CreateEx(0, nullptr, "", dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, hParent, nID, pContext);
  });
}

int CfView::OnCreate(CREATESTRUCTA* pCreate) {
  // -1 makes the creation fail, so the document gets the view only after the base class has
  // succeeded.
  if (CfWnd::OnCreate(pCreate) == -1) return -1;
  CfCreateContext* pContext = static_cast<CfCreateContext*>(pCreate->lpCreateParams);
  if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr) {
    pContext->m_pCurrentDoc->AddView(this);
  }
  return 0;
}

void CfView::OnDestroy() {
  CfFrameWnd* pFrame = GetParentFrame();
  // The frame must drop its pointer now, because the object may be deleted once the window is
  // gone.
  if (pFrame != nullptr && pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr, FALSE);
  // The drop registration belongs to the window and has to end while the window still exists.
  if (m_pDropTarget != nullptr) m_pDropTarget->Revoke();
  // A view without window shows nothing: it leaves the document, which may close with it.
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
  CfWnd::OnDestroy();
}

void CfView::PostNcDestroy() {
  // Nothing may touch the object after this.
  if (m_bAutoDelete) delete this;
}

void CfView::OnPaint() {
  CfPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

LRESULT CfView::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/) {
  CfDC dc;
  if (!dc.Attach(reinterpret_cast<HDC>(wParam))) return 0;
  // The device context belongs to the sender: its state is saved and restored around the drawing,
  // and Detach lets go of the handle before dc is destroyed.
  int nSaved = SaveDC(dc);
  OnPrepareDC(&dc);
  OnDraw(&dc);
  RestoreDC(dc, nSaved);
  dc.Detach();
  return 0;
}

LRESULT CfView::OnMouseActivate(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  LRESULT lResult = Default();  // the frame around it activates first
  CfFrameWnd* pFrame = GetParentFrame();
  if (pFrame != nullptr) pFrame->SetActiveView(this);
  return lResult;
}

LRESULT CfView::OnInitMenuPopup(WPARAM wParam, LPARAM lParam) {
  // A nonzero high word marks the window menu, whose items are the system's and not commands of
  // the program.
  if (!HIWORD(lParam)) {
    CfFrameWnd* pFrame = GetParentFrame();
    CViewRoute route(this);
    CfMenu::UpdateItems(reinterpret_cast<HMENU>(wParam), &route,
                        pFrame != nullptr ? pFrame->m_bAutoMenuEnable : TRUE);
  }
  return Default();
}

LRESULT CfView::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  CfFrameWnd* pFrame = GetParentFrame();
  // The frame gets the message unchanged, as if the menu were its own.
  if (pFrame != nullptr) pFrame->SendMessage(WM_MENUSELECT, wParam, lParam);
  return 0;
}

BOOL CfView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // lParam is 0 for menus and accelerators. An accelerator has 1 in the high word, which would
  // otherwise pass for a control's notification code.
  int nCode = lParam == 0 ? kCfCommand : HIWORD(wParam);
  return RouteCommand(LOWORD(wParam), nCode, nullptr);
}

BOOL CfView::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // The view comes before its document, so a handler in the view wins when both have one.
  if (CfWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra);
}

BOOL CfView::RouteCommand(UINT nID, int nCode, void* pExtra) {
  if (OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  CfFrameWnd* pFrame = GetParentFrame();
  // With a frame its answer is final; the application is asked directly just for a view outside a
  // frame.
  if (pFrame != nullptr) return pFrame->OnCmdMsg(nID, nCode, pExtra);
  CfApp* pApp = CfGetApp();
  return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra);
}

void CfView::OnPrepareDC(CfDC* /*pDC*/) {}

// The first update has no sender and no hint, so an override of OnUpdate must accept null for
// both.
void CfView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CfView::OnUpdate(CfView* /*pSender*/, LPARAM /*lHint*/, CfObject* /*pHint*/) {
  // The hint is ignored here, so the whole client area is erased and redrawn.
  Invalidate(TRUE);
}

void CfView::OnActivateView(BOOL bActivate, CfView* pActivateView, CfView* /*pDeactiveView*/) {
  // The focus is taken only if the view's top-level window is already the active one; otherwise
  // activating a view would pull the focus away from another window.
  if (bActivate && pActivateView == this && m_hWnd != nullptr &&
      GetActiveWindow() == GetAncestor(m_hWnd, GA_ROOT)) {
    SetFocus();
  }
}

DWORD CfView::OnDragEnter(CfOleDataObject* pDataObject, DWORD dwKeyState, CfPoint point) {
  // Entering counts as the first move, so a derived class that overrides OnDragOver answers both.
  return OnDragOver(pDataObject, dwKeyState, point);
}

DWORD CfView::OnDragOver(CfOleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/,
                         CfPoint /*point*/) {
  // Refuses the drop unless a derived class offers another effect.
  return DROPEFFECT_NONE;
}

void CfView::OnDragLeave() {}

BOOL CfView::OnDrop(CfOleDataObject* /*pDataObject*/, DWORD /*dropEffect*/, CfPoint /*point*/) {
  return FALSE;
}
