#include "plugins/hueboard/core/palette_grid.h"

#include <algorithm>

namespace hueboard {

namespace {

// The scene point of square `index`'s top-left corner; the caller has checked index >= 0.
Point SquareCorner(int index) {
  return {kGridPitch * (index % kGridColumns) + kGridOrigin,
          kGridPitch * (index / kGridColumns) + kGridOrigin};
}

// The hit test works in a frame 320 pixels right of and below the scene's.
constexpr int kHitFrameShift = 320;
constexpr int kHitLimit = 640;  // the accepted area ends there, both axes, that edge included
constexpr int kHitFirstX = 6;   // and starts here across
// The offsets of the cells from the hit-test frame, and where the square lies in its cell.
constexpr int kCellShiftX = 8;
constexpr int kCellShiftY = 5;
constexpr int kOverFirstX = 2, kOverLastX = 37;
constexpr int kOverFirstY = 5, kOverLastY = 34;

}  // namespace

Rect GridSquareRect(int index) {
  if (index < 0) return {};
  const Point corner = SquareCorner(index);
  return {corner.x, corner.y, corner.x + kSquareWidth, corner.y + kSquareHeight};
}

Point GridNumberPosition(int index) {
  if (index < 0) return {};
  const Point corner = SquareCorner(index);
  return {corner.x + 4, corner.y + kSquareHeight};
}

Rect SelectionFrameRect(int index) {
  if (index < 0) return {};
  const Point corner = SquareCorner(index);
  return {corner.x - 2, corner.y - 2, corner.x + kSquareWidth + 1, corner.y + kSquareHeight + 1};
}

GridHit HitTestGrid(Point scene) {
  int x = scene.x + kHitFrameShift;
  int y = scene.y + kHitFrameShift;
  if (x < kHitFirstX || y < 0 || x > kHitLimit || y > kHitLimit) return {};
  x -= kCellShiftX;
  y -= kCellShiftY;
  // Division truncates toward zero, so the few pixels before the first cell (x from -2,
  // y from -5) still belong to column and row 0.
  const int column = x / kGridPitch;
  const int row = y / kGridPitch;
  // Right of the last column: the formula would name the next row's first square.
  if (column >= kGridColumns) return {};
  const int in_x = x - kGridPitch * column;
  const int in_y = y - kGridPitch * row;
  GridHit hit;
  hit.index = kGridColumns * row + column;
  hit.over = in_x >= kOverFirstX && in_x <= kOverLastX && in_y >= kOverFirstY && in_y <= kOverLastY;
  return hit;
}

int GridSelection::first() const { return exists() ? std::min(anchor, end) : -1; }

int GridSelection::last() const { return exists() ? std::max(anchor, end) : -1; }

bool GridSelection::Contains(int index) const {
  return exists() && index >= first() && index <= last();
}

Point SelectionDragScroll(Point scroll, Point point, Size client) {
  constexpr int kStep = 10;
  if (point.y < 0) {
    scroll.y -= kStep;
  } else if (point.y > client.height) {
    scroll.y += kStep;
  }
  if (point.x < 0) {
    scroll.x -= kStep;
  } else if (point.x > client.width) {
    scroll.x += kStep;
  }
  return scroll;
}

}  // namespace hueboard
