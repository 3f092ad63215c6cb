// CfMenu: a menu of the system, loaded from the resources of the module chain, and the
// popup menus shown at a point (context menus), whose commands go to an owner window of the
// library and are routed from there like any other command. Before a popup of a menu opens,
// its owner brings its items up to date through the update handlers (UpdateItems).
//
//   CfMenu menu;
//   if (menu.LoadMenu(141)) {
//     CfMenu::TrackPopup(menu.GetSubMenu(0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
//     menu.DestroyMenu();
//   }
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_object.h"

class CfCmdTarget;
class CfWnd;

class CF_API CfMenu : public CfObject {
  CF_DECLARE_CLASS(CfMenu)

 public:
  CfMenu();
  // Destroys the menu it holds (not one detached).
  ~CfMenu() override;
  CfMenu(const CfMenu&) = delete;
  CfMenu& operator=(const CfMenu&) = delete;

  // Menu nIDResource of the first module of the chain that has it (cf_module_chain.h).
  // Returns FALSE when none has it, or the object already holds a menu.
  BOOL LoadMenu(UINT nIDResource);
  // Takes the menu over. Returns FALSE for nullptr or when the object already holds one.
  BOOL Attach(HMENU hMenu);
  // Gives the menu up without destroying it. Returns it (nullptr when there was none).
  HMENU Detach();
  // Destroys the menu and its popups. Returns FALSE when there was none.
  BOOL DestroyMenu();
  HMENU GetSafeHmenu() const { return m_hMenu; }

  // The popup at position nPos, which stays the menu's; nullptr when that item has none.
  HMENU GetSubMenu(int nPos) const;
  // The number of items; -1 without a menu.
  int GetMenuItemCount() const;
  // The command of the item at nPos; 0 for a separator, -1 for a popup or no such item.
  UINT GetMenuItemID(int nPos) const;
  // The state (MF_GRAYED, MF_CHECKED, ...) of the item of command nID (nFlags MF_BYCOMMAND)
  // or position nID (MF_BYPOSITION); -1 when there is no such item.
  UINT GetMenuState(UINT nID, UINT nFlags) const;

  // Shows this menu, a popup, at screen point (x, y) and tracks it until it closes (see
  // TrackPopup).
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CfWnd* pOwner);
  // Shows hPopup at screen point (x, y) and tracks it until it closes; nFlags as the system's
  // TrackPopupMenu takes them (TPM_RIGHTBUTTON: the right button chooses too). Before it
  // opens, pOwner brings its items up to date; the chosen command reaches pOwner as
  // WM_COMMAND. Returns FALSE for nullptr arguments or when the system refused.
  static BOOL TrackPopup(HMENU hPopup, UINT nFlags, int x, int y, CfWnd* pOwner);

  // Brings every command item of hPopup up to date through pTarget's routing (see CfCmdUI);
  // with bDisableIfNoHandler, an item without an update handler is enabled exactly when its
  // command has a handler along the route. Separators and popups are left alone.
  static void UpdateItems(HMENU hPopup, CfCmdTarget* pTarget, BOOL bDisableIfNoHandler);

  HMENU m_hMenu;
};
