// What the palette view of the real plug-in shows, read back from the screen: the squares in
// their colours, their light and dark edges, the background, the numbers and the selection
// frames. On a true-colour screen the view's pixels are the record's colours exactly.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/palette_view_fixture.h"

namespace {

using PaletteViewPixels = PaletteViewTest;

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kLight = {200, 200, 200};
constexpr Rgb kDark = {100, 100, 100};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kYellow = {255, 255, 0};

// The client area of a window as the screen shows it, captured into memory.
class Picture {
 public:
  explicit Picture(HWND hWnd) {
    RECT client;
    GetClientRect(hWnd, &client);
    m_nWidth = client.right;
    m_nHeight = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), m_nWidth, -m_nHeight, 1, 32, BI_RGB, 0, 0, 0, 0,
                      0};
    void* pBits = nullptr;
    HDC hWindowDC = GetDC(hWnd);
    HDC hMemoryDC = CreateCompatibleDC(hWindowDC);
    HBITMAP hSection = CreateDIBSection(hWindowDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = SelectObject(hMemoryDC, hSection);
    BitBlt(hMemoryDC, 0, 0, m_nWidth, m_nHeight, hWindowDC, 0, 0, SRCCOPY);
    GdiFlush();
    const uint32_t* pPixels = static_cast<const uint32_t*>(pBits);
    m_pixels.assign(pPixels, pPixels + m_nWidth * m_nHeight);
    SelectObject(hMemoryDC, hOld);
    DeleteObject(hSection);
    DeleteDC(hMemoryDC);
    ReleaseDC(hWnd, hWindowDC);
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
  // The colour at (x, y); {-1, -1, -1} outside the picture.
  Rgb At(int x, int y) const {
    if (!Inside(x, y)) return {-1, -1, -1};
    uint32_t pixel = m_pixels[y * m_nWidth + x];
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
  }
  // The number of pixels of the colour in the rectangle.
  int Count(const RECT& rect, const Rgb& color) const {
    int nCount = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) nCount += At(x, y) == color ? 1 : 0;
    }
    return nCount;
  }

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<uint32_t> m_pixels;
};

// Every entry its own colour, none white, none yellow; exact black, light grey and dark grey
// (the colours of the background and the edges) only at 250, 251 and 252. The view's surface
// is made again for the new colours, as after any change of them.
void PaintDistinctColours(CPaletteDoc* pDoc) {
  std::vector<Rgb> colors;
  for (int i = 0; i < 256; ++i) colors.push_back({i, 255 - i, 60 + (i % 16) * 8});
  colors[250] = kBlack;
  colors[251] = kLight;
  colors[252] = kDark;
  PaletteViewTest::SetColors(pDoc, 0, colors);
  PaletteViewTest::View(pDoc)->ResetRenderSurface();
}

// Square i's top-left corner in the view's client area.
CfPoint Corner(CPaletteView* pView, int nIndex) {
  return PaletteViewTest::ClientOf(pView, 39 * (nIndex % 16) - 310, 39 * (nIndex / 16) - 310);
}

// Repaints the whole view now.
void Repaint(CPaletteView* pView) {
  pView->Invalidate(FALSE);
  pView->UpdateWindow();
}

// True when the screen shows any colour exactly (more than 8 bits a pixel).
bool TrueColourScreen() {
  HDC hScreen = GetDC(nullptr);
  const int nBits = GetDeviceCaps(hScreen, BITSPIXEL);
  ReleaseDC(nullptr, hScreen);
  return nBits > 8;
}

