/*
 * Writes a linear ramp between a selection's two end colours straight into the palette record.
 * Every refusal comes before the first write, so a false result leaves the record untouched.
 */
#include "plugins/hueboard/core/palette_interpolation.h"

#include <cstdint>

namespace hueboard {

bool InterpolateSelection(const GridSelection& selection, ZorRgbPalette* palette) {
  if (palette == nullptr || !*palette || !selection.exists()) return false;
  const int first = selection.first();
  const int last = selection.last();
  const int steps = last - first;
  if (steps < 3) return false;
  const uint8_t* from = palette->GetColor(first);
  const uint8_t* to = palette->GetColor(last);
  if (from == nullptr || to == nullptr) return false;

  const int start[3] = {from[0], from[1], from[2]};
  double step[3];
  // An integer division would lose the fraction: from 0 to 255 in 4 steps, 63.75 × 3 gives 191,
  // but 63 × 3 gives 189.
  for (int c = 0; c < 3; ++c) step[c] = (to[c] - start[c]) / static_cast<double>(steps);
  for (int k = 1; k < steps; ++k) {
    uint8_t value[3];
    for (int c = 0; c < 3; ++c) {
      // |step × k| stays below |to - from|, so the value lies between the two ends.
      value[c] = static_cast<uint8_t>(start[c] + static_cast<int>(step[c] * k));
    }
    palette->SetColor(first + k, value[0], value[1], value[2]);
  }
  return true;
}

}  // namespace hueboard
