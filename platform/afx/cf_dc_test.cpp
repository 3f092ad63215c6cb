/*
 * Checks the device context, palette and GDI object wrappers by drawing and reading pixels or
 * handles back. Most drawing goes into a Picture, an off-screen bitmap, so the results do not
 * depend on the screen; the last test draws into a real window. Tools selected in a test are put
 * back before they go out of scope, because their destructors delete the handles they hold.
 */
#include "platform/afx/cf_dc.h"

#include <gtest/gtest.h>

#include "platform/afx/cf_gdi_object.h"
#include "platform/afx/cf_palette.h"
#include "platform/afx/cf_window_dc.h"
#include "platform/afx/cf_wnd.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory context over a 24-bit picture of nWidth x nHeight pixels, whose pixels GetPixel
// reads exactly.
class Picture {
 public:
  Picture(int nWidth, int nHeight) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    // A negative height makes the bitmap top-down, with its first row at the top.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* pBits = nullptr;
    m_bitmap.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0));
    m_dc.CreateCompatibleDC(nullptr);
    m_hOld = m_dc.SelectObject(&m_bitmap);
  }
  // This body runs before the members are destroyed, so the bitmap is out of the context before
  // either is deleted.
  ~Picture() { m_dc.SelectObject(m_hOld); }
  CfDC& DC() { return m_dc; }

 private:
  CfBitmap m_bitmap;
  CfDC m_dc;
  HBITMAP m_hOld;
};

TEST(DeviceContext, DrawsWithTheToolsSelectedAndGivesTheFormerOnesBack) {
  Picture picture(40, 30);
  CfDC& dc = picture.DC();
  CfRect all(0, 0, 40, 30);
  dc.FillSolidRect(&all, kRed);

  CfPen pen(PS_SOLID, 1, kYellow);
  HPEN hOldPen = dc.SelectObject(&pen);
  HGDIOBJ hOldBrush = dc.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(hOldPen, nullptr);
  EXPECT_TRUE(dc.Rectangle(5, 5, 15, 12));  // right and bottom excluded
  EXPECT_EQ(dc.GetPixel(5, 5), kYellow);
  // The last outline pixel is one short of the given corner: 15 - 1 = 14 across and 12 - 1 = 11
  // down.
  EXPECT_EQ(dc.GetPixel(14, 11), kYellow);
  EXPECT_EQ(dc.GetPixel(15, 12), kRed);
  EXPECT_EQ(dc.GetPixel(10, 8), kRed) << "the null brush leaves the inside";

  // Drawn twice with exclusive-or, a frame leaves the picture as it was.
  int nOldRop = dc.SetROP2(R2_XORPEN);
  // The yellow pen and the null brush are still selected, so only the outline is combined with the
  // red.
  dc.Rectangle(20, 5, 30, 15);
  // As COLORREF values, 0x0000FF ^ 0x00FFFF = 0x00FF00, a pure green; combining it with yellow
  // again gives 0x0000FF, the red.
  EXPECT_EQ(dc.GetPixel(20, 5), kRed ^ kYellow);
  dc.Rectangle(20, 5, 30, 15);
  EXPECT_EQ(dc.GetPixel(20, 5), kRed);
  EXPECT_EQ(dc.SetROP2(nOldRop), R2_XORPEN);

  // Each call returns the tool it takes out, which proves that the tool really was selected until
  // now. The pen is destroyed before the picture, so it must leave the context here.
  EXPECT_EQ(dc.SelectObject(hOldBrush), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(dc.SelectObject(hOldPen), static_cast<HPEN>(pen));

  CfBrush blue(kBlue);
  CfRect corner(0, 0, 2, 2);
  dc.FillRect(&corner, &blue);
  EXPECT_EQ(dc.GetPixel(1, 1), kBlue);
}

TEST(DeviceContext, ConvertsBetweenLogicalAndDeviceCoordinatesThroughTheViewportOrigin) {
  Picture picture(40, 30);
  CfDC& dc = picture.DC();
  // Logical (0, 0) now lies at device (-10, -5), so converting to device subtracts 10 and 5: (12,
  // 7) becomes (2, 2). The way back adds them: (0, 0, 40, 30) becomes (10, 5, 50, 35).
  EXPECT_EQ(dc.SetViewportOrg(-10, -5), CfPoint(0, 0));
  EXPECT_EQ(dc.GetViewportOrg(), CfPoint(-10, -5));
  CfPoint point(12, 7);
  dc.LPtoDP(&point);
  EXPECT_EQ(point, CfPoint(2, 2));
  CfRect rect(0, 0, 40, 30);
  dc.DPtoLP(&rect);
  EXPECT_EQ(rect, CfRect(10, 5, 50, 35));

  CfRect all(10, 5, 50, 35);  // logical: the whole picture
  dc.FillSolidRect(&all, kBlue);
  CfRect spot(12, 7, 13, 8);
  dc.FillSolidRect(&spot, kRed);
  // With the origin back at zero, GetPixel's logical coordinates equal the bitmap's own, so the
  // one-pixel spot is looked up at (2, 2).
  dc.SetViewportOrg(0, 0);
  EXPECT_EQ(dc.GetPixel(2, 2), kRed);
  EXPECT_EQ(dc.GetPixel(0, 0), kBlue);
}

TEST(DeviceContext, SelectsAFontAndAPaletteAndRestoresThem) {
  Picture picture(40, 30);
  CfDC& dc = picture.DC();
  LOGFONTA logFont = {};
  // A positive height asks for the cell height, which is what tmHeight reports; a negative one
  // would ask for the character height.
  logFont.lfHeight = 10;
  logFont.lfPitchAndFamily = FF_SWISS;
  CfFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&logFont));
  EXPECT_FALSE(font.CreateFontIndirect(&logFont)) << "one font per object";
  HFONT hOldFont = dc.SelectObject(&font);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  EXPECT_EQ(metrics.tmHeight, 10);
  EXPECT_EQ(dc.SelectObject(hOldFont), static_cast<HFONT>(font));

  // LOGPALETTE has room for a single entry, so the other three follow it directly in memory. Index
  // 0 is black, 1 red, 2 green and 3 the mixed colour.
  struct {
    LOGPALETTE header;
    PALETTEENTRY more[3];
  } log = {{0x300, 4, {{0, 0, 0, 0}}}, {{255, 0, 0, 0}, {0, 255, 0, 0}, {200, 100, 255, 0}}};
  CfPalette palette;
  ASSERT_TRUE(palette.CreatePalette(&log.header));
  EXPECT_EQ(palette.GetEntryCount(), 4);
  // Entry 3 is off by only 10, 10 and 5 in its channels, far less than the others.
  EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(190, 110, 250)), 3u);
  PALETTEENTRY entry = {};
  EXPECT_EQ(palette.GetPaletteEntries(3, 1, &entry), 1u);
  EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), RGB(200, 100, 255));
  PALETTEENTRY white = {255, 255, 255, 0};
  EXPECT_EQ(palette.SetPaletteEntries(0, 1, &white), 1u);
  // Entry 0 was black until the call above; as white it is off by 5 in each channel and becomes
  // the nearest.
  EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(250, 250, 250)), 0u);

  HPALETTE hOldPalette = dc.SelectPalette(&palette, FALSE);
  EXPECT_EQ(hOldPalette, GetStockObject(DEFAULT_PALETTE));
  EXPECT_NE(dc.RealizePalette(), GDI_ERROR);
  EXPECT_EQ(dc.SelectPalette(hOldPalette, FALSE), static_cast<HPALETTE>(palette));

  CfPalette none;
  EXPECT_EQ(none.GetEntryCount(), 0);
  EXPECT_EQ(none.GetNearestPaletteIndex(kRed), CLR_INVALID);
}

