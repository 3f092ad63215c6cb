#include "plugins/hueboard/core/palette_grid_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "plugins/hueboard/core/testing/grid_squares_reference.h"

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
// in two calls or in one, and describes the first pixels that differ from ExpectedPixel (""
// when none do).
std::string DrawAndCompare(Size buffer_size, Point scroll, const ZorRgbPalette* palette,
                           Colors colors, bool in_one_call) {
  const size_t size = static_cast<size_t>(buffer_size.width) * buffer_size.height;
  std::vector<uint8_t> memory(size, 0xee);
  ZorRenderBuffer buffer;
  if (buffer.Attach(memory.data(), buffer_size.width, buffer_size.height, size, 0, false) != 0) {
    return "Attach refused the memory";
  }
  const SceneMapping mapping{kVirtual, scroll};
  if (in_one_call) {
    DrawGridPicture(&buffer, palette, mapping);
  } else {
    DrawGridBackground(&buffer, palette);
    DrawGridSquares(&buffer, palette, mapping);
  }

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
    EXPECT_EQ(DrawAndCompare(c.buffer, c.scroll, c.palette, c.colors, false), "");
    EXPECT_EQ(DrawAndCompare(c.buffer, c.scroll, c.palette, c.colors, true), "") << "in one call";
  }
}

// The row-by-row drawing against the fill and four lines of each square, call by call, with
// the grid crossing every edge of buffers of several shapes. The squares alone go over memory
// that is not uniform, so that a pixel written where nothing should be shows; the whole
// picture must equal a Clear followed by those calls, row padding included.
TEST(DrawGridSquares, SetsThePixelsThatEachSquaresFillAndLinesWould) {
  const Colors colors = {9, 201, 77};
  const ZorRgbPalette palette = GreysAt(256, colors);
  struct Shape {
    int width, height, pitch;
    bool top_down;
    int step;  // between the placements of square 0's corner
  };
  const Shape shapes[] = {
      {100, 80, 0, false, 5}, {101, 79, 0, false, 7}, {64, 48, 70, true, 6}, {1, 1, 0, false, 9},
      {700, 660, 703, false, 151},
      {0, 40, 0, false, 37},  // rows without pixels, over no memory at all
  };
  // Square 0's corner from left of (or above) the buffer by the grid's extent and more to
  // beyond the far edge.
  const auto corners = [](int extent, int step) {
    std::vector<int> values;
    for (int c = -kGridPitch * 16 - 3; c <= extent + 3; c += step) values.push_back(c);
    return values;
  };
  for (const Shape& shape : shapes) {
    const size_t pitch = static_cast<size_t>(shape.pitch == 0 ? (shape.width + 3) / 4 * 4
                                                              : shape.pitch);
    std::vector<uint8_t> initial(pitch * shape.height);
    for (size_t i = 0; i < initial.size(); ++i) initial[i] = static_cast<uint8_t>(i * 7 % 251);
    std::vector<Point> placements;
    for (const int x : corners(shape.width, shape.step)) {
      for (const int y : {-700, -340, -1, 0, 1, shape.height - 30, shape.height}) {
        placements.push_back({x, y});
        placements.push_back({y, x});
      }
    }
    for (const Point corner : placements) {
      SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height << ", square 0 at ("
                                      << corner.x << ", " << corner.y << ")");
      // The scroll position that puts square 0's corner there.
      const SceneMapping mapping{kVirtual, {1024 - 310 - corner.x, 1024 - 310 - corner.y}};
      std::vector<uint8_t> memory[4] = {initial, initial, initial, initial};
      ZorRenderBuffer buffers[4];
      for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(buffers[i].Attach(memory[i].data(), shape.width, shape.height,
                                    memory[i].size(), shape.pitch, shape.top_down), 0);
      }
      DrawGridSquares(&buffers[0], &palette, mapping);
      palette_testing::DrawGridSquaresByPrimitives(&buffers[1], mapping, colors.light,
                                                   colors.dark);
      ASSERT_EQ(memory[0], memory[1]);

      DrawGridPicture(&buffers[2], &palette, mapping);
      buffers[3].Clear(colors.background);
      palette_testing::DrawGridSquaresByPrimitives(&buffers[3], mapping, colors.light,
                                                   colors.dark);
      ASSERT_EQ(memory[2], memory[3]) << "the whole picture";
    }
  }
}

}  // namespace
}  // namespace hueboard
