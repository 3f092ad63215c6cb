/*
 * Drives the system's status bar control, created as a child window with one part, through window
 * messages.
 */
#include "host/lumbra/status_bar.h"

#include <commctrl.h>

BOOL CStatusBar::Create(HWND hParent, UINT nID) {
  if (!CreateEx(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                hParent, nID)) {
    return FALSE;
  }
  int nRight = -1;  // one part, to the right edge
  SendMessage(SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&nRight));
  return TRUE;
}

void CStatusBar::SetText(const char* lpszText) {
  SendMessage(SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(lpszText));
}

CfString CStatusBar::GetText() const {
  HWND hWnd = m_hWnd;
  // Only the low word is the length; the high word tells how the text is drawn.
  int nLength = LOWORD(::SendMessageA(hWnd, SB_GETTEXTLENGTHA, 0, 0));
  CfString strText;
  ::SendMessageA(hWnd, SB_GETTEXTA, 0,
                 reinterpret_cast<LPARAM>(strText.GetBuffer(nLength)));
  strText.ReleaseBuffer();
  return strText;
}

int CStatusBar::Reposition() {
  // On WM_SIZE the control fits itself to its parent's bottom edge, so its height is measured
  // afterwards.
  SendMessage(WM_SIZE);
  RECT rc;
  ::GetWindowRect(m_hWnd, &rc);
  return rc.bottom - rc.top;
}
