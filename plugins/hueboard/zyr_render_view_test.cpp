// The render view in a frame on the screen: its surface, layout, paint, timer and command.
#include "plugins/hueboard/zyr_render_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/cf_cmd_ui.h"
#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/palette_doc.h"
#include "plugins/hueboard/testing/render_view_fixture.h"
#include "plugins/hueboard/zor_logical_palette.h"

namespace {

using Texts = std::vector<std::string>;

// The record stores red, green and blue in that order, which is the order RGB takes.
COLORREF ColorOf(const ZorRgbPalette& palette, int nIndex) {
  const uint8_t* pColor = palette.GetColor(nIndex);
  return RGB(pColor[0], pColor[1], pColor[2]);
}

// Looks each class up by its name string, so it covers the registration as well as the record that
// CF_CLASS gives.
TEST(EditorClasses, AreMadeByTheirRecordsWithTheSystemsSchema) {
  struct Case {
    const CfClassRecord* pClass;
    const CfClassRecord* pBase;
  };
  for (const Case& c : {Case{CF_CLASS(CZyrRenderView), CF_CLASS(CfScrollView)},
                        Case{CF_CLASS(CPaletteDoc), CF_CLASS(CZyrPluginDoc)}}) {
    EXPECT_EQ(c.pClass->m_wSchema, 0xFFFFu) << c.pClass->m_lpszClassName;
    EXPECT_EQ(c.pClass->GetBaseClass(), c.pBase) << c.pClass->m_lpszClassName;
    std::unique_ptr<CfObject> pObject(CfClassRecord::CreateObject(c.pClass->m_lpszClassName));
    // Stops the test here, because the next line dereferences the object.
    ASSERT_NE(pObject, nullptr) << c.pClass->m_lpszClassName;
    EXPECT_TRUE(pObject->IsKindOf(c.pClass));
  }
}

// A test view over the test palette, shown with a client area of 800 x 600.
class RenderViewTest : public EditorTest {
 protected:
  // The view receives its palette only after it has been shown, so the layout is run again here to
  // get a surface. The host's messages are printed on failure because they name the step that went
  // wrong.
  void SetUp() override {
    m_pShown = std::make_unique<ShownView>(CF_CLASS(CTestRenderView), nullptr);
    ASSERT_NE(m_pShown->m_pView, nullptr);
    m_pView = static_cast<CTestRenderView*>(m_pShown->m_pView);
    m_pView->m_pRgbPalette = m_pPalette.get();
    ASSERT_EQ(m_pView->UpdateLayout(), 0) << ::testing::PrintToString(m_host.m_messages);
  }

  // The colour entry nIndex of the view's palette shows on the screen: exactly the record's on
  // a true-colour screen; what the palette device makes of it otherwise.
  COLORREF Shown(const ZorRgbPalette& palette, int nIndex) const {
    return ScreenIsPaletteDevice() ? m_pShown->EntryColor(nIndex) : ColorOf(palette, nIndex);
  }

  // Declared before m_pShown and so destroyed after it: the view borrows this palette and must not
  // outlive it.
  std::unique_ptr<ZorRgbPalette> m_pPalette{NewTestPalette()};
  std::unique_ptr<ShownView> m_pShown;
  CTestRenderView* m_pView = nullptr;
};

// The widths cover each kind of rounding: 803 needs one more pixel, 802 two, 401 three, and 800 is
// already a multiple of 4.
TEST_F(RenderViewTest, TheSurfaceIsTheClientAreaWithRowsOfWholeWords) {
  struct Case {
    int nWidth;
    int nSurfaceWidth;
  };
  for (const Case& c : {Case{803, 804}, Case{800, 800}, Case{802, 804}, Case{401, 404}}) {
    // No layout call follows, so the resize alone has to rebuild the surface.
    m_pShown->SetClientSize(c.nWidth, 300);
    ASSERT_EQ(m_pView->m_sizeClient, CfSize(c.nWidth, 300));
    ASSERT_NE(m_pView->m_pRenderBuffer, nullptr);
    EXPECT_EQ(m_pView->m_pRenderBuffer->width(), c.nSurfaceWidth) << c.nWidth;
    EXPECT_EQ(m_pView->m_pRenderBuffer->height(), 300);
    DIBSECTION section;
    // GetObject fills a whole DIBSECTION only for a DIB section; for an ordinary bitmap it would
    // return the smaller size of a BITMAP.
    ASSERT_EQ(GetObject(m_pView->m_hSection, sizeof(section), &section), sizeof(section));
    EXPECT_EQ(section.dsBm.bmWidth, c.nSurfaceWidth);
    EXPECT_EQ(section.dsBm.bmHeight, 300);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 8);
    EXPECT_EQ(section.dsBmih.biHeight, 300);  // bottom-up
    // The section, the view and the buffer must all name the same memory, or drawing would not
    // reach the screen.
    EXPECT_EQ(section.dsBm.bmBits, m_pView->m_pBits);
    EXPECT_EQ(m_pView->m_pRenderBuffer->data(), m_pView->m_pBits);
  }
  EXPECT_EQ(m_host.m_messages, Texts{});
}

