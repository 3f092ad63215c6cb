/*
 * Hosts the system's MDI client inside a main window and passes the work on child windows to it as
 * WM_MDI messages. OnCreateClient makes the client and stores its handle in m_hWndMDIClient, on
 * which the other methods depend. The active child is asked from the client each time through
 * MDIGetActive and not remembered here, so command routing, key translation and idle updates
 * follow a change of child at once.
 */
#include "platform/afx/cf_mdi_frame_wnd.h"

#include "platform/afx/cf_mdi_child_wnd.h"

CF_IMPLEMENT_CREATABLE(CfMDIFrameWnd, CfFrameWnd)

CF_BEGIN_MESSAGE_MAP(CfMDIFrameWnd, CfFrameWnd)
CF_ON_COMMAND(kCfIdWindowCascade, OnWindowCascade)
CF_ON_COMMAND(kCfIdWindowTileHorz, OnWindowTileHorz)
CF_ON_COMMAND(kCfIdWindowTileVert, OnWindowTileVert)
CF_ON_COMMAND(kCfIdWindowArrange, OnWindowArrange)
CF_END_MESSAGE_MAP()

CfMDIFrameWnd::CfMDIFrameWnd() : m_hWndMDIClient(nullptr) {}

BOOL CfMDIFrameWnd::OnCreateClient(CREATESTRUCTA* /*pCreate*/, CfCreateContext* /*pContext*/) {
  // The popup is looked up in the menu the window has at this moment, so that menu must be
  // attached before the client is made. The children get IDs counting up from kCfIdFirstMDIChild,
  // which commands must not share.
  CLIENTCREATESTRUCT client = {FindWindowMenu(GetMenu(m_hWnd)), kCfIdFirstMDIChild};
  m_hWndMDIClient =
      CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                      m_hWnd, nullptr, GetModuleHandleA(nullptr), &client);
  return m_hWndMDIClient != nullptr;
}

HMENU CfMDIFrameWnd::FindWindowMenu(HMENU hMenu) {
  int nCount = hMenu != nullptr ? GetMenuItemCount(hMenu) : 0;
  for (int nPos = 0; nPos < nCount; ++nPos) {
    HMENU hPopup = GetSubMenu(hMenu, nPos);
    // Searching by command also looks into popups nested below hPopup, so the result is the
    // top-level popup even when the command sits deeper.
    if (hPopup != nullptr &&
        GetMenuState(hPopup, kCfIdWindowCascade, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
      return hPopup;
    }
  }
  return nullptr;
}

CfMDIChildWnd* CfMDIFrameWnd::MDIGetActive() const {
  if (m_hWndMDIClient == nullptr) return nullptr;
  CfWnd* pChild =
      FromHandle(reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)));
  // The class check makes the cast valid; an active child of another class counts as none.
  return pChild != nullptr && pChild->IsKindOf(CF_CLASS(CfMDIChildWnd))
             ? static_cast<CfMDIChildWnd*>(pChild)
             : nullptr;
}

void CfMDIFrameWnd::MDIActivate(CfWnd* pChild) {
  if (pChild != nullptr) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pChild->m_hWnd), 0);
  }
}

void CfMDIFrameWnd::MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }

void CfMDIFrameWnd::MDITile(UINT nType) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, nType, 0); }

void CfMDIFrameWnd::MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

void CfMDIFrameWnd::MDISetMenu(HMENU hMenu) {
  if (m_hWnd == nullptr || m_hWndMDIClient == nullptr) return;
  HMENU hShown = hMenu != nullptr ? hMenu : m_hMenuDefault;
  // Leaves the bar untouched when it already shows this menu, or when neither the caller nor the
  // frame has one to show.
  if (hShown == nullptr || GetMenu(m_hWnd) == hShown) return;
  ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hShown),
                 reinterpret_cast<LPARAM>(FindWindowMenu(hShown)));
  // The client swaps the menu but does not repaint the bar.
  DrawMenuBar(m_hWnd);
}

CfFrameWnd* CfMDIFrameWnd::GetActiveFrame() {
  CfMDIChildWnd* pChild = MDIGetActive();
  return pChild != nullptr ? static_cast<CfFrameWnd*>(pChild) : this;
}

BOOL CfMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  CfMDIChildWnd* pChild = MDIGetActive();
  // A command the child's route handles stops here, so a handler in this frame for the same
  // command does not run as well.
  if (pChild != nullptr && pChild->OnCmdMsgInside(nID, nCode, pExtra)) return TRUE;
  return CfFrameWnd::OnCmdMsg(nID, nCode, pExtra);
}

void CfMDIFrameWnd::OnIdleUpdateCmdUI() {
  CfFrameWnd::OnIdleUpdateCmdUI();
  if (CfMDIChildWnd* pChild = MDIGetActive()) pChild->OnIdleUpdateCmdUI();
}

BOOL CfMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // Messages other than keys return here and do not reach the base class's translation either.
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (m_hWndMDIClient != nullptr && TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
  CfMDIChildWnd* pChild = MDIGetActive();
  if (pChild != nullptr && pChild->m_hAccelShared != nullptr &&
      TranslateAcceleratorA(m_hWnd, pChild->m_hAccelShared, pMsg)) {
    return TRUE;
  }
  return CfFrameWnd::PreTranslateMessage(pMsg);
}

HWND CfMDIFrameWnd::GetLayoutClient() const { return m_hWndMDIClient; }

LRESULT CfMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // DefFrameProcA replaces the plain default procedure because it also activates a child chosen
  // from the window popup and passes focus to the client. Messages that arrive before the client
  // exists go through with a null client handle.
  return DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CfMDIFrameWnd::OnWindowCascade() { MDICascade(); }

void CfMDIFrameWnd::OnWindowTileHorz() { MDITile(MDITILE_HORIZONTAL); }

void CfMDIFrameWnd::OnWindowTileVert() { MDITile(MDITILE_VERTICAL); }

void CfMDIFrameWnd::OnWindowArrange() { MDIIconArrange(); }
