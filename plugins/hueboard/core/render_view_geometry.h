// The arithmetic of a render view: the size of its off-screen surface, its scroll sizes and
// starting position, and the mapping between scene, view and client coordinates.
//
// Client coordinates are pixels of the view's client area from its top-left corner; view
// coordinates are the scrolling view's logical coordinates over the virtual area (client =
// view - scroll position); scene coordinates have their origin at the centre of the virtual
// area (view = scene + half the virtual size, integer halves). Every axis runs right and down.
// Coordinates are expected well inside the range of int (within plus or minus 2^30).
#pragma once

#include <cstdint>

namespace hueboard {

struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

// Corners in the window system's convention: right and bottom are excluded.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// True when every field is the same.
inline bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
inline bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What GetVirtualWidth and GetVirtualHeight answer unless a derived view says otherwise.
constexpr int kDefaultVirtualExtent = 2048;

// The picture a render view paints into: 8 bits a pixel, palette-index colours, bottom-up
// rows, with these fixed fields in its bitmap description.
constexpr int kSurfaceHeaderSize = 40;
constexpr int kSurfaceBitsPerPixel = 8;
constexpr int kSurfacePixelsPerMetre = 12000;

struct SurfaceFormat {
  int width = 0;             // the client width raised to a multiple of 4
  int height = 0;            // the client height
  uint32_t image_size = 0;   // width × height bytes, one a pixel
};

// The surface for a client area of `width` × `height` pixels. Returns 0 with the format in
// `*format`. Returns 1, leaving `*format` alone, when either dimension is not above 0 (a
// minimised window: no surface, and nothing to report) or the picture would pass 2^31 - 1
// bytes. The width is raised to the next multiple of 4 unless it is one already (803 gives
// 804, 802 gives 804), so that every pixel row is a whole number of 32-bit words.
int PlanRenderSurface(int width, int height, SurfaceFormat* format);

// The scroll sizes a render view sets on every layout.
struct ScrollSizes {
  Size total;  // the virtual size
  Size page;   // a fifth of the virtual size, per dimension (409 for 2048)
  Size line;   // a fifth of the page size (81 for 2048)
};

// Returns the scroll sizes for a virtual area of `virtual_size` (integer divisions).
ScrollSizes RenderViewScrollSizes(Size virtual_size);

// Returns the scroll position that puts the centre of the virtual area, the scene origin, in
// the middle of a client area of `client` pixels: half the virtual size less half the client
// size, each half an integer division ((624, 724) for 800 × 600 in 2048 × 2048). The
// scrolling view limits it to its scroll range as it would any other position.
Point CentredScrollPosition(Size virtual_size, Size client);

// Returns the view point where the "no palette" text of a paint starts: client point
// (client width / 2 - 100, client height / 2) plus the scroll position.
Point NoPaletteTextPosition(Size client, Point scroll);

// Where the scene lies in a view: the virtual size and the current scroll position.
struct SceneMapping {
  Size virtual_size;
  Point scroll;

  // The scene point as a view point: half the virtual size added.
  Point SceneToView(Point scene) const;
  // The view point as a scene point: half the virtual size subtracted.
  Point ViewToScene(Point view) const;
  // The scene point in client pixels: SceneToView less the scroll position.
  Point SceneToClient(Point scene) const;
  // The client point as a scene point.
  Point ClientToScene(Point client) const;
  // Both corners mapped with SceneToClient, then normalised so that left <= right and
  // top <= bottom.
  Rect SceneRectToClient(Rect scene) const;
  // The client rectangle in view coordinates: the scroll position added to both corners.
  Rect ClientRectToView(Rect client) const;
};

}  // namespace hueboard
