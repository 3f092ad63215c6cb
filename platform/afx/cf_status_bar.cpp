/*
 * Wraps the system status bar control as a frame's control bar. Create lets the control choose its
 * height, records it and then fixes the size, so that CalcHeight can report it to the layout. Pane
 * texts are kept by the control and are set and read through its messages.
 */
#include "platform/afx/cf_status_bar.h"

#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/cf_system_calls.h"

CF_IMPLEMENT_CLASS(CfStatusBar, CfControlBar)

CfStatusBar::CfStatusBar() : m_nHeight(0) {}

BOOL CfStatusBar::Create(CfWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CfSysInitCommonControls(ICC_BAR_CLASSES)) return FALSE;
  // Made without CCS_NORESIZE the control takes the height its font needs; from then on
  // the frame places it.
  if (!CreateBar(STATUSCLASSNAMEA, CCS_NOPARENTALIGN | CCS_NODIVIDER, dwStyle, pParentWnd, nID)) {
    return FALSE;
  }
  CfRect rect;
  GetWindowRect(&rect);
  // Taken before CCS_NORESIZE is set, while the height is still the control's own; the menu height
  // stands in if the control reports none.
  m_nHeight = rect.Height() > 0 ? rect.Height() : GetSystemMetrics(SM_CYMENU) + 4;
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(GetStyle() | CCS_NORESIZE));
  // The frame lays out again now that m_nHeight is known.
  if (m_pDockSite != nullptr) m_pDockSite->RecalcLayout();
  return TRUE;
}

BOOL CfStatusBar::SetParts(const int* pRightEdges, int nParts) {
  return SendMessage(SB_SETPARTS, static_cast<WPARAM>(nParts),
                     reinterpret_cast<LPARAM>(pRightEdges)) != FALSE;
}

BOOL CfStatusBar::SetPaneText(int nIndex, const char* lpszText) {
  int nParts = static_cast<int>(SendMessage(SB_GETPARTS, 0, 0));
  // A count of 0 is treated as one pane, so index 0 stays valid. The check also keeps large
  // indexes out of the bits of wParam that select a drawing style.
  if (nIndex < 0 || nIndex >= (nParts > 0 ? nParts : 1)) return FALSE;
  return SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nIndex),
                     reinterpret_cast<LPARAM>(lpszText != nullptr ? lpszText : "")) != FALSE;
}

CfString CfStatusBar::GetPaneText(int nIndex) const {
  CfString text;
  int nParts = static_cast<int>(::SendMessageA(m_hWnd, SB_GETPARTS, 0, 0));
  if (nIndex < 0 || nIndex >= (nParts > 0 ? nParts : 1)) return text;
  // The low word is the length; the high word holds the drawing style.
  int nLength = LOWORD(::SendMessageA(m_hWnd, SB_GETTEXTLENGTHA, static_cast<WPARAM>(nIndex), 0));
  ::SendMessageA(m_hWnd, SB_GETTEXTA, static_cast<WPARAM>(nIndex),
                 reinterpret_cast<LPARAM>(text.GetBuffer(nLength)));
  // Sets the length from the NUL that the control wrote.
  text.ReleaseBuffer();
  return text;
}

int CfStatusBar::CalcHeight(int nWidth) { return m_nHeight + CfControlBar::CalcHeight(nWidth); }
