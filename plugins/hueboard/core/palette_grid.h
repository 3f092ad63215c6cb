// The palette view's grid of 16 × 16 colour squares in scene coordinates: where each square,
// its number and its selection frame lie, which square a point is on or near, and the range
// of indices a selection covers.
//
// Square i lies in column i mod 16 and row i div 16; its top-left corner is
// (39 × column - 310, 39 × row - 310) and it covers 35 pixels across and 29 down, the far
// edges excluded. The 10 pixels under a square carry its number. Indices from 256 name the
// places of a seventeenth row below the grid: a selection may end there, and they have no
// entry in any palette.
#pragma once

#include "plugins/hueboard/core/render_view_geometry.h"

namespace hueboard {

constexpr int kGridColumns = 16;
constexpr int kGridSquares = 256;
constexpr int kGridPitch = 39;      // pixels from one column or row to the next
constexpr int kGridOrigin = -310;   // scene x and y of square 0's top-left corner
constexpr int kSquareWidth = 35;
constexpr int kSquareHeight = 29;

// The scene rectangle of square `index`: its top-left corner to 35 and 29 pixels further,
// the right and bottom edges excluded. An index from 256 gives its place below the grid; a
// negative index gives an empty rectangle at the scene origin.
Rect GridSquareRect(int index);

// The scene point where the number of square `index` starts: 4 pixels right of the square's
// left edge, on its lower edge. A negative index gives the scene origin.
Point GridNumberPosition(int index);

// The scene rectangle of the selection frame around square `index`: 2 pixels beyond the
// square on the left and top, 1 pixel beyond it on the right and bottom (right and bottom
// excluded). A negative index gives an empty rectangle at the scene origin.
Rect SelectionFrameRect(int index);

// What a point is over. `index` is -1 when the point is near no square; otherwise `over`
// says whether it is on the square (or on the one-pixel column right of it or row below it)
// rather than only near it.
struct GridHit {
  int index = -1;
  bool over = false;
};

// The square at or near the scene point `scene`. Points outside scene x -314 to 320 or
// y -320 to 320 are near no square. Inside, the point belongs to the square whose cell of
// 39 × 39 pixels holds it, a cell starting 2 pixels left of and 5 above its square (those of
// the first column and row reach the edges of that area). The cells right of the last column
// (scene x from 312) are near no square; the row of cells below the last row (scene y from
// 309) gives the indices 256 to 271. For example (-310, -310) is over square 0, (-311, -310)
// near it, (-271, -310) over square 1, and the origin near square 136.
GridHit HitTestGrid(Point scene);

// A selection of the grid: the index where it began and the one where it ends, -1 for none.
// It covers the indices from the smaller end to the larger, both included; either end may
// be an index without an entry.
struct GridSelection {
  int anchor = -1;
  int end = -1;

  // True when both ends are 0 or above.
  bool exists() const { return anchor >= 0 && end >= 0; }
  // The smaller and the larger end; -1 for both when there is no selection.
  int first() const;
  int last() const;
  // True when there is a selection and `index` lies from first() to last().
  bool Contains(int index) const;
};

// The scroll position while a selection is dragged with the pointer at client point `point`
// outside a client area of `client` pixels: from `scroll`, 10 up when the point is above the
// area (y below 0) or 10 down when it is beyond its bottom (y above the height), and 10 left
// or right the same way. A point inside gives `scroll` unchanged.
Point SelectionDragScroll(Point scroll, Point point, Size client);

}  // namespace hueboard
