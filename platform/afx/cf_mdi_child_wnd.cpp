/*
 * Runs a document's frame inside the MDI client of a main frame. LoadFrame finds that main frame,
 * takes menu and accelerators from the document template or else from the resources, and creates
 * the window. From then on activation goes through the main frame, and OnMDIActivate swaps the
 * menu and tells the active view. Work that needs the main frame looks it up anew with GetMDIFrame
 * and allows for there being none.
 */
#include "platform/afx/cf_mdi_child_wnd.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_doc_template.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_mdi_frame_wnd.h"
#include "platform/afx/cf_menu.h"
#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_view.h"

CF_IMPLEMENT_CREATABLE(CfMDIChildWnd, CfFrameWnd)

CF_BEGIN_MESSAGE_MAP(CfMDIChildWnd, CfFrameWnd)
CF_ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
CF_END_MESSAGE_MAP()

CfMDIChildWnd::CfMDIChildWnd()
    : m_hMenuShared(nullptr), m_hAccelShared(nullptr), m_bOwnsMenu(FALSE) {}

// A template's menu is shared with its other frames and must outlive this one, so just a menu
// loaded by LoadFrame itself is destroyed.
CfMDIChildWnd::~CfMDIChildWnd() {
  if (m_bOwnsMenu && m_hMenuShared != nullptr) DestroyMenu(m_hMenuShared);
}

BOOL CfMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwStyle, CfWnd* pParentWnd,
                              CfCreateContext* pContext) {
  if (pParentWnd == nullptr && CfGetApp() != nullptr) pParentWnd = CfGetApp()->m_pMainWnd;
  CfMDIFrameWnd* pFrame = pParentWnd != nullptr && pParentWnd->IsKindOf(CF_CLASS(CfMDIFrameWnd))
                              ? static_cast<CfMDIFrameWnd*>(pParentWnd)
                              : nullptr;
  if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr) {
    // With m_bAutoDelete set the frame is gone when FALSE comes back, so the caller must not touch
    // it again.
    if (m_bAutoDelete) delete this;
    return FALSE;
  }
  m_nIDResource = nIDResource;
  CfDocTemplate* pTemplate = pContext != nullptr ? pContext->m_pNewDocTemplate : nullptr;
  if (pTemplate != nullptr && pTemplate->m_hMenuShared != nullptr) {
    m_hMenuShared = pTemplate->m_hMenuShared;
    m_hAccelShared = pTemplate->m_hAccelTable;
  } else {
    CfMenu menu;
    if (menu.LoadMenu(nIDResource)) {
      // Detach keeps the local CfMenu from destroying the handle at the end of the block; from
      // here the frame's destructor answers for it.
      m_hMenuShared = menu.Detach();
      m_bOwnsMenu = TRUE;
    }
    LPCSTR lpszName = MAKEINTRESOURCEA(nIDResource);
    if (HINSTANCE hModule = CfFindResourceHandle(lpszName, RT_ACCELERATOR)) {
      m_hAccelShared = LoadAcceleratorsA(hModule, lpszName);  // lives with the module
    }
  }
  CfLoadString(nIDResource, &m_strTitle);
  // The first line of the string is the title: "Colors\nPalette" becomes "Colors".
  int nEnd = m_strTitle.Find('\n');
  if (nEnd >= 0) m_strTitle = m_strTitle.Left(nEnd);
  CfRect rect(CW_USEDEFAULT, 0, 0, 0);  // placed by the MDI client
  // The parent is the MDI client, not the main frame's own window, as WS_EX_MDICHILD requires.
  return CreateFrame(WS_EX_MDICHILD, m_strTitle, dwStyle | WS_CHILD, rect, pFrame->m_hWndMDIClient,
                     0, pContext);
}

CfMDIFrameWnd* CfMDIChildWnd::GetMDIFrame() const {
  CfFrameWnd* pFrame = GetParentFrame();
  return pFrame != nullptr && pFrame->IsKindOf(CF_CLASS(CfMDIFrameWnd))
             ? static_cast<CfMDIFrameWnd*>(pFrame)
             : nullptr;
}

void CfMDIChildWnd::MDIActivate() {
  if (CfMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->MDIActivate(this);
}

// An MDI child has to be destroyed through its client window, which then takes it off its list and
// activates another child. Without a window or a main frame the plain way is used.
BOOL CfMDIChildWnd::DestroyWindow() {
  CfMDIFrameWnd* pFrame = GetMDIFrame();
  if (m_hWnd == nullptr || pFrame == nullptr) return CfFrameWnd::DestroyWindow();
  ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
  return TRUE;
}

BOOL CfMDIChildWnd::IsFrameActive() const {
  CfMDIFrameWnd* pFrame = GetMDIFrame();
  return pFrame != nullptr && pFrame->MDIGetActive() == this;
}

// Shown before it is activated; the last call paints it at once instead of waiting for the queue
// to run dry.
void CfMDIChildWnd::ActivateFrame() {
  ShowWindow(SW_SHOW);
  MDIActivate();
  UpdateWindow();
}

void CfMDIChildWnd::OnUpdateFrameTitle(CfDocument* pDoc) { SetWindowText(pDoc->GetTitle()); }

// MDI children need this default procedure in place of the usual one: it handles their activation,
// maximizing and system menu keys.
LRESULT CfMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CfMDIChildWnd::OnMDIActivate(WPARAM /*wParam*/, LPARAM lParam) {
  HWND hActivated = reinterpret_cast<HWND>(lParam);
  BOOL bActivate = hActivated == m_hWnd;
  CfMDIFrameWnd* pFrame = GetMDIFrame();
  // Both children get this message. When one gives way to another, the one losing activation
  // leaves the menu alone, since the new one sets its own. If none becomes active, lParam is null
  // and nullptr is passed in place of a child's menu.
  if (pFrame != nullptr && (bActivate || hActivated == nullptr)) {
    pFrame->MDISetMenu(bActivate ? m_hMenuShared : nullptr);
  }
  // The view hears of both gaining and losing activation, even when the menu wasn't touched.
  if (m_pViewActive != nullptr)
    m_pViewActive->OnActivateView(bActivate, m_pViewActive, m_pViewActive);
  return Default();
}
