/*
 * Works out surface sizes, scroll settings and coordinate conversions for a render view from plain
 * integers, without touching a window. The mapping methods build on two steps, half the virtual
 * size between scene and view and the scroll position between view and client, so a change to
 * either step reaches the methods that combine them.
 */
#include "plugins/hueboard/core/render_view_geometry.h"

#include <algorithm>
#include <limits>

namespace hueboard {

int PlanRenderSurface(int width, int height, SurfaceFormat* format) {
  if (width <= 0 || height <= 0) return 1;
  // In 64 bits, so that neither the rounding nor the product can wrap.
  const int64_t wide = (int64_t{width} + 3) / 4 * 4;
  const int64_t image_size = wide * height;
  // Tested before the first write, so a refused size leaves `*format` untouched.
  if (image_size > std::numeric_limits<int32_t>::max()) return 1;
  format->width = static_cast<int>(wide);
  format->height = height;
  format->image_size = static_cast<uint32_t>(image_size);
  return 0;
}

ScrollSizes RenderViewScrollSizes(Size virtual_size) {
  ScrollSizes sizes;
  sizes.total = virtual_size;
  sizes.page = {virtual_size.width / 5, virtual_size.height / 5};
  sizes.line = {sizes.page.width / 5, sizes.page.height / 5};
  return sizes;
}

Point CentredScrollPosition(Size virtual_size, Size client) {
  // The halves are taken separately: 2048 and 803 give 1024 - 401 = 623, where halving the
  // difference would give 622.
  return {virtual_size.width / 2 - client.width / 2, virtual_size.height / 2 - client.height / 2};
}

Point NoPaletteTextPosition(Size client, Point scroll) {
  return {client.width / 2 - 100 + scroll.x, client.height / 2 + scroll.y};
}

Point SceneMapping::SceneToView(Point scene) const {
  return {scene.x + virtual_size.width / 2, scene.y + virtual_size.height / 2};
}

Point SceneMapping::ViewToScene(Point view) const {
  // Subtracts the same truncated half that SceneToView adds, so the round trip is exact for odd
  // sizes too.
  return {view.x - virtual_size.width / 2, view.y - virtual_size.height / 2};
}

Point SceneMapping::SceneToClient(Point scene) const {
  const Point view = SceneToView(scene);
  return {view.x - scroll.x, view.y - scroll.y};
}

Point SceneMapping::ClientToScene(Point client) const {
  return ViewToScene({client.x + scroll.x, client.y + scroll.y});
}

Rect SceneMapping::SceneRectToClient(Rect scene) const {
  const Point a = SceneToClient({scene.left, scene.top});
  const Point b = SceneToClient({scene.right, scene.bottom});
  // Each axis is sorted on its own, so any two opposite corners will do.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Rect SceneMapping::ClientRectToView(Rect client) const {
  return {client.left + scroll.x, client.top + scroll.y, client.right + scroll.x,
          client.bottom + scroll.y};
}

}  // namespace hueboard
