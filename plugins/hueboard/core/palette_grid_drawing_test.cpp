#include "plugins/hueboard/core/palette_grid_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace hueboard {
namespace {

constexpr Size kVirtual = {kDefaultVirtualExtent, kDefaultVirtualExtent};

// The colours the drawing should pick from a record.
struct Colors {
  uint8_t background, light, dark;
};

// A record of `count` magenta entries with a near-black, a light grey and a dark grey at
// the indices of `colors`.
ZorRgbPalette GreysAt(int count, Colors colors) {
  ZorRgbPalette palette = CreateRgbPalette(count);
  for (int i = 0; i < count; ++i) palette.SetColor(i, 255, 0, 255);
  palette.SetColor(colors.background, 5, 5, 5);
  palette.SetColor(colors.light, 199, 199, 199);
  palette.SetColor(colors.dark, 101, 100, 100);
  return palette;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// What the background and the squares leave at client pixel (x, y), worked out from where
// the pixel lies in a square's cell: the cell runs from one pixel left of and above the
// square (the light edges) to the next cell, the dark edges 36 pixels right of the square's
// left edge and 30 below its top. A square's own pixels in the buffer's last column or row
// keep the background, as a fill never reaches them.
uint8_t ExpectedPixel(int x, int y, Point origin, Size buffer, Colors colors) {
  const int sx = x - origin.x;
  const int sy = y - origin.y;
  const int column = FloorDiv(sx + 311, 39);
  const int row = FloorDiv(sy + 311, 39);
  if (column < 0 || column > 15 || row < 0 || row > 15) return colors.background;
  const int u = sx - (39 * column - 310);
  const int v = sy - (39 * row - 310);
  if (u >= 0 && u < 35 && v >= 0 && v < 29) {
    if (x == buffer.width - 1 || y == buffer.height - 1) return colors.background;
    return static_cast<uint8_t>(16 * row + column);
  }
  if ((u == -1 && v <= 29) || (v == -1 && u <= 35)) return colors.light;
  if ((u == 36 && v <= 29) || (v == 30 && u <= 35)) return colors.dark;
  return colors.background;
}

// Draws background and squares into bottom-up memory of `buffer` pixels, as the view does,
// and describes the first pixels that differ from ExpectedPixel ("" when none do).
std::string DrawAndCompare(Size buffer_size, Point scroll, const ZorRgbPalette* palette,
                           Colors colors) {
  const size_t size = static_cast<size_t>(buffer_size.width) * buffer_size.height;
  std::vector<uint8_t> memory(size, 0xee);
  ZorRenderBuffer buffer;
  if (buffer.Attach(memory.data(), buffer_size.width, buffer_size.height, size, 0, false) != 0) {
    return "Attach refused the memory";
  }
  const SceneMapping mapping{kVirtual, scroll};
  DrawGridBackground(&buffer, palette);
  DrawGridSquares(&buffer, palette, mapping);

  const Point origin = mapping.SceneToClient({0, 0});
  std::ostringstream differences;
  int shown = 0;
  for (int y = 0; y < buffer_size.height; ++y) {
    const uint8_t* row = memory.data() + static_cast<size_t>(buffer_size.height - 1 - y) *
                                             static_cast<size_t>(buffer_size.width);
    for (int x = 0; x < buffer_size.width; ++x) {
      const int want = ExpectedPixel(x, y, origin, buffer_size, colors);
      if (row[x] != want && shown++ < 5) {
        differences << "(" << x << ", " << y << ") is " << int{row[x]} << ", not " << want << "; ";
      }
    }
  }
  return differences.str();
}

TEST(DrawGridSquares, DrawsEverySquareInItsIndexWithLightAndDarkEdgesOverTheBackground) {
  const Colors fixture_colors = {9, 201, 77};
  const ZorRgbPalette full = GreysAt(256, fixture_colors);
  const Colors short_colors = {3, 12, 14};
  const ZorRgbPalette short_record = GreysAt(16, short_colors);
  const ZorRgbPalette none;
  struct Case {
    const char* name;
    Size buffer;
    Point scroll;
    const ZorRgbPalette* palette;
    Colors colors;
  };
  const Case cases[] = {
      {"800 x 600, centred: top and bottom rows cut", {800, 600}, {624, 724}, &full,
       fixture_colors},
      {"803 x 601 client on an 804-pixel surface", {804, 601}, {623, 724}, &full,
       fixture_colors},
      {"scrolled: the grid runs off the left and bottom edges", {800, 600}, {1000, 700}, &full,
       fixture_colors},
      {"scrolled: square 255 reaches the last column and row", {640, 640}, {694, 688}, &full,
       fixture_colors},
      {"a 16-colour record: squares 16 to 255 still in their indices", {800, 700},
       {624, 674}, &short_record, short_colors},
      {"no record: every colour 0", {800, 700}, {624, 674}, &none, {0, 0, 0}},
      {"no palette at all", {800, 700}, {624, 674}, nullptr, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DrawAndCompare(c.buffer, c.scroll, c.palette, c.colors), "");
  }
}

}  // namespace
}  // namespace hueboard
