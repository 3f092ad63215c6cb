/*
 * Reads and sets the check state through button messages, and clicks by sending the parent
 * BN_CLICKED, whose handler has run when Click returns.
 */
#include "platform/afx/cf_button.h"

CF_IMPLEMENT_CREATABLE(CfButton, CfWnd)

int CfButton::GetCheck() const {
  return static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0));
}

void CfButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }

void CfButton::Click() {
  ::SendMessageA(GetParent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(m_hWnd));
}
