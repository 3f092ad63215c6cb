#include "plugins/hueboard/core/palette_grid_drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "plugins/hueboard/core/palette_grid.h"

namespace hueboard {

namespace {

// The entry of `palette` nearest to the grey `level`, over indices 0 to 255; 0 without one.
uint8_t NearestGrey(const ZorRgbPalette* palette, uint8_t level) {
  if (palette == nullptr || !*palette) return 0;
  const uint8_t grey[3] = {level, level, level};
  return static_cast<uint8_t>(palette->FindNearestColor(grey, 0, kGridSquares - 1));
}

// The squares are drawn a pixel row at a time. Relative to a square's top-left corner, the
// rows of its band hold, from one column left of it (u = -1) to its dark edge (u = 36):
//   v = -1      the light top edge over u -1 to 35, the dark edge's first pixel at 36;
//   v = 0..28   light at -1, the square's own index over 0 to 34, dark at 36;
//   v = 29      light at -1 and dark at 36 only (the gap row under the square);
//   v = 30      the dark bottom edge over u -1 to 35.
// Columns 35 and 37 keep what they held. This is what the fill and the four lines of each
// square set, the lines reaching the buffer's last column and row and the fill stopping
// before them. No two squares' bands share a pixel, so their order does not matter.
enum class Band { kTopEdge, kSquare, kGap, kBottomEdge };

// Sets `count` columns of `row` from column `x`, clipped to 0 and `limit` unless the caller
// knows them to be inside; a constant count makes the unclipped write a few fixed stores.
template <int count>
inline void Put(uint8_t* row, int x, bool inside, int limit, uint8_t index) {
  if (inside) {
    std::memset(row + x, index, count);
    return;
  }
  const int from = std::max(x, 0);
  const int to = std::min(x + count, limit);
  if (from < to) std::memset(row + from, index, static_cast<size_t>(to - from));
}

// One pixel row of a band across the 16 squares of grid row `grid_row`, the first of which
// has its left edge at client x `left`.
void DrawBandRow(uint8_t* row, int width, int left, int grid_row, Band band, uint8_t light,
                 uint8_t dark) {
  constexpr int kDarkEdge = kSquareWidth + 1;  // u of the dark edge
  for (int column = 0; column < kGridColumns; ++column) {
    const int x = left + kGridPitch * column;
    // The cell's pixels from its light edge to its dark edge lie within the row, and the
    // square's own ones before the last column.
    const bool inside = x >= 1 && x + kDarkEdge + 1 <= width;
    switch (band) {
      case Band::kTopEdge:
        Put<kSquareWidth + 2>(row, x - 1, inside, width, light);
        Put<1>(row, x + kDarkEdge, inside, width, dark);
        break;
      case Band::kSquare:
        Put<kSquareWidth>(row, x, inside, width - 1,
                          static_cast<uint8_t>(kGridColumns * grid_row + column));
        [[fallthrough]];
      case Band::kGap:
        Put<1>(row, x - 1, inside, width, light);
        Put<1>(row, x + kDarkEdge, inside, width, dark);
        break;
      case Band::kBottomEdge:
        Put<kSquareWidth + 2>(row, x - 1, inside, width, dark);
        break;
    }
  }
}

// Draws row y of a band when the buffer has it.
void DrawRow(ZorRenderBuffer* buffer, int y, int left, int grid_row, Band band, uint8_t light,
             uint8_t dark) {
  uint8_t* row = buffer->PixelRow(y);
  if (row != nullptr) DrawBandRow(row, buffer->width(), left, grid_row, band, light, dark);
}

// Copies the memory row at `first` over the `count` - 1 rows that follow it in memory, each
// `pitch` bytes on, in blocks that double in size. The padding between the rows is copied
// too; that after the last row is left alone.
void CopyRowDown(uint8_t* first, int count, int pitch, int width) {
  const size_t step = static_cast<size_t>(pitch);
  for (int done = 1; done < count;) {
    const int rows = std::min(done, count - done);
    std::memcpy(first + done * step, first, (rows - 1) * step + static_cast<size_t>(width));
    done += rows;
  }
}

// The squares with their edges, from square 0's top-left corner at client point `corner`.
// With `copy_square_rows`, the rows of a band in which the fill lies, identical once drawn
// when they were identical before, are drawn once and copied.
void DrawSquares(ZorRenderBuffer* buffer, Point corner, uint8_t light, uint8_t dark,
                 bool copy_square_rows) {
  const int last_row = buffer->height() - 1;
  for (int grid_row = 0; grid_row < kGridSquares / kGridColumns; ++grid_row) {
    const int top = corner.y + kGridPitch * grid_row;
    const auto draw = [&](int y, Band band) {
      DrawRow(buffer, y, corner.x, grid_row, band, light, dark);
    };
    draw(top - 1, Band::kTopEdge);
    // The rows the fill reaches: never the buffer's last one, which is drawn as a gap row.
    const int first = std::max(top, 0);
    const int last = std::min(top + kSquareHeight - 1, last_row - 1);
    uint8_t* const lowest = buffer->PixelRow(buffer->top_down() ? first : last);  // in memory
    if (copy_square_rows && first <= last && lowest != nullptr) {
      DrawBandRow(lowest, buffer->width(), corner.x, grid_row, Band::kSquare, light, dark);
      CopyRowDown(lowest, last - first + 1, buffer->pitch(), buffer->width());
    } else {
      for (int y = first; y <= last; ++y) draw(y, Band::kSquare);
    }
    if (last_row >= top && last_row < top + kSquareHeight) draw(last_row, Band::kGap);
    draw(top + kSquareHeight, Band::kGap);
    draw(top + kSquareHeight + 1, Band::kBottomEdge);
  }
}

}  // namespace

void DrawGridBackground(ZorRenderBuffer* buffer, const ZorRgbPalette* palette) {
  buffer->Clear(NearestGrey(palette, 0));
}

void DrawGridSquares(ZorRenderBuffer* buffer, const ZorRgbPalette* palette,
                     const SceneMapping& mapping) {
  DrawSquares(buffer, mapping.SceneToClient({kGridOrigin, kGridOrigin}),
              NearestGrey(palette, 200), NearestGrey(palette, 100), false);
}

void DrawGridPicture(ZorRenderBuffer* buffer, const ZorRgbPalette* palette,
                     const SceneMapping& mapping) {
  DrawGridBackground(buffer, palette);
  // Every row of the buffer now holds the background alone, so the rows of a band that the
  // fill reaches come out identical and may be copied.
  DrawSquares(buffer, mapping.SceneToClient({kGridOrigin, kGridOrigin}),
              NearestGrey(palette, 200), NearestGrey(palette, 100), true);
}

}  // namespace hueboard