// Covers zero in each dimension, a negative width and both at zero. The handle is compared
// afterwards because a refusal must come before the old section is freed.
TEST_F(RenderViewTest, ASurfaceWithoutAreaIsRefusedSilently) {
  HBITMAP hSection = m_pView->m_hSection;
  for (CfSize size : {CfSize(0, 600), CfSize(800, 0), CfSize(-4, 600), CfSize(0, 0)}) {
    EXPECT_EQ(m_pView->CreateRenderSurface(size.cx, size.cy), 1) << size.cx << " x " << size.cy;
  }
  EXPECT_EQ(m_pView->m_hSection, hSection);
  EXPECT_EQ(m_host.m_messages, Texts{});
}

TEST_F(RenderViewTest, WithoutASectionPaintsSaySoAndCopyNothingUntilTheNextSurface) {
  // A picture of 46000 x 46000 pixels, 2.1 GB, is more than a 32-bit process can map.
  EXPECT_EQ(m_pView->CreateRenderSurface(46000, 46000), 1);
  EXPECT_EQ(m_host.m_messages, Texts{"CZyrRenderView: CreateDIBSection() returned null handle\n"});
  // The old section was freed before the large one was attempted, so the failure leaves none.
  EXPECT_EQ(m_pView->m_hSection, nullptr);
  // Because the buffer is not null, the repaint below takes the path that reports the missing
  // section and does not try to build one.
  ASSERT_NE(m_pView->m_pRenderBuffer, nullptr);  // kept, over no memory
  EXPECT_EQ(m_pView->m_pRenderBuffer->data(), nullptr);
  m_host.m_messages.clear();
  // The counters are compared as differences, since showing the view may already have painted it.
  int nContents = m_pView->m_nContents;
  int nDrawOnDC = m_pView->m_nDrawOnDC;
  m_pShown->Repaint();
  EXPECT_EQ(m_host.m_messages, Texts{"CZyrRenderView: no DIBsection in redraw()\n"});
  EXPECT_EQ(m_pView->m_nContents, nContents);
  // DrawOnDC belongs to every paint that is not locked, whether or not a picture was copied.
  EXPECT_EQ(m_pView->m_nDrawOnDC, nDrawOnDC + 1);

  m_host.m_messages.clear();
  // A rebuild at the unchanged client size is enough to recover.
  EXPECT_EQ(m_pView->ResetRenderSurface(), 0);
  m_pShown->Repaint();
  EXPECT_EQ(m_pView->m_nContents, nContents + 1);
  EXPECT_EQ(m_pShown->BufferIndex(8, 8), 0);
  EXPECT_EQ(m_host.m_messages, Texts{});
}

