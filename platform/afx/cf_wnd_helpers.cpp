// CfWnd's thin wrappers over the system's window calls.
#include "platform/afx/cf_wnd.h"

void CfWnd::SetWindowText(const char* lpszText) { ::SetWindowTextA(m_hWnd, lpszText); }

CfString CfWnd::TextOfWindow(HWND hWnd) {
  CfString text;
  int nLength = hWnd != nullptr ? ::GetWindowTextLengthA(hWnd) : 0;
  if (nLength > 0) {
    int nCopied = ::GetWindowTextA(hWnd, text.GetBuffer(nLength), nLength + 1);
    text.ReleaseBuffer(nCopied);
  }
  return text;
}

CfString CfWnd::GetWindowText() const { return TextOfWindow(m_hWnd); }

HWND CfWnd::GetDlgItem(int nID) const { return ::GetDlgItem(m_hWnd, nID); }

void CfWnd::SetDlgItemText(int nID, const char* lpszText) {
  ::SetDlgItemTextA(m_hWnd, nID, lpszText);
}

CfString CfWnd::GetDlgItemText(int nID) const { return TextOfWindow(GetDlgItem(nID)); }

int CfWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

HWND CfWnd::GetParent() const { return ::GetParent(m_hWnd); }

LRESULT CfWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CfWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CfWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

BOOL CfWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }

BOOL CfWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

HWND CfWnd::SetFocus() { return ::SetFocus(m_hWnd); }
