/*
 * Paints the two layers of a render view: a line grid underneath, then screen outlines and axes on
 * top. Both layers start from the client position that SceneMapping gives the scene origin, and
 * lines passing the edges are left to the buffer's clipping. The background clears the whole
 * buffer, so it has to be drawn before the overlay.
 */
#include "plugins/hueboard/core/render_view_drawing.h"

namespace hueboard {

namespace {

constexpr int kLineSpacing = 20;

}  // namespace

void DrawRenderViewBackground(ZorRenderBuffer* buffer, const SceneMapping& mapping, Size client,
                              uint8_t fill, uint8_t line_a, uint8_t line_b) {
  buffer->Clear(fill);
  const Point origin = mapping.SceneToClient({0, 0});
  // The remainder keeps the sign of origin.x: 45 starts at 5, but -7 starts at -7, off the left
  // edge, making 13 the first visible column.
  for (int x = origin.x % kLineSpacing; x < client.width; x += kLineSpacing) {
    buffer->VerticalLine(x, 0, client.height, line_b);
    buffer->VerticalLine(x - 1, 0, client.height, line_a);
  }
  // Rows come second, so they replace the columns' pixels at the crossings.
  for (int y = origin.y % kLineSpacing; y < client.height; y += kLineSpacing) {
    buffer->HorizontalLine(y, 0, client.width, line_b);
    buffer->HorizontalLine(y - 1, 0, client.width, line_a);
  }
}

void DrawRenderViewOverlay(ZorRenderBuffer* buffer, const SceneMapping& mapping, uint8_t frame,
                           uint8_t axis) {
  // Half the width and height of each screen, in drawing order.
  constexpr Size kScreens[] = {{320, 240}, {400, 300}, {160, 100}, {512, 384}};
  for (const Size& half : kScreens) {
    const Rect r = mapping.SceneRectToClient({-half.width, -half.height, half.width, half.height});
    buffer->Frame(r.left, r.top, r.right, r.bottom, frame);
  }
  const Point origin = mapping.SceneToClient({0, 0});
  buffer->VerticalLine(origin.x, 0, buffer->height(), axis);
  buffer->HorizontalLine(origin.y, 0, buffer->width(), axis);
}

}  // namespace hueboard
