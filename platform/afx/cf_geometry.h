// CfPoint, CfSize, CfRect: the system's POINT, SIZE and RECT with constructors and the few
// operations the library and its users need. They are the system's structures, so they pass
// wherever the system takes a POINT*, SIZE* or RECT*.
#pragma once

#include <utility>

#include "platform/afx/cf_api.h"

struct CfSize : SIZE {
  CfSize() : SIZE{0, 0} {}
  CfSize(LONG nCx, LONG nCy) : SIZE{nCx, nCy} {}
  bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
  bool operator!=(const SIZE& other) const { return !(*this == other); }
};

struct CfPoint : POINT {
  CfPoint() : POINT{0, 0} {}
  CfPoint(LONG nX, LONG nY) : POINT{nX, nY} {}
  CfPoint(const POINT& point) : POINT(point) {}  // NOLINT: a POINT is a CfPoint
  // The point packed in a mouse message's lParam: x in the low word, y in the high word, each
  // a signed 16-bit number (negative left of or above the window).
  static CfPoint FromLParam(LPARAM lParam) {
    return CfPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  }
  void Offset(LONG nDx, LONG nDy) {
    x += nDx;
    y += nDy;
  }
  CfPoint operator+(const SIZE& size) const { return CfPoint(x + size.cx, y + size.cy); }
  CfPoint operator-(const SIZE& size) const { return CfPoint(x - size.cx, y - size.cy); }
  bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
  bool operator!=(const POINT& other) const { return !(*this == other); }
};

// The system's rectangle convention: left and top inside, right and bottom outside.
struct CfRect : RECT {
  CfRect() : RECT{0, 0, 0, 0} {}
  CfRect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom) : RECT{nLeft, nTop, nRight, nBottom} {}
  CfRect(const RECT& rect) : RECT(rect) {}  // NOLINT: a RECT is a CfRect
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  CfSize Size() const { return CfSize(Width(), Height()); }
  CfPoint TopLeft() const { return CfPoint(left, top); }
  CfPoint BottomRight() const { return CfPoint(right, bottom); }
  // TRUE when the point lies inside (right and bottom edges outside).
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
  // Swaps the coordinates so that left <= right and top <= bottom.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  void OffsetRect(LONG nDx, LONG nDy) { ::OffsetRect(this, nDx, nDy); }
  bool operator==(const RECT& other) const { return ::EqualRect(this, &other) != 0; }
  bool operator!=(const RECT& other) const { return !(*this == other); }
};
