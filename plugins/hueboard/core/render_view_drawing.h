// What a render view draws into its render buffer when a derived view does not draw for
// itself: a background of lines every 20 pixels through the scene origin, and an overlay of
// screen outlines and axes. The colours are palette indices the view has chosen.
#pragma once

#include <cstdint>

#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/core/render_view_geometry.h"

namespace hueboard {

// Sets the whole buffer (Clear) to `fill`, then draws the line grid over a client area of
// `client` pixels. With o the client point of the scene origin under `mapping`, the columns
// o.x mod 20 + 20 k (the remainder taking the sign of o.x) below the client width each get a
// full-height line in `line_b` with one in `line_a` just left of it; the rows likewise, a
// line in `line_b` with one in `line_a` just above it. Lines are clipped to the buffer.
void DrawRenderViewBackground(ZorRenderBuffer* buffer, const SceneMapping& mapping, Size client,
                              uint8_t fill, uint8_t line_a, uint8_t line_b);

// The outlines (Frame) of 640 × 480, 800 × 600, 320 × 200 and 1024 × 768 screens centred on
// the scene origin, in that order, in `frame`; then the axes through the origin, a column and
// a row across the whole buffer, in `axis`. Clipped to the buffer.
void DrawRenderViewOverlay(ZorRenderBuffer* buffer, const SceneMapping& mapping, uint8_t frame,
                           uint8_t axis);

}  // namespace hueboard
