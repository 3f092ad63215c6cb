/*
 * Pins down the pixel geometry of the palette grid, the hit test that inverts it, the index range
 * of a selection and the scroll step of a drag. The grid lies around the scene's origin with
 * sixteen squares to a row, so index 17 is column 1 of row 1. Tables give inputs and expected
 * results, and one further test walks the squares' own rectangles through the hit test, so that
 * the two cannot drift apart. An index of -1 means no square, or a selection end that is not set.
 */
#include "plugins/hueboard/core/palette_grid.h"

#include <gtest/gtest.h>

#include "plugins/hueboard/core/testing/geometry_printing.h"

namespace hueboard {
namespace {

TEST(PaletteGrid, PlacesSquaresNumbersAndSelectionFramesInColumnsAndRows39PixelsApart) {
  struct Case {
    int index;
    Rect square, frame;
    Point number;
  };
  // Index 136 is column 8 of row 8, so its square starts at -310 + 8 × 39 = 2 on both axes. A
  // square is 35 wide and 29 high, its frame rectangle starts 2 before it and ends 1 past it, and
  // the number sits at left + 4 on the bottom edge, here 6, 31. Index -1 yields zeros for all
  // three.
  const Case cases[] = {
      {0, {-310, -310, -275, -281}, {-312, -312, -274, -280}, {-306, -281}},
      {1, {-271, -310, -236, -281}, {-273, -312, -235, -280}, {-267, -281}},
      {17, {-271, -271, -236, -242}, {-273, -273, -235, -241}, {-267, -242}},
      {136, {2, 2, 37, 31}, {0, 0, 38, 32}, {6, 31}},
      {255, {275, 275, 310, 304}, {273, 273, 311, 305}, {279, 304}},
      // A selection end below the grid still has a place for its frame.
      {257, {-271, 314, -236, 343}, {-273, 312, -235, 344}, {-267, 343}},
      {-1, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(GridSquareRect(c.index), c.square);
    EXPECT_EQ(SelectionFrameRect(c.index), c.frame);
    EXPECT_EQ(GridNumberPosition(c.index), c.number);
  }
}

TEST(HitTestGrid, AnswersTheSquareAPointIsOverOrNear) {
  struct Case {
    const char* name;
    Point scene;
    int index;
    bool over;
  };
  // The accepted area spans x -314 to 320 and y -320 to 320. Inside it the cells meet in the gaps
  // between squares: column 15 ends at x 311 and row 15 at y 308, so y 309 already belongs to row
  // 16 and gives 16 × 16 + 0 = 256. There is a row 16 but no column 16, so x 312 gives -1 although
  // it is inside the area.
  const Case cases[] = {
      {"square 0's corner", {-310, -310}, 0, true},
      {"one left of square 0", {-311, -310}, 0, false},
      {"left of the accepted area", {-315, 0}, -1, false},
      {"the area's left edge", {-314, 0}, 128, false},
      {"the column right of square 0", {-275, -310}, 0, true},
      {"two right of square 0", {-274, -310}, 0, false},
      {"square 1's corner", {-271, -310}, 1, true},
      {"the scene origin", {0, 0}, 136, false},
      {"the row below square 0", {-310, -281}, 0, true},
      {"two below square 0", {-310, -280}, 0, false},
      {"the area's top edge", {-310, -320}, 0, false},
      {"above the accepted area", {-310, -321}, -1, false},
      {"square 255's far corner", {309, 303}, 255, true},
      {"the column right of square 255", {310, 303}, 255, true},
      {"the last column's cell", {311, -310}, 15, false},
      {"right of the last column", {312, -310}, -1, false},
      {"right of the last column, at the area's right edge", {320, 0}, -1, false},
      {"right of the last column, below the grid", {319, 320}, -1, false},
      {"right of the accepted area", {321, 0}, -1, false},
      {"the last row's cell", {-310, 308}, 240, false},
      {"below the grid: index 256", {-310, 309}, 256, false},
      {"below the grid, where a square would be", {-310, 314}, 256, true},
      {"below the grid at the area's bottom edge", {-271, 320}, 257, true},
      {"below the grid in the last column", {311, 320}, 271, false},
      {"below the grid in column 14", {270, 315}, 270, true},
      {"below the accepted area", {-310, 321}, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GridHit hit = HitTestGrid(c.scene);
    EXPECT_EQ(hit.index, c.index);
    EXPECT_EQ(hit.over, c.over);
  }
}

// Every pixel of every square, and of the column right of it and the row below it, is over
// that square; the pixels just beyond are only near it.
TEST(HitTestGrid, AgreesWithTheSquaresPlaces) {
  for (int i = 0; i < kGridSquares; ++i) {
    const Rect r = GridSquareRect(i);
    // Both loops include the rectangle's right and bottom, which lie one past its own pixels, so
    // 36 × 30 points are tried per square.
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) {
        const GridHit hit = HitTestGrid({x, y});
        ASSERT_TRUE(hit.index == i && hit.over) << "square " << i << " at " << x << ", " << y;
      }
    }
    for (const Point p : {Point{r.left - 1, r.top}, Point{r.right + 1, r.top},
                          Point{r.left, r.top - 1}, Point{r.left, r.bottom + 1}}) {
      const GridHit hit = HitTestGrid(p);
      // Only the over flag is checked here; the table above settles which cell a gap pixel belongs
      // to.
      ASSERT_FALSE(hit.over) << "square " << i << " at " << p.x << ", " << p.y;
    }
  }
}

TEST(GridSelection, CoversTheIndicesFromTheSmallerEndToTheLarger) {
  struct Case {
    const char* name;
    GridSelection selection;
    bool exists;
    int first, last;
    int inside[3];
    int outside[3];
  };
  // A selection lists its anchor, then its end. With either at -1 there is none, and then -1
  // itself must be outside too, although a bare comparison with bounds of -1 and -1 would let it
  // in. The one-square row repeats 7 to fill its three slots.
  const Case cases[] = {
      {"none", {-1, -1}, false, -1, -1, {}, {-1, 0, 5}},
      {"an anchor without an end", {5, -1}, false, -1, -1, {}, {-1, 5, 6}},
      {"an end without an anchor", {-1, 5}, false, -1, -1, {}, {-1, 5, 4}},
      {"pressed on 5, dragged to 20", {5, 20}, true, 5, 20, {5, 12, 20}, {4, 21, -1}},
      {"dragged backwards", {20, 5}, true, 5, 20, {5, 12, 20}, {4, 21, -1}},
      {"one square", {7, 7}, true, 7, 7, {7, 7, 7}, {6, 8, -1}},
      {"ending below the grid", {250, 260}, true, 250, 260, {250, 256, 260}, {249, 261, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.selection.exists(), c.exists);
    EXPECT_EQ(c.selection.first(), c.first);
    EXPECT_EQ(c.selection.last(), c.last);
    // Rows without a selection leave the inside array empty, which C++ fills with zeros, so
    // checking it would demand that index 0 be selected.
    if (c.exists) {
      for (const int index : c.inside) EXPECT_TRUE(c.selection.Contains(index)) << index;
    }
    for (const int index : c.outside) EXPECT_FALSE(c.selection.Contains(index)) << index;
  }
}

TEST(SelectionDragScroll, StepsTenPixelsTowardsWhereThePointerLeftTheClientArea) {
  struct Case {
    const char* name;
    Point point;
    Point expected;
  };
  const Point scroll = {624, 724};
  const Size client = {800, 600};
  // A pointer on an edge, at 0 or at 800 and 600, still counts as inside; one pixel further causes
  // a step. Distance does not matter, so -50 moves 624 to 614 just as -1 does, and each axis steps
  // on its own, so leaving past a corner moves both.
  const Case cases[] = {
      {"inside", {400, 300}, {624, 724}},
      {"on the client's corners", {0, 0}, {624, 724}},
      {"on the right and bottom edges", {800, 600}, {624, 724}},
      {"above", {400, -1}, {624, 714}},
      {"below", {400, 601}, {624, 734}},
      {"left", {-1, 300}, {614, 724}},
      {"right", {801, 300}, {634, 724}},
      {"above and left", {-50, -50}, {614, 714}},
      {"below and right", {900, 700}, {634, 734}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectionDragScroll(scroll, c.point, client), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace hueboard