TEST_F(RenderViewTest, TheLayoutCentresTheSceneOriginWithPagesAndLinesOfAFifth) {
  EXPECT_EQ(m_pView->m_sizeClient, CfSize(800, 600));
  EXPECT_EQ(m_pView->m_sizeVirtual, CfSize(2048, 2048));
  // Half of what does not fit in the window: (2048 - 800) / 2 = 624 and (2048 - 600) / 2 = 724.
  EXPECT_EQ(m_pView->GetScrollPosition(), CfPoint(624, 724));
  EXPECT_EQ(m_pView->GetTotalSize(), CfSize(2048, 2048));
  // A fifth in whole numbers: 2048 / 5 = 409 for a page, and 409 / 5 = 81 for a line.
  EXPECT_EQ(m_pView->GetPageSize(), CfSize(409, 409));
  EXPECT_EQ(m_pView->GetLineSize(), CfSize(81, 81));
  // The scene origin is view (1024, 1024); less the scroll position (624, 724) that is (400, 300),
  // the middle of the window.
  EXPECT_EQ(m_pView->ScenePointToClient(CfPoint(0, 0)), CfPoint(400, 300));
  // The corners are given in reverse on purpose. Vertically 20 becomes 320 and -40 becomes 260, so
  // top and bottom have to be exchanged to normalise the result.
  EXPECT_EQ(m_pView->SceneRectToClient(CfRect(10, 20, -30, -40)), CfRect(370, 260, 410, 320));
  EXPECT_EQ(m_pView->ClientRectToView(CfRect(0, 0, 800, 600)), CfRect(624, 724, 1424, 1324));

  m_pShown->SetClientSize(640, 480);  // a resize lays the view out again
  // (2048 - 640) / 2 = 704 and (2048 - 480) / 2 = 784.
  EXPECT_EQ(m_pView->GetScrollPosition(), CfPoint(704, 784));
  EXPECT_EQ(m_pView->m_pRenderBuffer->width(), 640);
}

TEST_F(RenderViewTest, APaintShowsTheBufferThroughThePalette) {
  int nContents = m_pView->m_nContents;
  int nDrawOnDC = m_pView->m_nDrawOnDC;
  m_pShown->Repaint();
  EXPECT_FALSE(m_pView->m_bNoPalette);
  EXPECT_EQ(m_pView->m_nContents, nContents + 1);
  EXPECT_EQ(m_pView->m_nDrawOnDC, nDrawOnDC + 1);
  // Takes both ends of the index range and some values between, each at the middle of its block,
  // away from the edges.
  for (int nIndex : {0, 1, 17, 100, 128, 200, 255}) {
    CfPoint at = CTestRenderView::BlockCentre(nIndex);
    // Buffer and screen are checked separately, so a failure tells whether the drawing or the
    // transfer through the palette went wrong.
    EXPECT_EQ(m_pShown->BufferIndex(at.x, at.y), nIndex);
    EXPECT_EQ(m_pShown->Pixel(at.x, at.y), Shown(*m_pPalette, nIndex)) << nIndex;
  }
  // Block 0 of the second band of 256 begins at row 256; the overlay's axis crosses at
  // (400, 300) and the 640 x 480 outline's top edge lies at row 60.
  EXPECT_EQ(m_pShown->BufferIndex(8, 264), 0);
  // Looked up and not written as numbers, because the nearest entry depends on the test palette.
  int nAxis = m_pView->m_pLogPalette->FindNearestIndex(255, 0, 0);
  int nFrame = m_pView->m_pLogPalette->FindNearestIndex(255, 255, 0);
  // The vertical axis is sampled at x = 400 and the horizontal one at y = 300, both away from
  // their crossing. The 640 x 480 outline spans x from 80 to 720 around the centre, so (200, 60)
  // lies on its top edge.
  EXPECT_EQ(m_pShown->BufferIndex(400, 150), nAxis);
  EXPECT_EQ(m_pShown->BufferIndex(150, 300), nAxis);
  EXPECT_EQ(m_pShown->BufferIndex(200, 60), nFrame);
  EXPECT_EQ(m_pShown->Pixel(400, 150), Shown(*m_pPalette, nAxis));
  // The memory context of the first paint serves every later one.
  HDC hMemoryDC = m_pView->m_hMemoryDC;
  ASSERT_NE(hMemoryDC, nullptr);
  m_pShown->Repaint();
  EXPECT_EQ(m_pView->m_hMemoryDC, hMemoryDC);
  EXPECT_EQ(m_host.m_messages, Texts{});
}

