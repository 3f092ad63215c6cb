// CfCmdUI: one user-interface item of a command (a menu item, a toolbar button) while its
// state is brought up to date. The owner of the item makes one per item, sets m_nID, and
// calls DoUpdate with the target that routes the command; the update handler of the command
// (CF_ON_UPDATE_COMMAND_UI) says through Enable, SetCheck and SetText how the item looks.
//
//   void CPaletteView::OnUpdateInterpolate(CfCmdUI* pCmdUI) {
//     pCmdUI->Enable(m_nSelAnchor >= 0 && m_nSelEnd >= 0);
//   }
#pragma once

#include "platform/afx/cf_api.h"

class CfCmdTarget;

class CF_API CfCmdUI {
 public:
  CfCmdUI();
  virtual ~CfCmdUI();
  CfCmdUI(const CfCmdUI&) = delete;
  CfCmdUI& operator=(const CfCmdUI&) = delete;

  // Enables or greys the item. The base changes item m_nIndex of m_hMenu, when it has one.
  virtual void Enable(BOOL bOn = TRUE);
  // Clears (0), sets (1) or, for a button, makes indeterminate (2) the item's check mark.
  virtual void SetCheck(int nCheck = 1);
  // Replaces the item's text (a menu item's; a toolbar button has none to replace).
  virtual void SetText(const char* lpszText);

  // Brings the item up to date through pTarget's routing (OnCmdMsg). When no update handler
  // takes the item and bDisableIfNoHandler is TRUE, the item is enabled exactly when a
  // command handler of m_nID lies along the route. Returns TRUE when an update handler ran.
  BOOL DoUpdate(CfCmdTarget* pTarget, BOOL bDisableIfNoHandler);

  UINT m_nID;             // the command
  UINT m_nIndex;          // the item's position in its menu or bar
  HMENU m_hMenu;          // the menu that holds the item, or nullptr
  BOOL m_bEnableChanged;  // Enable was called during the update
};
