/*
 * Wraps one menu handle that the object owns: LoadMenu and Attach fill m_hMenu only while it is
 * empty, Detach empties it, and the destructor destroys what is left. TrackPopup and UpdateItems
 * are static and take bare handles, so they also serve popups that no object holds.
 */
#include "platform/afx/cf_menu.h"

#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_wnd.h"

CF_IMPLEMENT_CLASS(CfMenu, CfObject)

CfMenu::CfMenu() : m_hMenu(nullptr) {}

CfMenu::~CfMenu() { DestroyMenu(); }

BOOL CfMenu::LoadMenu(UINT nIDResource) {
  if (m_hMenu != nullptr) return FALSE;
  LPCSTR lpszName = MAKEINTRESOURCEA(nIDResource);
  HINSTANCE hModule = CfFindResourceHandle(lpszName, RT_MENU);
  // A failed load yields nullptr, which Attach refuses, so it ends as FALSE with the object still
  // empty.
  return hModule != nullptr && Attach(::LoadMenuA(hModule, lpszName));
}

BOOL CfMenu::Attach(HMENU hMenu) {
  if (hMenu == nullptr || m_hMenu != nullptr) return FALSE;
  m_hMenu = hMenu;
  return TRUE;
}

HMENU CfMenu::Detach() {
  HMENU hMenu = m_hMenu;
  m_hMenu = nullptr;
  return hMenu;
}

// Detach clears m_hMenu before the system call, so a second call, or the destructor afterwards,
// finds nothing to destroy.
BOOL CfMenu::DestroyMenu() { return m_hMenu != nullptr && ::DestroyMenu(Detach()); }

HMENU CfMenu::GetSubMenu(int nPos) const { return ::GetSubMenu(m_hMenu, nPos); }

int CfMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

UINT CfMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }

UINT CfMenu::GetMenuState(UINT nID, UINT nFlags) const {
  return ::GetMenuState(m_hMenu, nID, nFlags);
}

BOOL CfMenu::TrackPopupMenu(UINT nFlags, int x, int y, CfWnd* pOwner) {
  return TrackPopup(m_hMenu, nFlags, x, y, pOwner);
}

BOOL CfMenu::TrackPopup(HMENU hPopup, UINT nFlags, int x, int y, CfWnd* pOwner) {
  if (hPopup == nullptr || pOwner == nullptr || pOwner->m_hWnd == nullptr) return FALSE;
  // The owner's WM_INITMENUPOPUP brings the items up to date (CfFrameWnd, CfView).
  return ::TrackPopupMenu(hPopup, nFlags, x, y, 0, pOwner->m_hWnd, nullptr);
}

void CfMenu::UpdateItems(HMENU hPopup, CfCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  // An invalid handle gives -1 here, and the loop does not run.
  int nCount = ::GetMenuItemCount(hPopup);
  for (int nPos = 0; nPos < nCount; ++nPos) {
    UINT nID = ::GetMenuItemID(hPopup, nPos);
    if (nID == 0 || nID == static_cast<UINT>(-1)) continue;  // a separator or a popup
    // A fresh object for each item keeps one item's update state from leaking into the next.
    CfCmdUI item;
    item.m_hMenu = hPopup;
    item.m_nIndex = static_cast<UINT>(nPos);
    item.m_nID = nID;
    item.DoUpdate(pTarget, bDisableIfNoHandler);
  }
}
