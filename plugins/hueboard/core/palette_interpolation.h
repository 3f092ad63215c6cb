// Interpolation between the two ends of a selection of the palette grid.
#pragma once

#include "plugins/hueboard/core/palette_grid.h"
#include "plugins/hueboard/core/rgb_palette.h"

namespace hueboard {

// Rewrites the entries strictly between the ends of `selection` as steps from the colour of
// its first index to that of its last, per component: with n = last - first, entry first + k
// (k from 1 to n - 1) gets first's component plus (last's - first's) / n × k, the quotient in
// double precision and the product truncated toward zero. The two ends and every spare byte
// keep their values. Returns true when it rewrote entries (the caller then runs its change
// routine). Returns false, changing nothing, when `palette` is null or holds no record, there
// is no selection, the selection covers fewer than four indices (n below 3), or either end
// has no entry in the record.
bool InterpolateSelection(const GridSelection& selection, ZorRgbPalette* palette);

}  // namespace hueboard
