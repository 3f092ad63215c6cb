// The palette view's squares drawn call by call through the render buffer's primitives, as
// the view's drawing is defined: the reference that DrawGridSquares, which draws row by row,
// must match pixel for pixel.
#pragma once

#include <cstdint>

#include "plugins/hueboard/core/palette_grid.h"
#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/core/render_view_geometry.h"

namespace palette_testing {

inline void DrawGridSquaresByPrimitives(ZorRenderBuffer* buffer,
                                        const hueboard::SceneMapping& mapping, uint8_t light,
                                        uint8_t dark) {
  for (int i = 0; i < hueboard::kGridSquares; ++i) {
    const hueboard::Rect r = mapping.SceneRectToClient(hueboard::GridSquareRect(i));
    buffer->Fill(r.left, r.top, r.right, r.bottom, static_cast<uint8_t>(i));
    buffer->VerticalLine(r.left - 1, r.top - 1, r.bottom + 1, light);
    buffer->HorizontalLine(r.top - 1, r.left - 1, r.right + 1, light);
    buffer->VerticalLine(r.right + 1, r.top - 1, r.bottom + 1, dark);
    buffer->HorizontalLine(r.bottom + 1, r.left - 1, r.right + 1, dark);
  }
}

}  // namespace palette_testing