TEST_F(RenderViewTest, TheDefaultBackgroundIsLinesEveryTwentyPixelsThroughTheOrigin) {
  // The contents would otherwise cover the background that is being tested.
  m_pView->m_bSkipContents = TRUE;
  m_pShown->Repaint();
  ZorLogicalPalette* pPalette = m_pView->m_pLogPalette;
  int nFill = pPalette->FindNearestIndex(200, 200, 200);
  int nLineA = pPalette->FindNearestIndex(180, 180, 180);
  int nLineB = pPalette->FindNearestIndex(230, 230, 230);
  // If the palette gave two of these colours the same entry, the checks below could not tell the
  // lines apart.
  ASSERT_NE(nFill, nLineA);
  ASSERT_NE(nLineA, nLineB);
  // The origin is at client (400, 300): lines B at x = 0, 20, ... with lines A left of them.
  EXPECT_EQ(m_pShown->BufferIndex(10, 10), nFill);
  // 400 - 19 * 20 = 20, so a vertical line falls on x = 20. Downwards 300 - 13 * 20 = 40 gives the
  // horizontal one, with its A line just above at 39.
  EXPECT_EQ(m_pShown->BufferIndex(20, 10), nLineB);
  EXPECT_EQ(m_pShown->BufferIndex(19, 10), nLineA);
  EXPECT_EQ(m_pShown->BufferIndex(10, 40), nLineB);
  EXPECT_EQ(m_pShown->BufferIndex(10, 39), nLineA);
  EXPECT_EQ(m_pShown->Pixel(10, 10), Shown(*m_pPalette, nFill));
}

TEST_F(RenderViewTest, APaletteFromTheHostByResourceID) {
  std::unique_ptr<ZorRgbPalette> pGrey(new ZorRgbPalette(CreateRgbPalette(2)));
  pGrey->SetColor(0, 10, 20, 30);
  pGrey->SetColor(1, 90, 80, 70);
  // The record's own image serves as the resource, so the reader gets the bytes of a palette in
  // the current layout.
  m_host.m_resources[4711] =
      std::string(reinterpret_cast<const char*>(pGrey->data()), pGrey->ImageSize());
  // Has to be null, because a record set directly is preferred to the resource.
  m_pView->m_pRgbPalette = nullptr;
  m_pView->m_nPaletteID = 4711;
  m_pView->m_bDrawBlocks = FALSE;  // index 0 everywhere
  // The existing section was made under the test palette, so it is built again under the grey one.
  ASSERT_EQ(m_pView->ResetRenderSurface(), 0);
  m_pShown->Repaint();
  EXPECT_FALSE(m_pView->m_bNoPalette);
  EXPECT_EQ(m_pView->m_pLogPalette->GetColorCount(), 2);
  EXPECT_EQ(m_pShown->Pixel(100, 100), Shown(*pGrey, 0));

  // The surface and the logical palette of 4711 still exist; the flag must follow the failed
  // lookup all the same.
  m_pView->m_nPaletteID = 4712;  // the host has none
  m_pShown->Repaint();
  EXPECT_TRUE(m_pView->m_bNoPalette);
  EXPECT_EQ(m_host.m_messages, Texts{});

  // The resource is read as the palette document reads a palette file, never past its end.
  const std::string strGrey = m_host.m_resources[4711];
  // The length 8 is passed explicitly, since a string built from the literal alone would end at
  // its first zero byte. The entries are those that follow the 12 header bytes of the current
  // layout.
  const std::string strOlder = std::string("\0\0\0\0\2\0\0\0", 8) + strGrey.substr(12);
  const struct {
    const char* lpszWhat;
    std::string bytes;
    bool bShown;
  } cases[] = {
      {"the current layout", strGrey, true},
      {"the older layout", strOlder, true},
      {"one byte short of its entries", strGrey.substr(0, strGrey.size() - 1), false},
      {"a header alone", strGrey.substr(0, 12), false},
  };
  m_pView->m_nPaletteID = 4713;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    // The same ID gets new bytes on each turn. This works because the view asks the host for the
    // resource on every paint and keeps no copy of the record.
    m_host.m_resources[4713] = c.bytes;
    m_pShown->Repaint();
    EXPECT_EQ(m_pView->m_bNoPalette, !c.bShown);
    if (c.bShown) {
      EXPECT_EQ(m_pShown->Pixel(100, 100), Shown(*pGrey, 0));
    }
  }
  EXPECT_EQ(m_host.m_messages, Texts{});
}

