/*
 * Turns each call into one message to the bound edit control, so the state lives in the control
 * and nothing is cached here.
 */
#include "platform/afx/cf_edit.h"

CF_IMPLEMENT_CREATABLE(CfEdit, CfWnd)

void CfEdit::SetSel(int nStart, int nEnd) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), static_cast<LPARAM>(nEnd));
}

void CfEdit::LimitText(int nMaxChars) {
  SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nMaxChars));
}

void CfEdit::SetReadOnly(BOOL bReadOnly) {
  SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly));
}

BOOL CfEdit::GetModify() const {
  return ::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0) != 0 ? TRUE : FALSE;
}
