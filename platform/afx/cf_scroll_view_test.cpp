/*
 * Checks scrolling on a real frame window whose view paints one coloured spot at a known logical
 * place. The fixture fixes the client at 800 x 600 over an area of 2048 x 2048, and the expected
 * numbers follow from these sizes and from steps of 409 and 81. The tests cover clamping, bar
 * messages, point conversion with the resulting pixels, and an area that fits inside the window.
 */
#include "platform/afx/cf_scroll_view.h"

#include <gtest/gtest.h>

#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/cf_window_dc.h"

namespace {

constexpr COLORREF kSpot = RGB(0, 200, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// Paints white paper with a green spot at logical (700, 800)-(710, 810).
class CSpotView : public CfScrollView {
  CF_DECLARE_CREATABLE(CSpotView)

 public:
  // Draws in logical coordinates without regard to the scroll position, which the prepared context
  // adds. The paper goes first, since it would otherwise cover the spot.
  void OnDraw(CfDC* pDC) override {
    CfRect all(0, 0, 2048, 2048);
    pDC->FillSolidRect(&all, kPaper);
    CfRect spot(700, 800, 710, 810);
    pDC->FillSolidRect(&spot, kSpot);
  }
};

CF_IMPLEMENT_CREATABLE(CSpotView, CfScrollView)

// A top-level frame whose view has a client area of 800 x 600 pixels with both scroll bars.
class ScrollFixture : public testing::Test {
 protected:
  void SetUp() override {
    CfCreateContext context;
    // The frame creates the view from this class during Create, so the view is looked up by its
    // pane id afterwards.
    context.m_pNewViewClass = CF_CLASS(CSpotView);
    m_pFrame = new CfFrameWnd;
    ASSERT_TRUE(m_pFrame->Create("Scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CfRect(0, 0, 400, 300),
                                 nullptr, nullptr, &context));
    m_pView = static_cast<CSpotView*>(CfWnd::FromHandle(m_pFrame->GetDlgItem(kCfIdPaneFirst)));
    ASSERT_NE(m_pView, nullptr);
    m_pView->SetScrollSizes(MM_TEXT, CfSize(2048, 2048), CfSize(409, 409), CfSize(81, 81));
    // Make the view's client 800 x 600.
    for (int nTry = 0; nTry < 2; ++nTry) {
      CfRect frame, client;
      m_pFrame->GetWindowRect(&frame);
      m_pView->GetClientRect(&client);
      // The frame grows by what the client lacks; the second round makes up for any difference the
      // first resize leaves.
      m_pFrame->MoveWindow(0, 0, frame.Width() + 800 - client.Width(),
                           frame.Height() + 600 - client.Height());
    }
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT in SetUp, when the view may not exist.
    if (m_pFrame != nullptr) m_pFrame->DestroyWindow();
  }
  CfSize ClientSize() const {
    CfRect client;
    m_pView->GetClientRect(&client);
    return client.Size();
  }

  CfFrameWnd* m_pFrame = nullptr;
  CSpotView* m_pView = nullptr;
};

TEST_F(ScrollFixture, ScrollsToAPositionInsideTheAreaAndBarsFollow) {
  // The limits below hold only for this client size, so a different one ends the test here.
  ASSERT_EQ(ClientSize(), CfSize(800, 600));
  EXPECT_EQ(m_pView->GetTotalSize(), CfSize(2048, 2048));
  EXPECT_EQ(m_pView->GetPageSize(), CfSize(409, 409));
  EXPECT_EQ(m_pView->GetLineSize(), CfSize(81, 81));

  struct Case {
    CfPoint target;
    CfPoint position;
  };
  // The largest position is (2048 - 800, 2048 - 600) = (1248, 1448); each axis is clamped by
  // itself, so (5000, 10) keeps its 10.
  const Case cases[] = {
      {{624, 724}, {624, 724}},
      {{-5, 3000}, {0, 2048 - 600}},
      {{5000, 10}, {2048 - 800, 10}},
  };
  for (const Case& c : cases) {
    m_pView->ScrollToPosition(c.target);
    EXPECT_EQ(m_pView->GetScrollPosition(), c.position);
    EXPECT_EQ(GetScrollPos(m_pView->m_hWnd, SB_HORZ), c.position.x);
    EXPECT_EQ(GetScrollPos(m_pView->m_hWnd, SB_VERT), c.position.y);
  }
}

TEST_F(ScrollFixture, TheBarsStepByLinesAndPages) {
  m_pView->ScrollToPosition(CfPoint(624, 724));
  struct Step {
    UINT message;
    WORD nCode;
    CfPoint position;
  };
  // The steps build on one another: 724 + 81 = 805, 805 - 409 = 396, 624 - 81 = 543, 543 + 409 =
  // 952. SB_BOTTOM asks for 2048 and is held at 1248.
  const Step steps[] = {
      {WM_VSCROLL, SB_LINEDOWN, {624, 805}}, {WM_VSCROLL, SB_PAGEUP, {624, 396}},
      {WM_HSCROLL, SB_LINEUP, {543, 396}},   {WM_HSCROLL, SB_PAGEDOWN, {952, 396}},
      {WM_VSCROLL, SB_TOP, {952, 0}},        {WM_HSCROLL, SB_BOTTOM, {1248, 0}},
  };
  for (const Step& step : steps) {
    m_pView->SendMessage(step.message, MAKEWPARAM(step.nCode, 0), 0);
    EXPECT_EQ(m_pView->GetScrollPosition(), step.position) << "code " << step.nCode;
  }
}

TEST_F(ScrollFixture, APreparedContextConvertsBetweenClientAndLogicalPoints) {
  m_pView->ScrollToPosition(CfPoint(624, 724));
  CfClientDC dc(m_pView);
  m_pView->OnPrepareDC(&dc);
  CfPoint point(634, 744);
  dc.LPtoDP(&point);
  EXPECT_EQ(point, CfPoint(10, 20));
  // The client rectangle moves by the position: 0 + 624 and 0 + 724 at the top left, 800 + 624 and
  // 600 + 724 at the bottom right.
  CfRect rect(0, 0, 800, 600);
  dc.DPtoLP(&rect);
  EXPECT_EQ(rect, CfRect(624, 724, 1424, 1324));

  // The painting lands where the conversion says.
  m_pView->Invalidate(FALSE);
  // Paints at once, so that the pixels can be read next.
  m_pView->UpdateWindow();
  // A fresh context without OnPrepareDC, so GetPixel takes client coordinates. The spot starts at
  // client (76, 76); its right and bottom edges are exclusive, so (86, 86) is paper.
  CfClientDC screen(m_pView);
  EXPECT_EQ(screen.GetPixel(700 - 624, 800 - 724), kSpot);
  EXPECT_EQ(screen.GetPixel(710 - 624, 810 - 724), kPaper);
}

TEST_F(ScrollFixture, AnAreaSmallerThanTheWindowDoesNotScroll) {
  m_pView->ScrollToPosition(CfPoint(624, 724));
  // Both limits become negative, which brings the position back from (624, 724) to the origin.
  m_pView->SetScrollSizes(MM_TEXT, CfSize(300, 200));
  EXPECT_EQ(m_pView->GetScrollPosition(), CfPoint(0, 0));
  EXPECT_EQ(m_pView->GetPageSize(), CfSize(30, 20)) << "a tenth of the area";
  EXPECT_EQ(m_pView->GetLineSize(), CfSize(3, 2)) << "a tenth of the page";
  m_pView->ScrollToPosition(CfPoint(50, 50));
  EXPECT_EQ(m_pView->GetScrollPosition(), CfPoint(0, 0));
  // Another mapping than MM_TEXT changes nothing.
  m_pView->SetScrollSizes(MM_LOMETRIC, CfSize(4000, 4000));
  EXPECT_EQ(m_pView->GetTotalSize(), CfSize(300, 200));
}

}  // namespace
