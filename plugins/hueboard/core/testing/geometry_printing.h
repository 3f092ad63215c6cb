// How the tests print points, sizes and rectangles when an expectation fails.
#pragma once

#include <ostream>

#include "plugins/hueboard/core/render_view_geometry.h"

namespace hueboard {

inline void PrintTo(Point p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

inline void PrintTo(Size s, std::ostream* out) { *out << s.width << " x " << s.height; }

inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

}  // namespace hueboard
