#include "plugins/hueboard/core/render_view_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace hueboard {
namespace {

constexpr Size kVirtual = {kDefaultVirtualExtent, kDefaultVirtualExtent};
constexpr uint8_t kFill = 'f', kLineA = 'a', kLineB = 'b', kFrame = 'F', kAxis = 'X';

// Bottom-up memory of width × height pixels with a buffer over it, as a view attaches it.
struct Surface {
  Surface(int width, int height, uint8_t initial)
      : width(width), height(height), memory(static_cast<size_t>(width) * height, initial) {
    EXPECT_EQ(buffer.Attach(memory.data(), width, height, memory.size(), 0, false), 0);
  }
  uint8_t At(int x, int y) const {
    return memory[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + x];
  }
  int width, height;
  std::vector<uint8_t> memory;
  ZorRenderBuffer buffer;
};

// The scroll position that puts the scene origin at client point `origin`.
Point ScrollFor(Point origin) { return {1024 - origin.x, 1024 - origin.y}; }

bool OneOf(int value, std::vector<int> values) {
  for (const int v : values) {
    if (v == value) return true;
  }
  return false;
}

TEST(DrawRenderViewBackground, DrawsLinePairsEvery20PixelsThroughTheSceneOrigin) {
  struct Case {
    const char* name;
    Point origin;
    std::vector<int> columns_b, columns_a, rows_b, rows_a;
  };
  // A 101 × 60 client on a 104-pixel surface: nothing is drawn right of the client.
  const Case cases[] = {
      {"origin inside", {45, 33}, {5, 25, 45, 65, 85}, {4, 24, 44, 64, 84}, {13, 33, 53},
       {12, 32, 52}},
      {"origin left of and above the client", {-7, -20}, {13, 33, 53, 73, 93},
       {12, 32, 52, 72, 92}, {0, 20, 40}, {19, 39}},
      {"lines stop at the client's width, not the surface's", {62, 10}, {2, 22, 42, 62, 82},
       {1, 21, 41, 61, 81}, {10, 30, 50}, {9, 29, 49}},
      {"a line at the first column has its partner off the surface", {100, 60},
       {0, 20, 40, 60, 80, 100}, {19, 39, 59, 79, 99}, {0, 20, 40}, {19, 39}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface surface(104, 60, 0);
    DrawRenderViewBackground(&surface.buffer, {kVirtual, ScrollFor(c.origin)}, {101, 60}, kFill,
                             kLineA, kLineB);
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        // Rows are drawn after columns and cover them where they cross.
        uint8_t want = kFill;
        if (x < 101) {
          if (OneOf(x, c.columns_a)) want = kLineA;
          if (OneOf(x, c.columns_b)) want = kLineB;
          if (OneOf(y, c.rows_a)) want = kLineA;
          if (OneOf(y, c.rows_b)) want = kLineB;
        }
        ASSERT_EQ(surface.At(x, y), want) << x << ", " << y;
      }
    }
  }
}

TEST(DrawRenderViewOverlay, OutlinesTheFourScreensAndDrawsTheAxesOverThem) {
  Surface surface(800, 600, kFill);
  DrawRenderViewOverlay(&surface.buffer, {kVirtual, ScrollFor({400, 300})}, kFrame, kAxis);
  struct Probe {
    int x, y;
    uint8_t want;
  };
  const Probe probes[] = {
      // 640 × 480 from (80, 60) to (720, 540): its far corner stays unset.
      {80, 60, kFrame}, {719, 60, kFrame}, {720, 60, kFrame}, {720, 539, kFrame},
      {80, 540, kFrame}, {719, 540, kFrame}, {720, 540, kFill}, {81, 61, kFill},
      // 320 × 200 from (240, 200) to (560, 400).
      {240, 200, kFrame}, {559, 400, kFrame}, {560, 399, kFrame}, {560, 400, kFill},
      // 800 × 600 is the whole surface: top row and left column only, short of the far edges.
      {0, 0, kFrame}, {798, 0, kFrame}, {799, 0, kFill}, {0, 598, kFrame}, {0, 599, kFill},
      {799, 300 - 1, kFill}, {400 - 1, 599, kFill},
      // 1024 × 768 lies wholly outside. The axes run across everything, frames included.
      {400, 0, kAxis}, {400, 599, kAxis}, {0, 300, kAxis}, {799, 300, kAxis}, {400, 60, kAxis},
      {80, 300, kAxis}, {401, 301, kFill},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(surface.At(p.x, p.y), p.want) << p.x << ", " << p.y;
  }
  int drawn = 0;
  for (const uint8_t pixel : surface.memory) drawn += pixel != kFill;
  // Each outline's top row and left column share a pixel, and so do the axes; the axes also
  // cross the outlines at ten pixels.
  const int outlines = (2 * 640 + 2 * 480 - 1) + (2 * 320 + 2 * 200 - 1) + (799 + 599 - 1);
  EXPECT_EQ(drawn, outlines + (600 + 800 - 1) - 10);
}

TEST(DrawRenderViewOverlay, DrawsNothingWhenTheSceneIsFarAway) {
  Surface surface(64, 48, kFill);
  DrawRenderViewOverlay(&surface.buffer, {kVirtual, ScrollFor({-3000, 2000})}, kFrame, kAxis);
  for (const uint8_t pixel : surface.memory) ASSERT_EQ(pixel, kFill);
}

}  // namespace
}  // namespace hueboard
