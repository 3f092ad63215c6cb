// The palette view's drawing into its render buffer: the background and the 16 × 16 squares
// with their edges. The numbers and the selection frames are drawn on the display context.
#pragma once

#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/core/render_view_geometry.h"
#include "plugins/hueboard/core/rgb_palette.h"

namespace hueboard {

// Sets the whole buffer (Clear) to the entry of `palette` nearest to black, searched over
// indices 0 to 255 with FindNearestColor; to 0 when `palette` is null or holds no record.
void DrawGridBackground(ZorRenderBuffer* buffer, const ZorRgbPalette* palette);

// Draws the 256 squares at their client places under `mapping`, each in its own index
// (square i in pixel value i, whatever the record's count), with a light edge directly left
// of and above it and a dark edge right of and below it beyond a one-pixel gap. Light is the
// entry nearest to (200, 200, 200), dark the entry nearest to (100, 100, 100), both searched
// as for the background; both 0 when `palette` is null or holds no record. For a square
// whose client rectangle is (x1, y1)-(x2, y2): Fill (x1, y1, x2, y2); light VerticalLine
// (x1 - 1, y1 - 1, y2 + 1) and HorizontalLine (y1 - 1, x1 - 1, x2 + 1); dark VerticalLine
// (x2 + 1, y1 - 1, y2 + 1) and HorizontalLine (y2 + 1, x1 - 1, x2 + 1), clipped as those
// operations clip. The squares are drawn a pixel row at a time, which sets the same pixels
// to the same values as those calls would; nothing else of the buffer changes.
void DrawGridSquares(ZorRenderBuffer* buffer, const ZorRgbPalette* palette,
                     const SceneMapping& mapping);

// The whole picture: the same bytes as DrawGridBackground followed by DrawGridSquares, in
// about the time of a few Clears. Knowing that every row holds only the background before the
// squares are drawn, it draws the square rows of each row of the grid once and copies them.
void DrawGridPicture(ZorRenderBuffer* buffer, const ZorRgbPalette* palette,
                     const SceneMapping& mapping);

}  // namespace hueboard