// Uses the plain EditorTest fixture, because RenderViewTest would give the view a palette.
TEST_F(EditorTest, WithoutAPaletteTheViewIsGreyAndSaysSoInTheMiddle) {
  ShownView shown(CF_CLASS(CTestRenderView), nullptr);
  auto* pView = static_cast<CTestRenderView*>(shown.m_pView);
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->UpdateLayout(), 1);  // no palette: no surface
  int nDrawOnDC = pView->m_nDrawOnDC;
  shown.Repaint();
  EXPECT_TRUE(pView->m_bNoPalette);
  // The null buffer is what leads OnDraw to fill the window with grey.
  EXPECT_EQ(pView->m_pRenderBuffer, nullptr);
  EXPECT_EQ(pView->m_nContents, 0);
  EXPECT_EQ(pView->m_nDrawOnDC, nDrawOnDC + 1);
  // Grey where there is no text: the corners, and left of and above the text's start at
  // (300, 300); text of 12 pixels from there on.
  const CfRect corner(0, 0, 24, 24);
  const CfRect farCorner(776, 576, 800, 600);
  const CfRect text(250, 280, 520, 320);
  std::vector<COLORREF> shownCorner = shown.Pixels(corner);
  std::vector<COLORREF> shownFarCorner = shown.Pixels(farCorner);
  std::vector<COLORREF> shownText = shown.Pixels(text);
  // Compared with what a grey brush gives through the same window and not with a fixed value, as a
  // palette screen may show another colour.
  EXPECT_EQ(shownCorner, shown.BrushPixels(corner, RGB(100, 100, 100)));
  EXPECT_EQ(shownFarCorner, shown.BrushPixels(farCorner, RGB(100, 100, 100)));
  std::vector<COLORREF> grey = shown.BrushPixels(text, RGB(100, 100, 100));
  const COLORREF crText = shown.TextColor(RGB(200, 200, 200));
  int nTextPixels = 0;
  int nStray = 0;
  bool bTextColour = false;
  for (int y = text.top; y < text.bottom; ++y) {
    for (int x = text.left; x < text.right; ++x) {
      // Pixels are stored row by row from the rectangle's corner. With a width of 270, pixel (300,
      // 300) is entry 20 * 270 + 50 = 5450.
      size_t i = static_cast<size_t>((y - text.top) * text.Width() + (x - text.left));
      if (shownText[i] == grey[i]) continue;
      ++nTextPixels;
      // Rows 300 to 315 are allowed, which leaves some room below a font 12 high.
      if (x < 300 || y < 300 || y >= 316) ++nStray;
      // One pixel of the exact text colour is enough; the others need only differ from the grey.
      bTextColour = bTextColour || shownText[i] == crText;
    }
  }
  // A lower limit, so that a few odd pixels do not pass for the text.
  EXPECT_GT(nTextPixels, 50);
  EXPECT_EQ(nStray, 0);
  EXPECT_TRUE(bTextColour);
  EXPECT_EQ(m_host.m_messages, Texts{});
}

TEST_F(RenderViewTest, TimerNineNinetyEightRepaintsOnlyAnActiveAutoRedrawViewWhileNotCompiling) {
  struct Case {
    UINT_PTR nTimer;
    BOOL bActive;
    BOOL bAutoRedraw;
    int nCompiling;
    BOOL bRepaints;
  };
  // The first case meets every condition, and each of the others breaks exactly one, so a failure
  // points at a single condition.
  const Case cases[] = {
      {998, TRUE, TRUE, 0, TRUE},  {998, FALSE, TRUE, 0, FALSE}, {998, TRUE, FALSE, 0, FALSE},
      {998, TRUE, TRUE, 1, FALSE}, {997, TRUE, TRUE, 0, FALSE},  {999, TRUE, TRUE, 0, FALSE},
  };
  for (const Case& c : cases) {
    // Starts each case with nothing left to paint, so that a pending paint can come only from the
    // timer message.
    m_pShown->Repaint();
    ASSERT_FALSE(m_pShown->NeedsPaint());
    m_pView->m_bActive = c.bActive;
    m_pView->m_bAutoRedraw = c.bAutoRedraw;
    m_host.m_nCompiling = c.nCompiling;
    // SendMessage returns after the handler has finished, so the result can be read at once.
    m_pView->SendMessage(WM_TIMER, c.nTimer, 0);
    EXPECT_EQ(m_pShown->NeedsPaint(), c.bRepaints)
        << c.nTimer << " active " << c.bActive << " auto " << c.bAutoRedraw << " compiling "
        << c.nCompiling;
  }
}