TEST_F(PaletteViewPixels, EverySquareInItsColourWithItsEdgesAndNumberOnTheBackground) {
  if (!TrueColourScreen()) GTEST_SKIP() << "a palette screen shows 256 colours only nearly";
  CPaletteDoc* pDoc = OpenNew();
  ASSERT_NE(pDoc, nullptr);
  CPaletteView* pView = View(pDoc);
  PaintDistinctColours(pDoc);
  std::set<int> seen;
  // The grid is taller than the window: its upper rows, then its lower ones.
  for (int nSceneTop : {-320, 0}) {
    const CfPoint scroll = pView->GetScrollPosition();
    pView->ScrollToPosition(CfPoint(scroll.x, 1024 + nSceneTop));
    Repaint(pView);
    Picture picture(pView->m_hWnd);
    for (int i = 0; i < 256; ++i) {
      const CfPoint c = Corner(pView, i);
      // The square with its edges and its number below it.
      if (!picture.Inside(c.x - 2, c.y - 2) || !picture.Inside(c.x + 37, c.y + 39)) continue;
      SCOPED_TRACE("square " + std::to_string(i));
      seen.insert(i);
      const Rgb color = ColorOf(pDoc, i);
      EXPECT_EQ(picture.Count(CfRect(c.x, c.y, c.x + 35, c.y + 29), color), 35 * 29);
      EXPECT_EQ(picture.At(c.x - 1, c.y + 10), kLight);  // left of the square
      EXPECT_EQ(picture.At(c.x + 10, c.y - 1), kLight);  // above it
      EXPECT_EQ(picture.At(c.x + 35, c.y + 10), kBlack);  // the gap, then the dark edge
      EXPECT_EQ(picture.At(c.x + 36, c.y + 10), kDark);
      EXPECT_EQ(picture.At(c.x + 33, c.y + 29), kBlack);  // the gap below, then the dark edge
      EXPECT_EQ(picture.At(c.x + 33, c.y + 30), kDark);
      EXPECT_EQ(picture.At(c.x - 2, c.y + 10), kBlack);  // the background between columns
      // The number: white in the strip under the square, starting 4 pixels in.
      EXPECT_GT(picture.Count(CfRect(c.x + 4, c.y + 29, c.x + 30, c.y + 39), kWhite), 3);
      EXPECT_EQ(picture.Count(CfRect(c.x - 2, c.y + 29, c.x + 3, c.y + 39), kWhite), 0);
    }
  }
  EXPECT_EQ(seen.size(), 256u);
  // Around the grid only the background.
  Picture picture(pView->m_hWnd);
  const CfPoint farLeft = ClientOf(pView, -330, 100);
  EXPECT_EQ(picture.Count(CfRect(farLeft.x - 5, farLeft.y, farLeft.x + 5, farLeft.y + 50), kBlack),
            10 * 50);
}

TEST_F(PaletteViewPixels, SelectionFramesAppearWithASelectionAndGoWithTheNext) {
  CPaletteDoc* pDoc = OpenNew();
  ASSERT_NE(pDoc, nullptr);
  CPaletteView* pView = View(pDoc);
  PaintDistinctColours(pDoc);
  Repaint(pView);
  // Left of the square, its frame's column lies on the background; its right column is the
  // gap before the dark edge.
  const auto frames = [&](const Picture& picture, int nIndex) {
    const CfPoint c = Corner(pView, nIndex);
    return picture.At(c.x - 2, c.y + 15) == kYellow && picture.At(c.x + 35, c.y + 15) == kYellow;
  };
  const auto framed = [&]() {
    Picture picture(pView->m_hWnd);
    std::vector<int> indices;
    for (int i = 0; i < 64; ++i) {
      if (frames(picture, i)) indices.push_back(i);
    }
    return indices;
  };
  EXPECT_EQ(framed(), std::vector<int>{});
  SelectSquares(pView, 5, 20);
  std::vector<int> selection;
  for (int i = 5; i <= 20; ++i) selection.push_back(i);
  EXPECT_EQ(framed(), selection) << "drawn as the selection changes";
  Repaint(pView);
  EXPECT_EQ(framed(), selection) << "drawn again by every paint";
  SelectSquares(pView, 40, 40);
  EXPECT_EQ(framed(), std::vector<int>{40}) << "the old frames removed";
}

}  // namespace