TEST(GdiObject, DeletesWhatItHoldsUnlessDetached) {
  HGDIOBJ hKept = nullptr;
  HGDIOBJ hDeleted = nullptr;
  {
    CfBrush kept(kRed);
    CfBrush deleted(kBlue);
    hKept = kept.Detach();
    // Only reads the handle, so the brush still owns it and deletes it at the end of the block;
    // Detach above gave the other one up.
    hDeleted = deleted.GetSafeHandle();
    EXPECT_EQ(kept.GetSafeHandle(), nullptr);
    EXPECT_FALSE(kept.DeleteObject());
  }
  EXPECT_EQ(GetObjectType(hKept), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(hDeleted), 0u);
  // The detached brush belongs to the test, which has to delete it.
  DeleteObject(hKept);
}

TEST(WindowDC, TheClientContextDrawsIntoTheWindow) {
  CfWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Client", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr,
                           0));
  // Carries out pending painting now, so that it cannot cover the spot drawn below.
  wnd.UpdateWindow();
  {
    CfClientDC dc(&wnd);
    ASSERT_NE(dc.m_hDC, nullptr);
    CfRect spot(20, 10, 30, 20);
    dc.FillSolidRect(&spot, kRed);
    EXPECT_EQ(dc.GetPixel(25, 15), kRed);
    EXPECT_NE(dc.GetPixel(5, 5), kRed);
  }
  CfClientDC none(nullptr);  // the screen's
  EXPECT_NE(none.m_hDC, nullptr);
}

}  // namespace