// The check mark that the update handler of a command gives.
class CheckRecord : public CfCmdUI {
 public:
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
  // -1 is neither check state, so it shows when the update handler was not called.
  int m_nCheck = -1;
};

TEST_F(RenderViewTest, AutoRedrawIsSwitchedByItsCommandAndShowsItsCheckMark) {
  EXPECT_FALSE(m_pView->m_bAutoRedraw);
  EXPECT_TRUE(m_pView->m_bActive);  // InitialUpdateFrame activated it
  CheckRecord item;
  item.m_nID = kZyrAutoRedrawCommand;
  EXPECT_TRUE(item.DoUpdate(m_pView, FALSE));
  EXPECT_EQ(item.m_nCheck, 0);
  // Sent through the command routing and not by a direct call, so the message map entries are
  // tested too.
  EXPECT_TRUE(m_pView->OnCmdMsg(kZyrAutoRedrawCommand, kCfCommand, nullptr));
  EXPECT_TRUE(m_pView->m_bAutoRedraw);
  EXPECT_TRUE(item.DoUpdate(m_pView, FALSE));
  EXPECT_EQ(item.m_nCheck, 1);
  // The second command has to undo the first, as the handler toggles.
  m_pView->OnCmdMsg(kZyrAutoRedrawCommand, kCfCommand, nullptr);
  EXPECT_FALSE(m_pView->m_bAutoRedraw);
}

TEST_F(RenderViewTest, TheViewFollowsItsActivationAndNeverErasesItsBackground) {
  m_pView->OnActivateView(FALSE, nullptr, m_pView);
  EXPECT_FALSE(m_pView->m_bActive);
  m_pView->OnActivateView(TRUE, m_pView, nullptr);
  EXPECT_TRUE(m_pView->m_bActive);
  EXPECT_EQ(m_pView->SendMessage(WM_ERASEBKGND, 0, 0), TRUE);
  // An update marks the view for painting without erasing it.
  m_pShown->Repaint();
  // The repaint before it leaves nothing pending, so the need to paint comes from this call.
  m_pView->OnUpdate(nullptr, 0, nullptr);
  EXPECT_TRUE(m_pShown->NeedsPaint());
}

TEST_F(RenderViewTest, ThePaintLockCountsAndNeverGoesBelowZero) {
  // One unlock too many must not count: at -1 the next LockPaint would only reach 0 and lock
  // nothing.
  m_pView->UnlockPaint();
  EXPECT_EQ(m_pView->m_nPaintLock, 0);
  int nDrawOnDC = m_pView->m_nDrawOnDC;
  m_pView->LockPaint();
  m_pView->LockPaint();
  EXPECT_TRUE(m_pView->IsPaintLocked());
  m_pShown->Repaint();  // a locked view does not paint
  EXPECT_EQ(m_pView->m_nDrawOnDC, nDrawOnDC);
  m_pView->UnlockPaint();
  // Two locks were taken, so after one unlock the counter is 1 and the view stays locked.
  EXPECT_TRUE(m_pView->IsPaintLocked());
  m_pView->UnlockPaint();
  EXPECT_FALSE(m_pView->IsPaintLocked());
  // OnDraw takes and releases the lock itself, so a paint that runs here also shows that the
  // counter is back at 0.
  m_pShown->Repaint();
  EXPECT_EQ(m_pView->m_nDrawOnDC, nDrawOnDC + 1);
}

}  // namespace
