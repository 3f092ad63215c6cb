// CfScrollView: a view over a logical area larger than its window, with scroll bars. The
// view's drawing uses logical coordinates (MM_TEXT: one unit a pixel, y downwards) of the
// whole area; OnPrepareDC moves the viewport origin by the scroll position, so that
//   client point = logical point - scroll position,
// and a context prepared so converts between the two with CfDC::LPtoDP and DPtoLP.
#pragma once

#include "platform/afx/cf_view.h"

class CF_API CfScrollView : public CfView {
  CF_DECLARE_CLASS(CfScrollView)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CfScrollView();

  // The logical area (sizeTotal), the step of a page (a click beside a bar's thumb) and of
  // a line (a click on a bar's arrow). A zero page is a tenth of the area, a zero line a
  // tenth of the page. nMapMode must be MM_TEXT, the one mapping of the library: any other
  // leaves the sizes as they were. The position is kept inside the new area.
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, SIZE sizePage = CfSize(),
                      SIZE sizeLine = CfSize());
  CfSize GetTotalSize() const { return m_sizeTotal; }
  CfSize GetPageSize() const { return m_sizePage; }
  CfSize GetLineSize() const { return m_sizeLine; }

  // The logical point shown at the window's top-left corner.
  CfPoint GetScrollPosition() const { return m_ptPosition; }
  // Scrolls so that the logical point is at the top-left corner, kept between (0, 0) and
  // the area's size less the client size; what comes into view is painted.
  void ScrollToPosition(POINT point);

  // MM_TEXT, viewport origin at minus the scroll position.
  void OnPrepareDC(CfDC* pDC) override;

 protected:
  void OnSize(UINT nType, int cx, int cy);
  LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
  // Sets both bars from the sizes and the client size.
  void UpdateBars();

 private:
  // The position that a scroll-bar request nCode moves the bar nBar to.
  LONG ScrolledTo(int nBar, int nCode) const;

  CfSize m_sizeTotal;
  CfSize m_sizePage;
  CfSize m_sizeLine;
  CfPoint m_ptPosition;
  BOOL m_bInsideUpdate;
};
