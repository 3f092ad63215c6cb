#include "plugins/hueboard/core/palette_grid_drawing.h"

#include <cstdint>

#include "plugins/hueboard/core/palette_grid.h"

namespace hueboard {

namespace {

// The entry of `palette` nearest to the grey `level`, over indices 0 to 255; 0 without one.
uint8_t NearestGrey(const ZorRgbPalette* palette, uint8_t level) {
  if (palette == nullptr || !*palette) return 0;
  const uint8_t grey[3] = {level, level, level};
  return static_cast<uint8_t>(palette->FindNearestColor(grey, 0, kGridSquares - 1));
}

}  // namespace

void DrawGridBackground(ZorRenderBuffer* buffer, const ZorRgbPalette* palette) {
  buffer->Clear(NearestGrey(palette, 0));
}

void DrawGridSquares(ZorRenderBuffer* buffer, const ZorRgbPalette* palette,
                     const SceneMapping& mapping) {
  const uint8_t light = NearestGrey(palette, 200);
  const uint8_t dark = NearestGrey(palette, 100);
  for (int i = 0; i < kGridSquares; ++i) {
    const Rect r = mapping.SceneRectToClient(GridSquareRect(i));
    buffer->Fill(r.left, r.top, r.right, r.bottom, static_cast<uint8_t>(i));
    buffer->VerticalLine(r.left - 1, r.top - 1, r.bottom + 1, light);
    buffer->HorizontalLine(r.top - 1, r.left - 1, r.right + 1, light);
    buffer->VerticalLine(r.right + 1, r.top - 1, r.bottom + 1, dark);
    buffer->HorizontalLine(r.bottom + 1, r.left - 1, r.right + 1, dark);
  }
}

}  // namespace hueboard
