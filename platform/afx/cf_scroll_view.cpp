/*
 * Keeps one scroll position and makes the bars, the pixels on screen and the drawing origin agree
 * with it. A scroll message becomes a wanted position, which ScrollToPosition clamps, stores and
 * shows by shifting the window's pixels; later painting goes through the origin set in
 * OnPrepareDC. New sizes and window resizes go through UpdateBars instead, which clamps the
 * position again and resets both bars.
 */
#include "platform/afx/cf_scroll_view.h"

#include <algorithm>

#include "platform/afx/cf_dc.h"

CF_IMPLEMENT_CLASS(CfScrollView, CfView)

CF_BEGIN_MESSAGE_MAP(CfScrollView, CfView)
CF_ON_WM_SIZE()
CF_ON_MESSAGE(WM_HSCROLL, OnHScroll)
CF_ON_MESSAGE(WM_VSCROLL, OnVScroll)
CF_END_MESSAGE_MAP()

namespace {

// The lower bound is applied last, so an area smaller than the client gives 0: with nMax = 300 -
// 800 = -500, a value of 50 becomes -500 and then 0.
LONG Clamp(LONG nValue, LONG nMax) { return std::max<LONG>(0, std::min(nValue, nMax)); }

}  // namespace

CfScrollView::CfScrollView() : m_bInsideUpdate(FALSE) {}

void CfScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, SIZE sizePage, SIZE sizeLine) {
  if (nMapMode != MM_TEXT) return;
  m_sizeTotal = CfSize(std::max<LONG>(sizeTotal.cx, 0), std::max<LONG>(sizeTotal.cy, 0));
  m_sizePage = CfSize(sizePage.cx != 0 ? sizePage.cx : m_sizeTotal.cx / 10,
                      sizePage.cy != 0 ? sizePage.cy : m_sizeTotal.cy / 10);
  // Integer division can reach 0, and with a zero line the arrows would not move: a default page
  // of 5 gives 5 / 10 = 0, raised to 1.
  m_sizeLine = CfSize(sizeLine.cx != 0 ? sizeLine.cx : std::max<LONG>(m_sizePage.cx / 10, 1),
                      sizeLine.cy != 0 ? sizeLine.cy : std::max<LONG>(m_sizePage.cy / 10, 1));
  UpdateBars();
}

void CfScrollView::ScrollToPosition(POINT point) {
  CfRect client;
  GetClientRect(&client);
  CfPoint target(Clamp(point.x, m_sizeTotal.cx - client.Width()),
                 Clamp(point.y, m_sizeTotal.cy - client.Height()));
  if (target == m_ptPosition) return;
  // Old minus new, because the content moves against the position: going from 624 to 705 shifts
  // the pixels by -81, to the left.
  int nDx = m_ptPosition.x - target.x;
  int nDy = m_ptPosition.y - target.y;
  // Stored before ScrollWindow, so that the uncovered strip is painted with the new origin.
  m_ptPosition = target;
  if (m_hWnd == nullptr) return;
  SetScrollPos(m_hWnd, SB_HORZ, target.x, TRUE);
  SetScrollPos(m_hWnd, SB_VERT, target.y, TRUE);
  ScrollWindow(m_hWnd, nDx, nDy, nullptr, nullptr);
}

void CfScrollView::OnPrepareDC(CfDC* pDC) {
  pDC->SetMapMode(MM_TEXT);
  pDC->SetViewportOrg(-m_ptPosition.x, -m_ptPosition.y);
  CfView::OnPrepareDC(pDC);
}

void CfScrollView::UpdateBars() {
  if (m_bInsideUpdate || m_hWnd == nullptr) return;
  m_bInsideUpdate = TRUE;  // a bar that comes or goes changes the client size (WM_SIZE)
  CfPoint before = m_ptPosition;
  // Twice: a bar shown or hidden by the first pass changes the client size of the second.
  for (int nPass = 0; nPass < 2; ++nPass) {
    CfRect client;
    GetClientRect(&client);
    const LONG nClient[2] = {client.Width(), client.Height()};
    const LONG nTotal[2] = {m_sizeTotal.cx, m_sizeTotal.cy};
    LONG* pPosition[2] = {&m_ptPosition.x, &m_ptPosition.y};
    for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
      *pPosition[nBar] = Clamp(*pPosition[nBar], nTotal[nBar] - nClient[nBar]);
      SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
      // The range includes nMax, and a bar stops at nMax - nPage + 1: 2047 - 800 + 1 = 1248, the
      // same limit as the clamp's 2048 - 800.
      info.nMax = std::max<LONG>(nTotal[nBar] - 1, 0);
      info.nPage = static_cast<UINT>(std::max<LONG>(nClient[nBar], 0));
      info.nPos = *pPosition[nBar];
      SetScrollInfo(m_hWnd, nBar, &info, TRUE);
    }
  }
  if (m_ptPosition != before) Invalidate(FALSE);
  m_bInsideUpdate = FALSE;
}

void CfScrollView::OnSize(UINT nType, int cx, int cy) {
  CfView::OnSize(nType, cx, cy);
  UpdateBars();
}

LONG CfScrollView::ScrolledTo(int nBar, int nCode) const {
  LONG nPosition = nBar == SB_HORZ ? m_ptPosition.x : m_ptPosition.y;
  LONG nPage = nBar == SB_HORZ ? m_sizePage.cx : m_sizePage.cy;
  LONG nLine = nBar == SB_HORZ ? m_sizeLine.cx : m_sizeLine.cy;
  switch (nCode) {
    case SB_LINEUP:
      return nPosition - nLine;
    case SB_LINEDOWN:
      return nPosition + nLine;
    case SB_PAGEUP:
      return nPosition - nPage;
    case SB_PAGEDOWN:
      return nPosition + nPage;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      // Past the last valid position on purpose; ScrollToPosition clamps it.
      return nBar == SB_HORZ ? m_sizeTotal.cx : m_sizeTotal.cy;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message itself carries only 16 bits of the thumb position, so the full value is asked
      // from the bar.
      SCROLLINFO info = {sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(m_hWnd, nBar, &info);
      return info.nTrackPos;
    }
    default:
      return nPosition;
  }
}

LRESULT CfScrollView::OnHScroll(WPARAM wParam, LPARAM /*lParam*/) {
  ScrollToPosition(CfPoint(ScrolledTo(SB_HORZ, LOWORD(wParam)), m_ptPosition.y));
  return 0;
}

LRESULT CfScrollView::OnVScroll(WPARAM wParam, LPARAM /*lParam*/) {
  ScrollToPosition(CfPoint(m_ptPosition.x, ScrolledTo(SB_VERT, LOWORD(wParam))));
  return 0;
}
