/*
 * Brings one command's item up to date: DoUpdate sends the update code along the target's route,
 * and the handler it reaches calls Enable, SetCheck or SetText back on this object.
 */
#include "platform/afx/cf_cmd_ui.h"

#include "platform/afx/cf_cmd_target.h"

CfCmdUI::CfCmdUI() : m_nID(0), m_nIndex(0), m_hMenu(nullptr), m_bEnableChanged(FALSE) {}

CfCmdUI::~CfCmdUI() = default;

void CfCmdUI::Enable(BOOL bOn) {
  // Noted before the menu test, so DoUpdate also learns of the call when the item has no menu.
  m_bEnableChanged = TRUE;
  if (m_hMenu == nullptr) return;
  EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
}

void CfCmdUI::SetCheck(int nCheck) {
  if (m_hMenu == nullptr) return;
  CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
}

void CfCmdUI::SetText(const char* lpszText) {
  if (m_hMenu == nullptr) return;
  MENUITEMINFOA info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  // The field is not const because the structure also serves for reading text; setting only reads
  // it.
  info.dwTypeData = const_cast<char*>(lpszText);
  SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
}

BOOL CfCmdUI::DoUpdate(CfCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  m_bEnableChanged = FALSE;
  if (pTarget == nullptr) return FALSE;
  BOOL bHandled = pTarget->OnCmdMsg(m_nID, kCfUpdateCommandUI, this);
  // An Enable made along the route stands, even if the target answers FALSE.
  if (!bHandled && bDisableIfNoHandler && !m_bEnableChanged) {
    int nQuestion = 0;  // any pointer: only ask for a handler
    Enable(pTarget->OnCmdMsg(m_nID, kCfCommand, &nQuestion));
  }
  return bHandled;
}
